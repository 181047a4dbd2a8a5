// Marks a function of the library's C interface: unmangled and visible to dlsym.
#pragma once

#define QUVA3D_EXPORT extern "C" __attribute__((visibility("default")))
