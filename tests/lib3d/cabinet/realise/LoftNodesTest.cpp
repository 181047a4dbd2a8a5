// Sweeps and frames: a rack's rectangular frame, a trim's sweep rebuilt with its description
// text (and its section looked for under "\sects\" when the named one is gone), and rebuilt
// meshes let go at once.
#include "CabinetTrees.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

namespace lib3d::test {
namespace {

using LoftNodesTest = CabinetTreeTest;

// Builds swept nodes through the realiser and checks what a caller can see of them: place, box,
// description text and the life of the mesh. Each test runs BuildPlan first, then passes a section
// file with the section's width and height. A section that cannot be found shows up as null from
// the frame builder and as false from the part builder, so callers have to check the result.
const std::string kSection = std::string(PROGRAM_FOLDER) + "\\sects\\frame.xml";

TEST_F(LoftNodesTest, ARacksFrameRunsRoundItsWidthAndHeight)
{
    BuildPlan();
    const irr::core::vector3df at(1, 2, 3);
    irr::scene::ISceneNode* frame = Realiser().BuildWineRackLoftFrameNode(kSection, 6, 0.3f, 4, 0.2f, at);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(quvavr::GetNodeKind(frame), NodeKindCabinetSweep);
    EXPECT_EQ(frame->getPosition(), at);
    // The path's corners are (-3, 0), (-3, 4), (3, 4), (3, 0): the 0.2 wide section lies along it.
    const irr::core::aabbox3df box = frame->getBoundingBox();
    // The section may lie to either side of the path, so an edge can be off by its width of 0.2;
    // the other 0.01 leaves room for rounding.
    EXPECT_NEAR(box.MinEdge.X, -3, 0.21);
    EXPECT_NEAR(box.MaxEdge.X, 3, 0.21);
    EXPECT_NEAR(box.MinEdge.Y, 0, 0.21);
    EXPECT_NEAR(box.MaxEdge.Y, 4, 0.21);
    // The edge checks alone would accept a width of 5.58. This bound allows one loss of 0.2 over
    // the whole width, not one at each side, which would give 5.6.
    EXPECT_GT(box.MaxEdge.X - box.MinEdge.X, 5.79);
    EXPECT_GT(box.MaxEdge.Y - box.MinEdge.Y, 3.79);

    EXPECT_EQ(Realiser().BuildWineRackLoftFrameNode("/nowhere/frame.xml", 6, 0.3f, 4, 0.2f, at), nullptr);
}

TEST_F(LoftNodesTest, ATrimsSweepKeepsItsDescriptionAndTheSectionItWasBuiltFrom)
{
    BuildPlan();
    auto box = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), box.get(), nullptr, 0);
    const irr::core::vector3df path[] = {{0, 0, 0}, {-12, 0, 0}};
    const struct {
        std::string given;
        std::string used;
    } rows[] = {{kSection, kSection}, {"/gone/frame.xml", std::string(PROGRAM_FOLDER) + "\\sects\\frame.xml"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        ASSERT_TRUE(Realiser().BuildLoftPartNode(node, row.given, path, 0.2f, 0.4f, 1, false));
        const std::string data = quvavr::GetNodeText(node, "ObjData");
        EXPECT_TRUE(data.starts_with("PlineData=0,0,0;-12,0,0&Closed=0&SectWidth=0.2&SectHeight=0.4&Xside=1&Yside=1"))
            << data;
        // The text names the file that was really read, so for the second row it differs from the
        // path given.
        EXPECT_TRUE(data.ends_with("&SectFile=" + row.used)) << data;
    }
    EXPECT_FALSE(Realiser().BuildLoftPartNode(node, "/nowhere/none.xml", path, 0.2f, 0.4f, 1, false));
}

TEST_F(LoftNodesTest, ARebuiltFrameLetsGoOfItsOldMeshAtOnce)
{
    BuildPlan();
    const irr::core::vector3df path[] = {{-3, 0, 0}, {-3, 4, 0}, {3, 4, 0}, {3, 0, 0}};
    irr::scene::ISceneNode* frame = Realiser().BuildLoftFrameNode(kSection, path, 0.2f, 0.3f, {}, true);
    ASSERT_NE(frame, nullptr);
    irr::scene::IMesh* first = static_cast<irr::scene::IMeshSceneNode*>(frame)->getMesh();
    // Without this reference the rebuild could free the mesh, and the pointer and count read below
    // would belong to freed memory.
    first->grab();
    ASSERT_TRUE(Realiser().RebuildLoftFrameNode(frame, kSection, path, 0.2f, 0.5f, true));
    EXPECT_NE(static_cast<irr::scene::IMeshSceneNode*>(frame)->getMesh(), first);
    EXPECT_EQ(first->getReferenceCount(), 1);  // only this test holds it
    first->drop();
}

}  // namespace
}  // namespace lib3d::test
