# Exercises the vuvo tool as a user would: each command's exit code and what it prints on which stream.
file(MAKE_DIRECTORY "${WORK}")

# Runs vuvo with ARGN; the exit code must be `code`, stdout must match `out_pattern` and stderr `err_pattern`
# ("" for stderr means it must be empty).
function(expect_streams name code out_pattern err_pattern)
    execute_process(COMMAND "${VUVO}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL code)
        message(FATAL_ERROR "${name}: exit ${rc}, expected ${code}\nstdout: ${out}\nstderr: ${err}")
    endif()
    if(NOT out MATCHES "${out_pattern}")
        message(FATAL_ERROR "${name}: stdout does not match '${out_pattern}'\nstdout: ${out}\nstderr: ${err}")
    endif()
    if(err_pattern STREQUAL "")
        if(NOT err STREQUAL "")
            message(FATAL_ERROR "${name}: expected nothing on stderr, got:\n${err}")
        endif()
    elseif(NOT err MATCHES "${err_pattern}")
        message(FATAL_ERROR "${name}: stderr does not match '${err_pattern}'\nstdout: ${out}\nstderr: ${err}")
    endif()
    if(code EQUAL 2)
        string(REGEX MATCHALL "\n" lines "${err}")
        list(LENGTH lines n)
        if(NOT n EQUAL 1 OR NOT out STREQUAL "")
            message(FATAL_ERROR "${name}: a usage error is one line on stderr, got:\n${out}${err}")
        endif()
    endif()
    set(LAST_OUT "${out}" PARENT_SCOPE)
endfunction()

# Every line of `text` at most `limit` characters.
function(expect_width name text limit)
    string(REPLACE "\n" ";" lines "${text}")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" n)
        if(n GREATER limit)
            message(FATAL_ERROR "${name}: a line of ${n} characters, more than ${limit}:\n${line}")
        endif()
    endforeach()
endfunction()

# Scalars: a state inside the tables prints its value and nothing else; one outside prints its value,
# warns on stderr naming the range it left, and still exits 0.
expect_streams(scalar 0 "T_px = 2[0-9][0-9]\\.[0-9]+ K" "" T_px 100000 -0.5)
expect_streams(scalar_two_phase 0 "T_px = " "" T_px 100000 0.5)
expect_streams(scalar_low_pressure 0 "T_px = 280\\.0[0-9]+ K"
               "warning: pressure 100 Pa lies outside the tables, 5000 Pa to 2000000 Pa \\(status 302" T_px 100 1.2)
expect_streams(scalar_below_valid_x 0 "T_px = "
               "warning: quality x = -0.5 lies outside the valid range of its pressure 5000 Pa, x from -0.2 to 2.12"
               T_px 5000 -0.5)
expect_streams(scalar_saturated_low_pressure 0 "hsl_px = " "pressure 1000 Pa lies outside the tables" hsl_px 1000 0)
expect_streams(scalar_from_pair 0 "h_pT = " "warning: .*status 30[23]" h_pT 1000 300)
expect_streams(scalar_ip_warning 0 "T_px = [0-9.]+ F" "pressure 0.1 psia lies outside the tables, 0.725[0-9]* psia"
               T_px 0.1 1.2 --units ip)
expect_streams(scalar_bicubic 0 "c_px = 156\\.983" "" c_px 51234 1.37 --bicubic)
expect_streams(scalar_bilinear 0 "c_px = 156\\.981" "" c_px 51234 1.37)
# Just inside the bubble line of the 5000 Pa row the accurate mode gives the blend of the saturated volumes,
# vsl + 3e-5 (vsv - vsl) = 0.00079621989 m3/kg, where the bicubic cubic sags 5 % below it.
expect_streams(scalar_accurate 0 "v_px = 0\\.00079621989[0-9]* m3/kg" "" v_px 5000 3e-5 --interpolation accurate)
expect_streams(scalar_bicubic_sags 0 "v_px = 0\\.000753[0-9]* m3/kg" "" v_px 5000 3e-5 --interpolation bicubic)
expect_streams(interpolation_unknown 2 "" "unknown interpolation 'cubic'" v_px 5000 3e-5 --interpolation cubic)
expect_streams(interpolation_contradicted 2 "" "--bicubic contradicts --interpolation accurate"
               v_px 5000 3e-5 --interpolation accurate --bicubic)

# Records and solvers: status 0 and 501 exit 0; any other status exits 3 with every field still printed.
expect_streams(record 0 "status 501: two-phase" "" computeGenValues_px 100000 0.5)
expect_streams(solver 0 "  p .*  x .*status 0" "" px_Th 300 250000)
expect_streams(record_out_of_range 3 "  T .*  dTglide .*status 302: pressure outside the tables"
               "status 302" computeGenValues_px 1000 1.5)
expect_streams(state_record_no_state 3 "  p .*  T .*  dTglide .*status [34]0[0-9]" "status [34]0[0-9]"
               computeGenValues_Tx 230 0.5)
expect_streams(nan_input 3 "status 30[23]" "status" computeGenValues_px nan 0.5)
# The state from two properties: the record of the state, 3 and the reason where none fits.
expect_streams(state 0 "  p +61837\\.15[0-9]* +Pa.*  h +260000 +J/kg.*status 0: valid state" "" state h=260000 s=950)
expect_streams(state_ip 0 "\"inputs\": \\{\"T\": 80, \"x\": 0.5\\}.*\"status\": 501" "" state T=80 x=0.5 --units ip --json)
expect_streams(state_none 3 "status 407" "status 407" state p=1e5 Ts=290)
expect_streams(state_help 0 "Inputs.*  dTsh +\\[K\\].*status" "" help state)
expect_streams(state_help_ip 0 "  h +\\[Btu/lbm\\]" "" state --help --units ip)
expect_streams(state_usage 2 "" "state: 'hs=3' is not NAME=VALUE" state hs=3 s=950)
expect_streams(json 0 "^\\{\"operation\": \"computeGenValues_px\".*\"status\": 0" "" computeGenValues_px 100000 1.5
               --json)
expect_streams(json_out_of_range 3 "\"status\": 302" "status 302" computeGenValues_px 1000 1.5 --json)
expect_streams(json_warning 0 "\"warning\": \"pressure 100 Pa" "warning" T_px 100 1.2 --json)

# Units: constants carry theirs; inch-pound labels x, CpCv and n_is as dimensionless, never "(SI)".
expect_streams(constant_pressure 0 "^pc = 3572600 Pa\n$" "" pc)
expect_streams(constant_temperature 0 "^Tc = 438.75 K\n$" "" Tc)
expect_streams(constant_molar_mass 0 "^MolarMass = 0.1304961896 kg/mol\n$" "" MolarMass)
expect_streams(constant_enthalpy 0 "^pchlPseudo = [0-9.]+ J/kg\n$" "" pchlPseudo)
expect_streams(constant_ip 0 "^Tinc = 0.54 R\n$" "" Tinc --units ip)
expect_streams(ip_units 0 "T_px = [0-9.]+ F" "" T_px 14.5 1.2 --units ip)
expect_streams(ip_record 0 "  x +[-0-9.]+  1\n.*  CpCv +[0-9.]+  1\n  n_is +[0-9.]+  1\n" "" computeGenValues_ph 14.5 150
               --units ip)
execute_process(COMMAND "${VUVO}" computeGenValues_ph 14.5 150 --units ip OUTPUT_VARIABLE ip_out)
if(ip_out MATCHES "\\(SI\\)")
    message(FATAL_ERROR "ip_record: a field labelled (SI):\n${ip_out}")
endif()

# The saturation table: 120 columns by default in both unit systems, a column choice, headers apart.
expect_streams(sat_table 0 "hsl.*\n.*\\[J/kg\\].*\n.*250\\.0+ .*\n" "" sat --T 250:400:10)
expect_width(sat_table "${LAST_OUT}" 120)
expect_streams(sat_table_ip 0 "rhosl +rhosv .*\n.*\\[lbm/ft3\\] +\\[lbm/ft3\\] .*\\[Btu/\\(lbm R\\)\\] +\\[Btu/\\(lbm R\\)\\]" ""
               sat --T -20:260:20 --units ip)
expect_width(sat_table_ip "${LAST_OUT}" 120)
expect_streams(sat_table_pressures 0 "^ +p +Ts" "" sat --p 5000:2000000:50000)
expect_width(sat_table_pressures "${LAST_OUT}" 120)
expect_streams(sat_columns 0 "^ +Ts +musl +sigma status\n" "" sat --T 250:300:25 --columns Ts,musl,sigma)
expect_streams(sat_columns_all 0 "lambdasv" "" sat --T 250:300:25 --columns all)
expect_streams(sat_unknown_column 2 "" "unknown column 'rho'" sat --T 250:300:25 --columns Ts,rho)
expect_streams(sat_json 0 "^\\[\\{\"p\"" "" sat --p 100000:200000:100000 --json)

# Help, list and version.
expect_streams(help_op 0 "T_px: temperature at \\(p, x\\).*arguments:\n  p +\\[Pa\\] +pressure\n  x +\\[1\\] +normalised"
               "" help T_px)
expect_streams(op_help 0 "outputs:\n  T +\\[K\\] +temperature\n.*  dTglide .*status .*code 3" ""
               computeGenValues_px --help)
expect_streams(help_ip 0 "  T +\\[F\\] +temperature\n  h +\\[Btu/lbm\\]" "" help computeGenValues_Th --units ip)
expect_streams(help_unknown 2 "" "unknown operation 'T_pq'" help T_pq)
expect_streams(list 0 "Properties at \\(p, x\\):\n  T_px\\(p \\[Pa\\], x \\[1\\]\\) -> T \\[K\\]\n.*\nState solvers.*\n  px_Th\\(T \\[K\\], h \\[J/kg\\]\\) -> \\{p, x\\}, status\n.*Fluid constants:\n  pc\\(\\) -> pc \\[Pa\\]"
               "" list)
expect_streams(list_json 0 "^\\[\n \\{\"name\": \"T_px\", \"group\": \"Properties at \\(p, x\\)\".*\"status\": false\\}" ""
               list --json)
expect_streams(version 0 "^vuvo ${VERSION}\n$" "" --version)
expect_streams(usage 0 "Exit codes: 0 done; 1 .*2 usage error.*\n3 a record, solver" "" --help)

# Usage errors: one line on stderr, exit 2.
expect_streams(unknown_operation 2 "" "vuvo: unknown operation 'T_pq'" T_pq 1 2)
expect_streams(argument_count 2 "" "vuvo: T_px takes 2 argument\\(s\\) \\(p, x\\), got 1" T_px 100000)
expect_streams(bad_number 2 "" "vuvo: cannot parse '1e5x' as a number" T_px 1e5x 0.5)
expect_streams(bad_units 2 "" "vuvo: unknown unit system 'cgs'" T_px 1 2 --units cgs)
expect_streams(bad_range 2 "" "vuvo: range '300:250:10'" sat --T 300:250:10)
expect_streams(no_operation 2 "" "vuvo: no operation given")
expect_streams(diagram_without_out 2 "" "vuvo: diagram needs --out" diagram ph)
expect_streams(diagram_bad_cycle 2 "" "condensing temperature must lie above" diagram ph --evaporating 40C
               --condensing 20C --out "${WORK}/never.svg")
expect_streams(diagram_cycle_outside 2 "" "must lie between 231.5[0-9]* K and 405.6[0-9]* K" diagram Ts --condensing 150C
               --out "${WORK}/never.svg")
expect_streams(diagram_bad_efficiency 2 "" "efficiency" diagram Ts --efficiency 0 --out "${WORK}/never.svg")
if(EXISTS "${WORK}/never.svg")
    message(FATAL_ERROR "a refused diagram was written")
endif()
expect_streams(diagram_unwritable 1 "" "cannot write" diagram ph --out "${WORK}/no/such/dir/ph.svg")

# A state record whose state does not give back its inputs exits 3 even where the status does not
# say so; the scalar from the same pair warns.
expect_streams(state_record_beyond_tables 3 "  T .*status" "(does not give back its inputs \\(T = 405\\.[0-9]+ K instead of 423\\.15 K\\)|status 30[234])"
               computeGenValues_Tx 423.15 0)
expect_streams(scalar_beyond_tables 0 "p_Tx = " "warning: (the state found does not give back its inputs|.*status 30[234])"
               p_Tx 423.15 0)
expect_streams(state_record_inside 0 "status 501" "" computeGenValues_Tx 300 0.5)

# Data sets by name.
expect_streams(dataset_current 0 "^current" "" getFldFileInfo --dataset current)
expect_streams(dataset_unknown 2 "" "unknown data set 'newest' \\(original or current\\)" T_px 1e5 0.5 --dataset newest)

# Saturation rows beyond the tables' saturation temperatures are said to be so, and exit 3.
expect_streams(sat_beyond_top 3 "status" "2 row\\(s\\) from T = 410 K lie beyond the tables' saturation temperatures, 231\\.[0-9]+ K to 405\\.[0-9]+ K"
               sat --T 380:420:10)
expect_streams(sat_beyond_bottom 3 "status" "row\\(s\\) from T = 200 K lie beyond" sat --T 200:240:10)
expect_streams(sat_beyond_ip 3 "status" "row\\(s\\) from T = 280 F lie beyond the tables' saturation temperatures, -42\\.[0-9]+ F to 270\\.[0-9]+ F"
               sat --T 250:300:30 --units ip)

# A cycle whose discharge leaves the tables is still drawn, with a warning naming the state, and exits 3.
file(REMOVE "${WORK}/outside.svg")
expect_streams(diagram_state_outside 3 "" "warning: state 2 \\(compressor discharge, p = 1908\\.[0-9]+ kPa, x = [0-9.]+\\) has status 303"
               diagram ph --evaporating 100C --condensing 130C --superheat 140 --out "${WORK}/outside.svg")
if(NOT EXISTS "${WORK}/outside.svg")
    message(FATAL_ERROR "diagram_state_outside: the diagram was not written")
endif()
expect_streams(help_two_names 2 "" "help takes one operation name" help T_px h_px)
expect_streams(help_alone 0 "^usage: vuvo OPERATION" "" help)
