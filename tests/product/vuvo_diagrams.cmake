# Variants are name|option,option,... . Draws the diagrams a user asks for and renders each SVG to PNG with rsvg-convert, so that a broken
# document fails here and the pictures are at hand in ${WORK} for a look. Without rsvg-convert only the
# rendering is left out, and the test says so at the end (ctest: skipped).
find_program(RSVG rsvg-convert)
file(MAKE_DIRECTORY "${WORK}")
set(variants
    "demo|--cycle"
    "demo_ip|--cycle,--units,ip"
    "plain|"
    "heat_pump|--evaporating,-10C,--condensing,60C,--superheat,10,--subcooling,8,--efficiency,0.65"
    "heat_pump_ip|--evaporating,14,--condensing,140,--superheat,18,--subcooling,14,--efficiency,0.65,--units,ip"
    "high_lift|--evaporating,293.15,--condensing,393.15,--superheat,15,--subcooling,5,--efficiency,0.7")
foreach(kind ph Ts)
    foreach(variant IN LISTS variants)
        string(REPLACE "|" ";" parts "${variant}")
        string(REPLACE "," ";" parts "${parts}")
        list(GET parts 0 name)
        set(options "")
        list(LENGTH parts count)
        if(count GREATER 1)
            list(SUBLIST parts 1 -1 options)
        endif()
        set(svg "${WORK}/${kind}_${name}.svg")
        set(png "${WORK}/${kind}_${name}.png")
        file(REMOVE "${svg}" "${png}")
        execute_process(COMMAND "${VUVO}" diagram ${kind} ${options} --out "${svg}" RESULT_VARIABLE rc
                        ERROR_VARIABLE err)
        if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
            message(FATAL_ERROR "diagram ${kind} ${name}: exit ${rc}\n${err}")
        endif()
        file(READ "${svg}" text)
        if(NOT text MATCHES "^<\\?xml" OR NOT text MATCHES "</svg>\n$" OR NOT text MATCHES "Legend")
            message(FATAL_ERROR "diagram ${kind} ${name}: not a complete SVG with its legend")
        endif()
        if(NOT RSVG)
            continue()
        endif()
        execute_process(COMMAND "${RSVG}" -o "${png}" "${svg}" RESULT_VARIABLE rc ERROR_VARIABLE err)
        file(SIZE "${png}" bytes)
        if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR bytes LESS 20000)
            message(FATAL_ERROR "diagram ${kind} ${name}: rsvg-convert failed (${rc}, ${bytes} bytes): ${err}")
        endif()
    endforeach()
endforeach()
if(NOT RSVG)
    message("SKIP: rendering to PNG left out, rsvg-convert not found (Debian package librsvg2-bin)")
endif()
