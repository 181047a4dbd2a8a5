/*
 * Checks the POV-Ray radiosity text built from a render request string, case by case: values given
 * in full, missing, out of range or unparsable.
 */
#include "lib3d/commands/view/RenderRequest.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

TEST(RenderRequestTest, RadiosityBlocks)
{
    // Apart from Near, these differ from the defaults in the later cases, so a dropped key shows
    // up. Gamma is expected divided by ten: 1.2 gives brightness 0.12.
    const std::string values = "Radiosity=1&Bleed=0.7&Count=64&Error=1.5&Near=5&InterColor=2&Gamma=1.2";
    const struct {
        // Owns its text because the first three cases are joined at run time.
        std::string request;
        const char* block;
    } cases[] = {
        {values + "&RadioData=1",
         "radiosity{gray_threshold 0.7 count 64 error_bound 1.5 nearest_count 5 recursion_limit 2 brightness 0.12 "
         "save_file \"render.rad\"}"},
        {values + "&RadioData=2",
         "radiosity{gray_threshold 0.7 error_bound 1.5 nearest_count 5 recursion_limit 2 brightness 0.12 "
         "always_sample off load_file \"render.rad\"}"},
        {values + "&RadioData=0",
         "radiosity{gray_threshold 0.7 count 64 error_bound 1.5 nearest_count 5 recursion_limit 2 brightness 0.12}"},
        // Empty, odd or hostile values cannot stop the ray tracer or reach into the scene text.
        {"Radiosity=1",
         "radiosity{gray_threshold 1.0 count 32 error_bound 1.8 nearest_count 5 recursion_limit 1 brightness 0.1}"},
        {"Radiosity=1&Near=0&InterColor=99&Count=}#declare&Gamma=abc",
         "radiosity{gray_threshold 1.0 count 32 error_bound 1.8 nearest_count 1 recursion_limit 20 brightness 0.1}"},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the streamed request tells
    // which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(RadiosityBlock(c.request), c.block) << c.request;
}

}  // namespace
}  // namespace lib3d
