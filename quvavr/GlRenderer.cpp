// Which OpenGL renderer a device draws with.
#include "quvavr/GlRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace quvavr {

bool IsSoftwareRenderer(std::string_view renderer)
{
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 4> software{"llvmpipe", "softpipe", "software rasterizer", "swrast"};
    return std::any_of(software.begin(), software.end(),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::string CurrentGlRenderer()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? std::string(renderer) : std::string();
}

}  // namespace quvavr
