// The bundled sample flat, built from its description on the null driver: the bed stands against
// the bedroom's outer wall, a wall that runs on along the dining room; measured along it, the
// bed's sides end at the bedroom's walls.
#include "lib3d/commands/selection/WallDistances.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "platform/fs/Files.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <filesystem>

namespace {

using namespace lib3d;

class SampleFlatWallDistancesTest : public test::SceneViewFixture {};

TEST_F(SampleFlatWallDistancesTest, TheBedsSidesEndAtThePartitionsOfItsRoom)
{
    const auto description = platform::fs::ReadFile((std::filesystem::path(QUVA_BUNDLE_DIR) / "samples" / "flat.txt").string());
    ASSERT_TRUE(description);
    ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
    (void)folder.MakeFolder("\\product");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
    ASSERT_TRUE(ShowHostScene(Controller(), *description, 0, 0));

    irr::scene::ISceneNode* bed = nullptr;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeText(node, "Qv2dName") == "双人床")
            bed = node;
    ASSERT_NE(bed, nullptr);
    // The bedroom runs 3000 mm along the outer wall; the bed, 1500 wide, stands 650 from its
    // outer corner and 850 from the dining room's partition, which the wall runs on past.
    const std::string text = NodeWallPositionText(Controller().session, *bed);
    EXPECT_EQ(GetRecordValue("left", text), "650") << text;
    EXPECT_EQ(GetRecordValue("right", text), "850") << text;
}

}  // namespace
