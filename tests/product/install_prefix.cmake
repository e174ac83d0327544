cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix as a user does (cmake --install --prefix DIR) and checks that
#  - every file lands under DIR: the install's own report, its manifest, and a second install under
#    DESTDIR (where a rule with an absolute destination would show up outside DESTDIR/DIR);
#  - the headers are the public ones only, each compiles on its own;
#  - a consumer builds and runs against it through find_package and through pkg-config, and the
#    CMake package, pkg-config and vuvLibraryVersion() report one version;
#  - a Fortran consumer builds with the installed module (use vuvo) and runs;
#  - the Python module imports from the directory the install printed, with only PYTHONPATH set.
# Inputs: BUILD (build tree), SOURCE (consumer sources), WORK (scratch), VERSION, CC, CXX, PYTHON, FC (the
# Fortran compiler, empty without one).
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

function(require_under root path what)
    string(FIND "${path}/" "${root}/" at)
    if(NOT at EQUAL 0)
        fail("${what} ${path} is outside ${root}")
    endif()
endfunction()

# ---- the user's install ----
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE install_out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("cmake --install failed: ${install_out}${err}")
endif()
string(REGEX MATCHALL "-- (Installing|Up-to-date): [^\n]+" reported "${install_out}")
list(LENGTH reported reported_count)
if(reported_count LESS 10)
    fail("the install reported only ${reported_count} files:\n${install_out}")
endif()
foreach(line IN LISTS reported)
    string(REGEX REPLACE "^-- [^:]+: " "" path "${line}")
    string(REGEX REPLACE "\"$" "" path "${path}")
    string(REGEX REPLACE " to \".*" "" path "${path}")
    require_under("${prefix}" "${path}" "installed file")
endforeach()
file(STRINGS "${BUILD}/install_manifest.txt" manifest)
list(LENGTH manifest manifest_count)
if(manifest_count LESS 10)
    fail("the install manifest lists only ${manifest_count} files")
endif()
foreach(path IN LISTS manifest)
    require_under("${prefix}" "${path}" "manifest entry")
endforeach()
# Nothing under the prefix that the install did not account for (a write from install code).
file(GLOB_RECURSE tree LIST_DIRECTORIES false "${prefix}/*")
foreach(path IN LISTS tree)
    list(FIND manifest "${path}" at)
    if(at EQUAL -1)
        fail("${path} is in the install tree but not in the install manifest")
    endif()
endforeach()

# ---- the same install under DESTDIR: an absolute destination lands outside DESTDIR/prefix ----
set(stage "${WORK}/stage")
set(ENV{DESTDIR} "${stage}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/staged"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
unset(ENV{DESTDIR})
if(NOT rc EQUAL 0)
    fail("cmake --install under DESTDIR failed: ${err}")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
list(LENGTH staged staged_count)
if(NOT staged_count EQUAL manifest_count)
    fail("the staged install holds ${staged_count} files, the install ${manifest_count}")
endif()
foreach(path IN LISTS staged)
    require_under("${stage}${WORK}/staged" "${path}" "staged file")
endforeach()

# ---- the library, the tool, the packages ----
foreach(f lib/vuvO1233di.so include/vuvO1233di/vuvO1233di.h include/vuvO1233di/RefrigerantInterface.h bin/vuvo
          lib/cmake/vuvO1233di/vuvO1233diConfig.cmake lib/pkgconfig/vuvO1233di.pc share/doc/vuvO1233di/LICENSE)
    if(NOT EXISTS "${prefix}/${f}")
        fail("the install tree lacks ${f}")
    endif()
endforeach()

# ---- only public headers, each self-contained ----
file(GLOB headers RELATIVE "${prefix}/include/vuvO1233di" "${prefix}/include/vuvO1233di/*")
foreach(internal globals.h Refrig.h)
    if(internal IN_LIST headers)
        fail("an internal header is installed: ${internal}")
    endif()
endforeach()
set(header_text "")
foreach(h IN LISTS headers)
    if(h MATCHES "^members_.*\\.inc$")
        fail("an internal header is installed: ${h}")
    endif()
    if(h MATCHES "\\.h$")
        file(READ "${prefix}/include/vuvO1233di/${h}" text)
        string(APPEND header_text "${text}")
        file(WRITE "${WORK}/header_alone.cpp" "#include \"${h}\"\n")
        execute_process(COMMAND "${CXX}" -std=c++17 -Wall -Wextra -Werror -fsyntax-only
                                -I "${prefix}/include/vuvO1233di" "${WORK}/header_alone.cpp"
                        RESULT_VARIABLE rc ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            fail("the installed header ${h} does not compile on its own: ${err}")
        endif()
    endif()
endforeach()
# Any other file there (a list the headers include) must be included by an installed header.
foreach(h IN LISTS headers)
    if(NOT h MATCHES "\\.(h|mod)$")
        string(FIND "${header_text}" "#include \"${h}\"" at)
        if(at EQUAL -1)
            fail("${h} is installed but no installed header includes it")
        endif()
    endif()
endforeach()
file(WRITE "${WORK}/header_alone.c" "#include \"vuvO1233di.h\"\n")
execute_process(COMMAND "${CC}" -std=c99 -Wall -Wextra -Werror -pedantic -fsyntax-only
                        -I "${prefix}/include/vuvO1233di" "${WORK}/header_alone.c" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the installed C header does not compile as C99: ${err}")
endif()

# ---- consumers: find_package and pkg-config, one version everywhere ----
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}/consumer" -DCMAKE_PREFIX_PATH=${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("consumer configure failed: ${out}${err}")
endif()
if(NOT out MATCHES "vuvO1233di package version ${VERSION}\n")
    fail("the CMake package does not report version ${VERSION}: ${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}/consumer" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("consumer build failed: ${out}${err}")
endif()
execute_process(COMMAND "${WORK}/consumer/consumer_cmake" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "library version ${VERSION}\n")
    fail("consumer (find_package) failed or reports another version than ${VERSION}: ${out}")
endif()

find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
    fail("pkg-config is not installed (scripts/deps.sh installs it)")
endif()
set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig")
execute_process(COMMAND ${PKG_CONFIG} --modversion vuvO1233di OUTPUT_VARIABLE pc_version RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT pc_version STREQUAL VERSION)
    fail("pkg-config reports version '${pc_version}', not ${VERSION}")
endif()
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs vuvO1233di OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
    fail("pkg-config does not know vuvO1233di")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND "${CC}" "${SOURCE}/consumer.c" ${flags} -o "${WORK}/consumer_pc" RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("consumer (pkg-config) build failed: ${err}")
endif()
execute_process(COMMAND "${WORK}/consumer_pc" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "library version ${VERSION}\n")
    fail("consumer (pkg-config) failed: ${out}")
endif()

# ---- the Fortran module, when the build had a Fortran compiler ----
if(FC)
    foreach(f include/vuvO1233di/vuvo.mod lib/libvuvo_fortran.a)
        if(NOT EXISTS "${prefix}/${f}")
            fail("the install tree lacks ${f}")
        endif()
    endforeach()
    execute_process(COMMAND "${FC}" -J "${WORK}" -I "${prefix}/include/vuvO1233di" "${SOURCE}/consumer.f90"
                            "${prefix}/lib/libvuvo_fortran.a" "${prefix}/lib/vuvO1233di.so"
                            "-Wl,-rpath,${prefix}/lib" -o "${WORK}/consumer_fortran"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("the Fortran consumer does not build against the install tree: ${err}")
    endif()
    execute_process(COMMAND "${WORK}/consumer_fortran" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "library version ${VERSION}\n")
        fail("the Fortran consumer failed (${rc}): ${out}")
    endif()
endif()

# ---- the Python module, from the directory the install printed ----
string(REGEX MATCH "Python module vuvo installed in ([^\n]+) \\(add it to PYTHONPATH\\)" printed "${install_out}")
if(NOT printed)
    fail("the install does not say where the Python module went:\n${install_out}")
endif()
set(python_dir "${CMAKE_MATCH_1}")
require_under("${prefix}" "${python_dir}" "the Python module directory")
unset(ENV{VUVO_LIBRARY})
set(ENV{PYTHONPATH} "${python_dir}")
execute_process(COMMAND "${PYTHON}" -B -c
    "import vuvo, os; t = vuvo.Ts_px(1e5, 0.0); assert 290 < t < 292, t; print(os.path.realpath(vuvo.__file__)); v = getattr(vuvo, '__version__', None); assert v in (None, '${VERSION}'), v"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
    fail("import vuvo with PYTHONPATH=${python_dir} failed: ${out}${err}")
endif()
require_under("${prefix}" "${out}" "the imported module")
message(STATUS "${manifest_count} files installed under ${prefix}, none outside; Python module in ${python_dir}")
