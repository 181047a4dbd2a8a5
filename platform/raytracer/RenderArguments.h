// The render program's command line (POV-Ray options, then "+I'<scene>'") and
// the argument vector of the POV-Ray run made from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::raytracer {

struct RenderArguments {
    std::vector<std::string> sizeAndQuality;  // "+W..", "+H..", "+A..", "-A", "+Q.." as given
    std::string scene;                        // "+I": the library's scene text
    std::string output;                       // "+O": where the user wants the picture; may be empty
    bool window = true;                       // "-D": no picture window, the result in the exit status
};

// Options other than these are ignored: only sizes, anti-aliasing and quality reach POV-Ray,
// so a request cannot make it read, write or run anything else.
[[nodiscard]] RenderArguments ParseRenderArguments(const std::vector<std::string>& arguments);

// POV-Ray's arguments for the prepared scene file and the picture, both in the render folder.
[[nodiscard]] std::vector<std::string> PovrayArguments(const RenderArguments& arguments,
                                                       const std::vector<std::string>& sceneOptions,
                                                       std::string_view sceneFile, std::string_view pictureFile);

// The percentage of a POV-Ray progress line ("... Rendered 120 of 3072 pixels (3%)"); -1 for none.
[[nodiscard]] int ProgressPercent(std::string_view line);

// POV-Ray's error lines of its output ("Parse Error: ...", "Fatal error ...", "Possible Parse
// Error", with the file line before them), joined by line breaks; empty for none.
[[nodiscard]] std::string PovrayErrorText(std::string_view output);

}  // namespace platform::raytracer
