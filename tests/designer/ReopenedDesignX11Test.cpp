// A design opened in a fresh process, run only by the X11 tests that open their design again
// (DesignerX11Fixture::ReopenInFreshProcess): when asked first 平面 and 三维 again, then the design
// from its saved camera and, when asked, from the top, each saved as a picture, its scene text
// saved again, when asked its 清单, and after the switch a save in place.
#include "tests/designer/DesignerX11Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace designer {
namespace {

class ReopenedDesign : public test::DesignerX11Fixture {};

TEST_F(ReopenedDesign, OpensTheDesign)
{
    const char* design = std::getenv("DESIGNER_REOPEN_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by the tests that open their design again in a fresh process";
    ASSERT_GE(form->OpenDesignFile(design), 2);  // a design with its scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(800);
    const bool switchViews = std::getenv("DESIGNER_REOPEN_SWITCH") != nullptr;
    if (switchViews) {
        form->SButton2D->click();
        tests::support::PumpEvents(800);
        ASSERT_EQ(form->GetViewMode(), 2);
        form->SButton3D->click();
        ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
        tests::support::PumpEvents(800);
        ui.ClearRecords();
    }
    form->Send3dCommand(protocol::CommandInitialView, "");
    ASSERT_FALSE(SavedView(std::getenv("DESIGNER_REOPEN_PICTURE")).isNull());
    if (const char* top = std::getenv("DESIGNER_REOPEN_TOP"); top && *top) {
        form->Send3dCommand(protocol::CommandTopView, "");
        ASSERT_FALSE(SavedView(top).isNull());
    }
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, std::getenv("DESIGNER_REOPEN_SAVE"));
    if (std::getenv("DESIGNER_REOPEN_REPORT")) {
        ASSERT_FALSE(QuietReport().empty());
    }
    if (switchViews) {
        ASSERT_TRUE(form->SaveDesign());
        ExpectNoMessages();  // saved in place, nothing asked
    }
}

}  // namespace
}  // namespace designer
