// The library's own version, one number shared with its CMake package and pkg-config file.
#include "vuvO1233di.h"
#include "vuv_export.h"

#ifndef VUV_LIBRARY_VERSION
#error "VUV_LIBRARY_VERSION must be defined by the build"
#endif

VUV_EXPORT const char* vuvLibraryVersion(void) { return VUV_LIBRARY_VERSION; }
