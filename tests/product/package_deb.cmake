cmake_minimum_required(VERSION 3.25)
# Builds the Debian package as a user does (cpack -G DEB in the build directory) and checks that
#  - it holds the library, the public headers, the pkg-config and CMake files, the tool and the Python
#    module, each under its usual Debian path, and nothing outside /usr;
#  - its control data names the package, its version and its dependencies;
#  - a consumer builds and runs against the tree `dpkg-deb -x` unpacks, through find_package and
#    pkg-config; the tool runs from it; Debian's python3 imports the module from it.
# Inputs: BUILD (build tree), SOURCE (consumer sources), WORK (scratch), VERSION, CC, PYTHON.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

execute_process(COMMAND cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/package"
                WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${WORK}/package/*.deb")
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    fail("cpack -G DEB failed (${rc}, ${count} packages): ${out}${err}")
endif()
set(deb "${debs}")
if(NOT deb MATCHES "/vuvo1233di_${VERSION}_amd64\\.deb$")
    fail("the package is not named vuvo1233di_${VERSION}_amd64.deb: ${deb}")
endif()

# ---- control data ----
foreach(field Package:vuvo1233di Version:${VERSION} Architecture:amd64)
    string(REPLACE ":" ";" pair "${field}")
    list(GET pair 0 name)
    list(GET pair 1 want)
    execute_process(COMMAND dpkg-deb --field "${deb}" ${name} OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT got STREQUAL want)
        fail("the package's ${name} is '${got}', not '${want}'")
    endif()
endforeach()
execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libstdc\\+\\+6")
    fail("the package does not depend on libstdc++6: ${depends}")
endif()

# ---- contents: the usual paths, nothing outside /usr ----
execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    fail("dpkg-deb cannot list ${deb}")
endif()
set(expected
    ./usr/lib/vuvO1233di.so
    ./usr/include/vuvO1233di/vuvO1233di.h
    ./usr/include/vuvO1233di/RefrigerantInterface.h
    ./usr/lib/pkgconfig/vuvO1233di.pc
    ./usr/lib/cmake/vuvO1233di/vuvO1233diConfig.cmake
    ./usr/lib/cmake/vuvO1233di/vuvO1233diConfigVersion.cmake
    ./usr/bin/vuvo
    ./usr/lib/python3/dist-packages/vuvo/__init__.py
    ./usr/lib/python3/dist-packages/vuvo/_install.py
    ./usr/share/doc/vuvO1233di/README.md
    ./usr/share/doc/vuvO1233di/LICENSE)
foreach(path IN LISTS expected)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${path}")
    if(NOT listing MATCHES " ${pattern}\n")
        fail("the package lacks ${path}:\n${listing}")
    endif()
endforeach()
string(REGEX MATCHALL " \\./[^\n]*" paths "${listing}")
foreach(path IN LISTS paths)
    if(NOT path MATCHES "^ \\./(usr(/.*)?)?$")
        fail("the package installs outside /usr: ${path}")
    endif()
endforeach()

# ---- consumers against the unpacked tree ----
set(root "${WORK}/root")
execute_process(COMMAND dpkg-deb -x "${deb}" "${root}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    fail("dpkg-deb -x failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}/consumer" -DCMAKE_PREFIX_PATH=${root}/usr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "vuvO1233di package version ${VERSION}\n")
    fail("consumer configure against the package failed: ${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}/consumer" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("consumer build against the package failed: ${out}${err}")
endif()
execute_process(COMMAND "${WORK}/consumer/consumer_cmake" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "library version ${VERSION}\n")
    fail("consumer (find_package) against the package failed: ${out}")
endif()

set(ENV{PKG_CONFIG_PATH} "${root}/usr/lib/pkgconfig")
execute_process(COMMAND pkg-config --cflags --libs vuvO1233di OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
    fail("pkg-config does not find vuvO1233di in the package")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND "${CC}" "${SOURCE}/consumer.c" ${flags} -o "${WORK}/consumer_pc" RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("consumer (pkg-config) build against the package failed: ${err}")
endif()
execute_process(COMMAND "${WORK}/consumer_pc" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "library version ${VERSION}\n")
    fail("consumer (pkg-config) against the package failed: ${out}")
endif()

execute_process(COMMAND "${root}/usr/bin/vuvo" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "vuvo ${VERSION}\n")
    fail("the packaged tool does not run from the unpacked tree: ${rc} ${out}")
endif()

unset(ENV{VUVO_LIBRARY})
set(ENV{PYTHONPATH} "${root}/usr/lib/python3/dist-packages")
execute_process(COMMAND "${PYTHON}" -B -c
    "import vuvo, os; t = vuvo.Ts_px(1e5, 0.0); assert 290 < t < 292, t; print(os.path.realpath(vuvo.__file__))"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^${root}/usr/lib/python3/dist-packages/vuvo/")
    fail("the packaged Python module does not import from the unpacked tree: ${out}${err}")
endif()
message(STATUS "${deb}: contents and consumers checked")
