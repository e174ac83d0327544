#pragma once
// The library is built with hidden visibility; whatever a host may link against is marked here.
#define VUV_EXPORT __attribute__((visibility("default")))
