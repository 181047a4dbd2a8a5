// Which OpenGL renderer a device draws with: a graphics card, or the processor.
#pragma once

#include <string>
#include <string_view>

namespace quvavr {

// Whether an OpenGL renderer string names a software rasterizer (Mesa's llvmpipe, softpipe or
// classic swrast), which draws on the processor.
[[nodiscard]] bool IsSoftwareRenderer(std::string_view renderer);

// The renderer string of the OpenGL context current on this thread; empty without one.
[[nodiscard]] std::string CurrentGlRenderer();

}  // namespace quvavr
