# Read by cpack for each generator. The Debian package puts the Python module where Debian's python3
# finds it; the install rule reads the choice from the environment (cpack installs in its own process).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(ENV{VUV_PYTHON_PACKAGE_DIR} "lib/python3/dist-packages")
else()
    unset(ENV{VUV_PYTHON_PACKAGE_DIR})
endif()
