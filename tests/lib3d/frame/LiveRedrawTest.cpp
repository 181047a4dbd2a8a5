// A dialog that changes the scene while it is open has the 3D view drawn again at once, also
// after a command left the redraw flag off.
#include "FrameCounterNode.h"
#include "SceneViewFixture.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/scene/ViewSettings.h"

namespace {

using namespace lib3d;

using LiveRedrawTest = test::SceneViewFixture;

TEST_F(LiveRedrawTest, ViewDrawsAFrameForTheDialog)
{
    test::FrameCounterNode* counter = test::FrameCounterNode::AddTo(Controller().Engine()->Scene());
    RedrawEnabled = 0;
    RedrawView(window);
    EXPECT_EQ(RedrawEnabled, 1);
    EXPECT_EQ(counter->frames, 1);
    RedrawView(0);  // no window: nothing
    EXPECT_EQ(counter->frames, 1);
}

}  // namespace
