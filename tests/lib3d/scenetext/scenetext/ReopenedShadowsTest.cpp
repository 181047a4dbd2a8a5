// A piece's shadow after a save and a reopen lies where it lay before: spanning the piece's box
// and 5 mm above its base, whatever the piece is scaled by. The reopened model is read with its
// material file, which gives it its shadow, before the loader sizes it as its record says.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/NodeLookups.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tools/mkmedia/MeshShapes.h"
#include "tools/mkmedia/Writer3ds.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace lib3d;

class ReopenedShadowsTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(test::WriteFlatFiles(folder));
        SceneResourceFolder.clear();
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        SceneResourceFolder.clear();
    }

    // The listed model of the plan name, or null.
    static irr::scene::ISceneNode* Piece(std::string_view planName)
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == planName)
                return node;
        return nullptr;
    }

    struct Shadow {
        irr::core::aabbox3df piece;
        irr::core::aabbox3df shadow;
    };
    static std::optional<Shadow> ShadowOf(std::string_view planName)
    {
        irr::scene::ISceneNode* piece = Piece(planName);
        irr::scene::ISceneNode* shadow = FindShadowNode(piece);
        if (!shadow)
            return std::nullopt;
        piece->updateAbsolutePosition();
        shadow->updateAbsolutePosition();
        return Shadow{piece->getTransformedBoundingBox(), shadow->getTransformedBoundingBox()};
    }
};

TEST_F(ReopenedShadowsTest, AScaledPiecesShadowLiesAtItsFootAfterAReopen)
{
    // A unit box sized by its record: 900 mm high, nine times its model.
    mkmedia::Mesh3ds box;
    mkmedia::AppendBox(box, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\models\\柜子.3ds"), box));
    const std::string f = folder.Path().string();
    const std::string cabinet = "name=柜子#1&qv2dname=柜子1&file=" + f
                                + "\\models\\柜子.3ds&xpos=60&ypos=75&width=25&length=25&zheight=900&zpos=0&rot=0"
                                  "&info=PartsName=柜子!";
    ASSERT_TRUE(ShowHostScene(Controller(), test::FlatDescription(f) + cabinet, 0, 0));
    const std::optional<Shadow> built = ShadowOf("柜子1");
    ASSERT_TRUE(built) << "the piece stands with a shadow";

    const std::string design = folder.OnDisk("\\qvd").string() + "\\柜子.qv3d";
    ASSERT_TRUE(std::filesystem::create_directories(folder.OnDisk("\\qvd")));
    std::string path = design;
    path.resize(HostTextBufferSize);
    ASSERT_EQ(RunMainCommand(Controller(), 4216, path.data()), 1);
    const std::optional<std::string> bytes = platform::fs::ReadFile(design);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ShowHostScene(Controller(), "", 0, 0));
    ASSERT_TRUE(ShowHostScene(Controller(), "qv3dfilepath=" + design + "!" + platform::text::GbkToUtf8(*bytes).text, 1, 0));

    const std::optional<Shadow> reopened = ShadowOf("柜子1");
    ASSERT_TRUE(reopened) << "the reopened piece has its shadow";
    for (const auto& [when, seen] : {std::pair{"built", *built}, std::pair{"reopened", *reopened}}) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(seen.shadow.MinEdge.Y - seen.piece.MinEdge.Y, 0.05f, 0.005f) << "5 mm above the foot";
        EXPECT_TRUE(seen.shadow.MinEdge.equals({seen.piece.MinEdge.X, seen.shadow.MinEdge.Y, seen.piece.MinEdge.Z}, 0.01f));
        EXPECT_TRUE(seen.shadow.MaxEdge.equals({seen.piece.MaxEdge.X, seen.shadow.MaxEdge.Y, seen.piece.MaxEdge.Z}, 0.01f));
    }
}

}  // namespace
