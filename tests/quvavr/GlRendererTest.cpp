#include "quvavr/GlRenderer.h"

#include <gtest/gtest.h>

namespace {

TEST(GlRenderer, SoftwareRasterizersAreToldFromGraphicsCards)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : {
             Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
             Case{"softpipe", true},
             Case{"Mesa X11 Software Rasterizer", true},
             Case{"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
             Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
             Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
             Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
             Case{"", false},
         })
        EXPECT_EQ(quvavr::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
