// A wall record becomes listed wall pieces with their openings cut out, faces lining each
// opening seen from the room, and skirting broken only where an opening reaches the floor.
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/walls/WallBuilder.h"
#include "lib3d/scene/walls/WallFootLines.h"
#include "lib3d/scene/walls/WallHoles.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/PictureFiles.h"
#include "tests/lib3d/scene/geometry/FaceMeshTesting.h"
#include "tests/lib3d/scene/walls/WallScene.h"
#include "tests/support/TempProgramFolder.h"

#include <IMeshSceneNode.h>

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// Builds walls in a throwaway scene and reads the results back from the document's lists and from
// the triangles of the meshes. BuildWall fills nodeList, structureList and wallRecordList, and
// BuildWallFootLines then works from the wall's record, so the skirting calls come after the wall
// exists. The helpers turn nodes into areas, boxes, names and records that the tests compare with
// sizes worked out by hand. The second fixture writes the record itself, which lets skirting be
// tested without meshing a face. Hole lists are in millimetres and scene units are 100 mm, so a
// width of 900 becomes 9.
constexpr const char* kDoor = "height=2100,width=900,inx=-1000,outx=1000,zpos=0,qv2dname=门1";
// For side 1 the centre is inx / 100, for side -1 it is -outx / 100. The opposite signs here put
// the window at 8 and the door at -10 on both sides of the wall.
constexpr const char* kWindow = "height=1200,width=1500,inx=800,outx=-800,zpos=900,qv2dname=窗1";

// In its own frame this wall runs from -20 to 20 along X and from 0 to 28 along Y. Expected
// positions below are in that frame, while the offset and the 90 degree turn stay on the node.
WallParams SampleWall(std::string holes)
{
    WallParams wall;
    wall.x = 10.0f;
    wall.z = -5.0f;
    wall.length = 40.0f;
    wall.thickness = 2.4f;
    wall.height = 28.0f;
    wall.rotation = 90.0f;
    wall.colour = 0x123456;
    wall.holeList = std::move(holes);
    return wall;
}

// The cast is unchecked: the node must be a mesh node whose mesh has at least one buffer. The
// reference points into that mesh and lasts no longer than it does.
irr::scene::IMeshBuffer& FirstBuffer(irr::scene::ISceneNode* node)
{
    return *static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh()->getMeshBuffer(0);
}

// The node's mesh box in the wall's own frame.
irr::core::aabbox3df MeshBox(irr::scene::ISceneNode* node)
{
    return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh()->getBoundingBox();
}

// Adds half the cross product of two edges for each triangle. Winding does not change the sum, but
// overlapping triangles count twice, so a match with the expected area also speaks against
// overlaps.
float FaceArea(const irr::scene::IMeshBuffer& buffer)
{
    float area = 0.0f;
    for (const auto& t : TrianglesOf(buffer)) {
        const vector3df a = PositionOf(buffer, t[0]);
        area += (PositionOf(buffer, t[1]) - a).crossProduct(PositionOf(buffer, t[2]) - a).getLength() / 2.0f;
    }
    return area;
}

// Keeps the list's order, so comparing the result checks the order in which nodes were listed as
// well as their names.
std::vector<std::string> ListedNames(const std::vector<irr::scene::ISceneNode*>& nodes)
{
    std::vector<std::string> names;
    for (const irr::scene::ISceneNode* node : nodes)
        names.emplace_back(node->getName());
    return names;
}

// A function that returns a value cannot use ASSERT, so a missing record is reported and entry 0
// is read instead of a negative index. The list must therefore hold at least one record.
WallGeometryRecord& RecordOf(const SceneDocument& document, irr::scene::ISceneNode* node)
{
    const int index = document.wallRecordList.IndexOfWallRecord(node);
    EXPECT_GE(index, 0);
    return document.wallRecordList[static_cast<std::size_t>(std::max(index, 0))];
}

// Adds nothing to WallScene and only gives the suite its name; each test gets a new engine and
// document from the base.
class WallBuilder : public WallScene {};

TEST_F(WallBuilder, DoorAndWindowGivePiecesRevealsAndSkirtingGaps)
{
    const std::string holes = std::string(kDoor) + ";" + kWindow;
    irr::scene::ISceneNode* wall = BuildWall(Context(), SampleWall(holes), 1);
    ASSERT_NE(wall, nullptr);
    // The number in a name is the node's place in nodeList counted from 1, shared by walls and
    // opening faces.
    EXPECT_EQ(ListedNames(nodeList), (std::vector<std::string>{"墙1", "洞口面2", "洞口面3"}));
    // Only the wall itself is structure; the opening faces are listed in nodeList alone.
    EXPECT_EQ(structureList, (std::vector<irr::scene::ISceneNode*>{wall}));
    EXPECT_EQ(quvavr::GetNodeKind(wall), NodeKindWall);
    EXPECT_EQ(wall->getID(), 1);
    EXPECT_EQ(wall->getPosition(), vector3df(10, 0, -5));
    EXPECT_EQ(wall->getRotation(), vector3df(0, 90, 0));
    EXPECT_EQ(document.meshCache.size(), 1u);

    // The face is the wall less the door and the window.
    EXPECT_NEAR(FaceArea(FirstBuffer(wall)), 40 * 28 - 9 * 21 - 15 * 12, 0.01);
    const WallGeometryRecord& record = RecordOf(document, wall);
    EXPECT_EQ(record.length, 40.0);
    EXPECT_EQ(record.height, 28.0);
    EXPECT_EQ(record.side, 1);
    EXPECT_EQ(record.openingText, holes);
    ASSERT_EQ(record.openings.size(), 2u);
    EXPECT_EQ(record.openings[0].qv2dName, "门1");
    EXPECT_EQ(record.buffer.indexCount, static_cast<int>(FirstBuffer(wall).getIndexCount()));

    // The faces lining the openings, in opening order, from the face through the thickness.
    const struct {
        // Edges are the centre plus or minus half the width: the door gives -10 ± 4.5, the window
        // 8 ± 7.5. The window's top is 9 + 12 = 21, level with the door's.
        float left, right, bottom, top;
    } openings[] = {{-14.5f, -5.5f, 0.0f, 21.0f}, {0.5f, 15.5f, 9.0f, 21.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        irr::scene::ISceneNode* face = nodeList[1 + i];
        EXPECT_EQ(quvavr::GetNodeKind(face), NodeKindOpeningFace);
        EXPECT_EQ(face->getID(), -1);
        EXPECT_EQ(face->getPosition(), wall->getPosition());
        EXPECT_EQ(face->getRotation(), wall->getRotation());
        // The wall's material, its repeats fitted to the lining.
        quvavr::SMaterial expected = quvavr::NodeMaterials(wall)[0];
        // Taking both repeats from the face itself removes them from the comparison, so a
        // difference in another compared field still fails.
        expected.TextureScaleU = quvavr::NodeMaterials(face)[0].TextureScaleU;
        expected.TextureScaleV = quvavr::NodeMaterials(face)[0].TextureScaleV;
        EXPECT_EQ(quvavr::NodeMaterials(face)[0], expected);
        const irr::core::aabbox3df box = MeshBox(face);
        EXPECT_FLOAT_EQ(box.MinEdge.X, openings[i].left);
        EXPECT_FLOAT_EQ(box.MaxEdge.X, openings[i].right);
        EXPECT_FLOAT_EQ(box.MinEdge.Y, openings[i].bottom);
        EXPECT_FLOAT_EQ(box.MaxEdge.Y, openings[i].top);
        EXPECT_FLOAT_EQ(box.MinEdge.Z, 0.0f);
        EXPECT_FLOAT_EQ(box.MaxEdge.Z, 2.4f);
    }

    BuildWallFootLines(Context(), wall, 1.0f, 0.1f, "");
    // The door breaks the skirting; the window stands higher than the skirting.
    ASSERT_EQ(nodeList.size(), 5u);
    // Numbering goes on from the three nodes already listed, and each name starts with that of the
    // wall it belongs to.
    EXPECT_EQ(ListedNames({nodeList[3], nodeList[4]}), (std::vector<std::string>{"墙1-墙脚4", "墙1-墙脚5"}));
    const struct {
        // The outer ends are half the wall's length, 40 / 2, and the inner ones are the door's
        // edges. The window's foot at 9 is above the skirting's height of 1, so it leaves no gap.
        float from, to;
    } stretches[] = {{-20.0f, -14.5f}, {-5.5f, 20.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        irr::scene::ISceneNode* piece = nodeList[3 + i];
        EXPECT_EQ(quvavr::GetNodeKind(piece), NodeKindSkirting);
        EXPECT_EQ(piece->getID(), -1);
        EXPECT_EQ(piece->getPosition(), wall->getPosition());
        EXPECT_EQ(piece->getRotation(), wall->getRotation());
        EXPECT_EQ(ColourOf(piece), 0xFFFFFFu);
        const irr::core::aabbox3df box = MeshBox(piece);
        EXPECT_FLOAT_EQ(box.MinEdge.X, stretches[i].from);
        EXPECT_FLOAT_EQ(box.MaxEdge.X, stretches[i].to);
        EXPECT_FLOAT_EQ(box.MinEdge.Y, 0.0f);
        EXPECT_FLOAT_EQ(box.MaxEdge.Y, 1.0f);
        // The skirting's depth goes to negative Z, the opposite way from the wall's thickness, so
        // it stands out in front of the face at Z = 0.
        EXPECT_FLOAT_EQ(box.MinEdge.Z, -0.1f);
        EXPECT_FLOAT_EQ(box.MaxEdge.Z, 0.0f);
    }
    // The record points at the first piece only; the group checked next holds both.
    EXPECT_EQ(RecordOf(document, wall).skirtingNode.get(), nodeList[3]);
    ASSERT_EQ(document.nodeGroupList.size(), 1u);
    EXPECT_EQ(document.nodeGroupList[0]->name, "墙1-贴脚");
    EXPECT_EQ(document.nodeGroupList[0]->nodes, (std::vector<irr::scene::ISceneNode*>{nodeList[3], nodeList[4]}));
    EXPECT_EQ(structureList.size(), 1u);
}

TEST_F(WallBuilder, OpeningFacesFaceIntoTheOpening)
{
    ASSERT_NE(BuildWall(Context(), SampleWall(std::string(kDoor) + ";" + kWindow), 1), nullptr);
    // Middle of each opening: the door at half its height, 21 / 2, and the window at 9 + 12 / 2.
    const float centres[][2] = {{-10.0f, 10.5f}, {8.0f, 15.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const irr::scene::IMeshBuffer& band = FirstBuffer(nodeList[1 + i]);
        // Without this check an empty mesh would pass, since the loop below would have nothing to
        // test.
        ASSERT_GT(band.getIndexCount(), 0u);
        for (const auto& t : TrianglesOf(band)) {
            const vector3df corner = PositionOf(band, t[0]);
            // Z is left at 0 so that only the direction across the opening counts. On the door's
            // left side, at X = -14.5, the vector points 4.5 towards positive X, and the
            // triangle's normal must agree with it.
            const vector3df towardCentre(centres[i][0] - corner.X, centres[i][1] - corner.Y, 0.0f);
            EXPECT_GT(WoundNormal(band, t).dotProduct(towardCentre), 0.0f);
        }
    }
}

TEST_F(WallBuilder, OuterSideUsesOutxAndGetsNoOpeningFaces)
{
    irr::scene::ISceneNode* wall = BuildWall(Context(), SampleWall(std::string(kDoor) + ";" + kWindow), -1);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(ListedNames(nodeList), (std::vector<std::string>{"墙1"}));
    const WallGeometryRecord& record = RecordOf(document, wall);
    EXPECT_EQ(record.side, -1);
    ASSERT_EQ(record.openings.size(), 2u);
    EXPECT_EQ(record.openings[0].qv2dName, "门1");
    // outx=1000 is mirrored to -10, the same place inx gives on side 1, so an opening seen from
    // either side lies at one spot of the wall.
    EXPECT_DOUBLE_EQ(record.openings[0].geometry.centre, -10.0);
    EXPECT_DOUBLE_EQ(record.openings[1].geometry.centre, 8.0);
}

TEST_F(WallBuilder, ColourMaterialAndTextureTiles)
{
    irr::scene::ISceneNode* plain = BuildWall(Context(), SampleWall(""), 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ColourOf(plain), 0x123456u);
    const quvavr::SMaterial& first = quvavr::NodeMaterials(plain)[0];
    EXPECT_EQ(first.EmissiveColor, irr::video::SColor(WallLightColour));
    // Default tiles of 600 mm over a wall 4000 by 2800 mm.
    EXPECT_FLOAT_EQ(first.TextureScaleU, 4000.0f / 600.0f);
    EXPECT_FLOAT_EQ(first.TextureScaleV, 2800.0f / 600.0f);

    // This text is in place before the second wall is built. Tiles of 800 by 700 mm repeat 4000 /
    // 800 = 5 times along the wall and 2800 / 700 = 4 times up it.
    document.globalSettingsText = "wallmat=1,0;1,1,255&wbmpw=800&wbmpl=700";
    irr::scene::ISceneNode* set = BuildWall(Context(), SampleWall(""), 1);
    ASSERT_NE(set, nullptr);
    // The "wallmat" text sets the first slot's diffuse colour (field 2) over the wall's colour.
    EXPECT_EQ(quvavr::NodeMaterials(set)[0].DiffuseColor.color & 0xFFFFFFu, 0x0000FFu);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(set)[0].TextureScaleU, 5.0f);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(set)[0].TextureScaleV, 4.0f);

    // Tiles of 0 stretch the picture once over the wall.
    document.globalSettingsText.clear();
    WallParams stretched = SampleWall("");
    stretched.tileWidth = 0.0f;
    stretched.tileHeight = 0.0f;
    irr::scene::ISceneNode* once = BuildWall(Context(), stretched, 1);
    ASSERT_NE(once, nullptr);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(once)[0].TextureScaleU, 1.0f);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(once)[0].TextureScaleV, 1.0f);
}

TEST_F(WallBuilder, TextureGoesOnEverySlotInsteadOfTheColour)
{
    // The folder is declared before the build so that the picture is still there when the wall's
    // texture is loaded.
    tests::support::TempFolder folder;
    WallParams wall = SampleWall("");
    wall.texture = WritePicture(folder.Path() / "brick.png");
    irr::scene::ISceneNode* node = BuildWall(Context(), wall, 1);
    ASSERT_NE(node, nullptr);
    // A textured wall carries no mesh colour at all, although the sample wall still sets one.
    EXPECT_FALSE(ColourOf(node).has_value());
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
        EXPECT_NE(material.Texture1, nullptr);
}

// The band from 9 to 12 leaves one piece below it, 0 to 9, and one above it, 12 to 28. They are
// listed as band, upper, lower, and the lower one is returned.
TEST_F(WallBuilder, BandSplitsTheWallIntoThreePieces)
{
    WallParams wall = SampleWall(kDoor);
    wall.bandFlag = 1;
    wall.bandBottom = 9.0f;
    wall.bandHeight = 3.0f;
    wall.bandTexture = "";
    irr::scene::ISceneNode* main = BuildWall(Context(), wall, 1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ListedNames(nodeList), (std::vector<std::string>{"墙1", "墙2", "墙3", "洞口面4"}));
    EXPECT_EQ(main, nodeList[2]);
    EXPECT_EQ(structureList.size(), 3u);
    const struct {
        float foot, height;
        // Heights add up to the wall's 28. Only the band takes its own colour, as its texture is
        // empty; the other two keep the wall's.
        std::uint32_t colour;
    } pieces[] = {{9.0f, 3.0f, kWallBandColour}, {12.0f, 16.0f, 0x123456u}, {0.0f, 9.0f, 0x123456u}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(nodeList[i]->getPosition().Y, pieces[i].foot);
        EXPECT_EQ(RecordOf(document, nodeList[i]).height, pieces[i].height);
        EXPECT_EQ(ColourOf(nodeList[i]), pieces[i].colour);
    }
    // The door reaches through the band into the piece above; each piece is cut by its part.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RecordOf(document, nodeList[i]).openings.size(), 1u);
    // The door is 21 high, so it takes 3 from the band, 21 - 12 = 9 from the upper piece and 9
    // from the lower. The three areas, 93, 559 and 279, sum to 931, the whole wall less the door.
    EXPECT_NEAR(FaceArea(FirstBuffer(nodeList[0])), 40 * 3 - 9 * 3, 0.01);
    EXPECT_NEAR(FaceArea(FirstBuffer(nodeList[1])), 40 * 16 - 9 * 9, 0.01);
    EXPECT_NEAR(FaceArea(FirstBuffer(nodeList[2])), 40 * 9 - 9 * 9, 0.01);
    // Its lining runs the door's whole height from the wall's foot.
    EXPECT_FLOAT_EQ(MeshBox(nodeList[3]).MaxEdge.Y, 21.0f);
    EXPECT_FLOAT_EQ(nodeList[3]->getPosition().Y, 0.0f);
}

// A band starting at the foot, at the top or above it is ignored and the wall stays whole. One
// from 25 to 28 ends exactly at the top, so no upper piece is made and two remain.
TEST_F(WallBuilder, BandOutsideTheWallOrReachingItsTop)
{
    const struct {
        float bottom, height;
        std::size_t pieces;
    } cases[] = {{0.0f, 3.0f, 1}, {28.0f, 3.0f, 1}, {30.0f, 3.0f, 1}, {25.0f, 3.0f, 2}, {9.0f, 3.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        // The cases share one document, so the list is emptied for the count to cover this case's
        // pieces only.
        nodeList.clear();
        WallParams wall = SampleWall("");
        wall.bandFlag = 1;
        wall.bandBottom = c.bottom;
        wall.bandHeight = c.height;
        platform::ui::ScriptedUi ui;
        EXPECT_NE(BuildWall(Context(), wall, 1), nullptr);
        EXPECT_EQ(nodeList.size(), c.pieces);
        EXPECT_TRUE(ui.Records().empty());
    }
}

TEST_F(WallBuilder, FaceThatCannotBeMeshedBuildsNothing)
{
    // BuildWall is not handed this object, so it has to exist before the call in order to record
    // the message.
    platform::ui::ScriptedUi ui;
    WallParams wall = SampleWall(kDoor);
    wall.length = 0.0f;
    EXPECT_EQ(BuildWall(Context(), wall, 1), nullptr);
    // A failed build leaves no trace: nothing is listed or recorded, and the user is told once.
    EXPECT_TRUE(nodeList.empty());
    EXPECT_TRUE(structureList.empty());
    EXPECT_EQ(document.wallRecordList.size(), 0u);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "三角异常");
}

TEST_F(WallBuilder, DoorAtTheWallsEndIsCutAndLined)
{
    platform::ui::ScriptedUi ui;
    irr::scene::ISceneNode* wall =
        BuildWall(Context(), SampleWall("height=2100,width=900,inx=-1600,zpos=0"), 1);
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(ui.Records().empty());
    // The door's centre of -16 puts its left edge at -20.5, half a unit past the wall's end at
    // -20. Only 9 - 0.5 = 8.5 of its width is cut.
    EXPECT_NEAR(FaceArea(FirstBuffer(wall)), 40 * 28 - 8.5 * 21, 0.01);
}

// Skirting along a wall whose record holds the openings of the hole list (no face is meshed).
class Skirting : public WallScene {
protected:
    // The box mesh only gives the wall a node; the openings exist solely in the record, parsed for
    // side 1 with no offset from the floor. The length and height must match those given to the
    // parser, which clips the outlines to them.
    irr::scene::ISceneNode* RecordedWall(const char* holes)
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-20, 0, 0}, {20, 28, 1});
        irr::scene::ISceneNode* wall = quvavr::AddMeshNode(Scene(), mesh.get());
        wall->setName("墙");
        quvavr::SetNodeKind(wall, NodeKindWall);
        WallGeometryRecord* record = document.wallRecordList.AddWallRecord(wall);
        record->length = 40.0;
        record->height = 28.0;
        record->openings = ParseWallHoles(40, 28, holes, 0, 1);
        return wall;
    }

    // Reads the X range of each listed node, so nodeList may hold nothing but skirting when this
    // is called.
    std::vector<std::pair<float, float>> Stretches() const
    {
        std::vector<std::pair<float, float>> stretches;
        for (irr::scene::ISceneNode* piece : nodeList) {
            const auto box = static_cast<irr::scene::IMeshSceneNode*>(piece)->getMesh()->getBoundingBox();
            stretches.emplace_back(box.MinEdge.X, box.MaxEdge.X);
        }
        return stretches;
    }
};

// An opening breaks the skirting when its foot is below the skirting's top: 90 mm is 0.9, under 1,
// while 100 mm is exactly 1 and does not count. Stretches without length are dropped, as between
// the doors at -10 to 0 and 0 to 10, or left of the one at -20 to -15. An opening past the wall's
// end shortens the skirting: 16 - 5 = 11.
TEST_F(Skirting, BreaksOnlyWhereAnOpeningReachesBelowItsHeight)
{
    const struct {
        const char* holes;
        std::vector<std::pair<float, float>> stretches;
    } cases[] = {
        {"", {{-20, 20}}},
        {"width=1000,height=1200,inx=0,zpos=90", {{-20, -5}, {5, 20}}},
        {"width=1000,height=1200,inx=0,zpos=100", {{-20, 20}}},
        {"width=500,height=2100,inx=-1750,zpos=0", {{-15, 20}}},  // at the very end
        {"width=500,height=2100,inx=-1800,zpos=0", {{-15.5f, 20}}},
        {"width=1000,height=2100,inx=-500;width=1000,height=2100,inx=500", {{-20, -10}, {10, 20}}},
        {"width=1000,height=2100,inx=1600", {{-20, 11}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holes);
        nodeList.clear();
        document.nodeGroupList.clear();
        irr::scene::ISceneNode* wall = RecordedWall(c.holes);
        BuildWallFootLines(Context(), wall, 1.0f, 0.1f, "");
        EXPECT_EQ(Stretches(), c.stretches);
        // A group is made only to hold several pieces together; a single stretch gets none.
        EXPECT_EQ(document.nodeGroupList.size(), c.stretches.size() > 1 ? 1u : 0u);
        EXPECT_EQ(RecordOf(document, wall).skirtingNode.get(), nodeList.front());
        // Records outlive the loop's pass, so they are cleared along with the lists above to give
        // the next case only its own wall.
        document.wallRecordList.ClearWallRecords();
    }
}

// The box is 100 long and scaled by 0.3, so the skirting runs 30, from -15 to 15. That scale is
// already in the piece's mesh, which is why its node has a scale of 1; copying the wall's would
// shrink it twice.
TEST_F(Skirting, WallWithoutRecordTakesItsLengthFromItsSize)
{
    auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-50, 0, 0}, {50, 30, 1});
    irr::scene::ISceneNode* wall = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 3, {1, 2, 3}, {0, 180, 0},
                                                       {0.3f, 1, 1});
    wall->setName("前墙");
    BuildWallFootLines(Context(), wall, 1.0f, 0.1f, "");
    ASSERT_EQ(Stretches().size(), 1u);
    EXPECT_FLOAT_EQ(Stretches()[0].first, -15.0f);
    EXPECT_FLOAT_EQ(Stretches()[0].second, 15.0f);
    EXPECT_EQ(ListedNames(nodeList), (std::vector<std::string>{"前墙-墙脚1"}));
    EXPECT_EQ(nodeList[0]->getPosition(), vector3df(1, 2, 3));
    EXPECT_EQ(nodeList[0]->getScale(), vector3df(1, 1, 1));
    EXPECT_TRUE(document.nodeGroupList.empty());
}

TEST_F(Skirting, MaterialTextIsDecodedAndApplied)
{
    irr::scene::ISceneNode* wall = RecordedWall("");
    BuildWallFootLines(Context(), wall, 1.0f, 0.1f, "MSwwOzEsMSwwLDAsMCwsMCwwLjU=");  // "1,0;1,1,0,0,0,,0,0.5"
    ASSERT_EQ(nodeList.size(), 1u);
    // The last field of the decoded text, 0.5, ends up as the piece's bumpiness, which shows that
    // the text was both decoded and applied.
    EXPECT_EQ(quvavr::NodeMaterials(nodeList[0])[0].Bumpiness, 0.5f);
}

}  // namespace
}  // namespace lib3d::test
