# Chooses the Python interpreter for the module, its tests and the examples: the first one that can import
# numpy, Debian's /usr/bin/python3 before whatever python3 comes first on PATH (a pyenv shim there does not
# see Debian's packages). Every later find_package(Python3) gets the same interpreter.
# Sets VUV_PYTHON_HAS_NUMPY; -DPython3_EXECUTABLE=... overrides the choice.
if(NOT Python3_EXECUTABLE)
    find_program(_vuv_path_python NAMES python3 NO_CACHE)
    set(_vuv_python_choice "")
    foreach(_candidate /usr/bin/python3 ${_vuv_path_python})
        if(EXISTS "${_candidate}")
            execute_process(COMMAND "${_candidate}" -c "import numpy" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
            if(_rc EQUAL 0)
                set(_vuv_python_choice "${_candidate}")
                break()
            endif()
        endif()
    endforeach()
    if(NOT _vuv_python_choice AND _vuv_path_python)
        set(_vuv_python_choice "${_vuv_path_python}")
    endif()
    if(_vuv_python_choice)
        set(Python3_EXECUTABLE "${_vuv_python_choice}" CACHE FILEPATH "Python interpreter of the module and its tests")
    endif()
endif()
find_package(Python3 COMPONENTS Interpreter)
set(VUV_PYTHON_HAS_NUMPY OFF)
if(Python3_FOUND)
    execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import numpy; print(numpy.__version__)"
                    RESULT_VARIABLE _rc OUTPUT_VARIABLE _vuv_numpy_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc EQUAL 0)
        set(VUV_PYTHON_HAS_NUMPY ON)
        message(STATUS "Python for the module and its tests: ${Python3_EXECUTABLE} (${Python3_VERSION}, numpy "
                       "${_vuv_numpy_version})")
    else()
        message(STATUS "Python for the module and its tests: ${Python3_EXECUTABLE} (${Python3_VERSION}) WITHOUT numpy: "
                       "the array tests are skipped (scripts/deps.sh installs python3-numpy)")
    endif()
else()
    message(STATUS "Python: no interpreter found, the Python tests are skipped")
endif()
