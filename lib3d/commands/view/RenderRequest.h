// The render request of the host (a record text: "SoftShadow", "Radiosity", "RadioData",
// "Bleed", "Count", "Error", "Near", "InterColor", "Gamma", "RenderAll", "options").
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// The radiosity statement of the request: "RadioData" "1" saves the radiosity data to
// "render.rad", "2" loads it (without a count), anything else does neither. A value that is
// empty or no number takes its default (gray_threshold 1.0, count 32, error_bound 1.8,
// nearest_count 5, recursion_limit 1, brightness 1.0); nearest_count and recursion_limit are
// held to 1..20, so that no setting can stop the ray tracer. The brightness written is a tenth
// of the one asked for (the bounced light the 3D view's colours leave room for).
[[nodiscard]] std::string RadiosityBlock(std::string_view request);

}  // namespace lib3d
