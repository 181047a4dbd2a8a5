#include "lib3d/commands/view/RenderRequest.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

// A number as the host wrote it; anything else (which would end up inside the scene text)
// becomes the default.
std::string NumberOr(std::string_view request, std::string_view key, std::string_view fallback)
{
    const std::string value = std::string(TrimBlanks(GetRecordValue(key, request)));
    double parsed = 0.0;
    return platform::text::TryParseDouble(value, parsed) ? value : std::string(fallback);
}

std::string CountOr(std::string_view request, std::string_view key, int fallback)
{
    double parsed = 0.0;
    if (!platform::text::TryParseDouble(TrimBlanks(GetRecordValue(key, request)), parsed))
        return IntToText(fallback);
    return IntToText(static_cast<int>(std::clamp(std::round(parsed), 1.0, 20.0)));
}

// The 3D view bounces no light between surfaces: each shows its own glow and what the lamps
// give it. The ray tracer bounces both, the glow too (an ambient finish lights its neighbours),
// so its bounce is a tenth of the brightness asked for: the soft shading it adds stays within a
// few steps of the view's colours also in a room lit by its lamps. At a quarter the walls of a
// lamp-lit flat came out some 40 steps over the view's; at full every room was lit again.
std::string BounceBrightness(std::string_view request)
{
    double asked = 1.0;
    if (!platform::text::TryParseDouble(TrimBlanks(GetRecordValue("Gamma", request)), asked) || !std::isfinite(asked))
        asked = 1.0;
    return platform::text::FormatG(asked * 0.1);
}

}  // namespace

std::string RadiosityBlock(std::string_view request)
{
    const std::string bleed = NumberOr(request, "Bleed", "1.0");
    const std::string count = NumberOr(request, "Count", "32");
    const std::string error = NumberOr(request, "Error", "1.8");
    const std::string nearest = CountOr(request, "Near", 5);
    const std::string recursion = CountOr(request, "InterColor", 1);
    const std::string brightness = BounceBrightness(request);
    const std::string data = GetRecordValue("RadioData", request);
    if (data == "1")
        return "radiosity{gray_threshold " + bleed + " count " + count + " error_bound " + error + " nearest_count "
            + nearest + " recursion_limit " + recursion + " brightness " + brightness + " save_file \"render.rad\"}";
    if (data == "2")
        return "radiosity{gray_threshold " + bleed + " error_bound " + error + " nearest_count " + nearest
            + " recursion_limit " + recursion + " brightness " + brightness
            + " always_sample off load_file \"render.rad\"}";
    return "radiosity{gray_threshold " + bleed + " count " + count + " error_bound " + error + " nearest_count "
        + nearest + " recursion_limit " + recursion + " brightness " + brightness + "}";
}

}  // namespace lib3d
