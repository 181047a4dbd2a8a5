// A room given by its size becomes ceiling and floor planes, four named walls facing the room,
// a main light unless the scene has a ceiling lamp, and the main and top cameras; the front wall
// is the wall model scaled to the wall, with its band pieces and line models.
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/walls/ModelWall.h"
#include "lib3d/scene/walls/RoomShell.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/PictureFiles.h"
#include "tests/lib3d/scene/geometry/FaceMeshTesting.h"
#include "tests/lib3d/scene/walls/WallScene.h"
#include "tests/support/TempProgramFolder.h"

#include <IMeshSceneNode.h>
#include <irrMath.h>

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// Builds whole rooms and single walls and reads back the nodes, materials, wall records, lights
// and cameras they leave. The room tests start from one sample room and the wall tests from one
// set of wall parameters, and most change a few fields before building. Results land in state
// shared through the fixture, above all nodeList, whose order is checked by name and then used to
// pick nodes by index. Many expected scales follow from the models' sizes: 100 across for planes
// and wall, and 30 high for the wall.
RoomParamsRecord SampleRoom()
{
    RoomParamsRecord room;
    room.centreX = 2.0f;
    room.centreZ = 3.0f;
    room.width = 40.0f;
    room.length = 80.0f;
    room.height = 28.0f;
    room.ceilingColour = 0xEEDDCC;
    room.floorReflection = 0.3f;
    return room;
}

// Joins the two parts as they stand, with no separator added between them.
std::string MediaPath(std::string_view file)
{
    return kTestModuleFolder + std::string(file);
}

// Keeps the list's order, so one comparison checks the building order as well as that no node is
// extra or missing.
std::vector<std::string> ShellNodeNames(const std::vector<irr::scene::ISceneNode*>& nodes)
{
    std::vector<std::string> names;
    for (const irr::scene::ISceneNode* node : nodes)
        names.emplace_back(node->getName());
    return names;
}

class RoomShell : public WallScene {};

TEST_F(RoomShell, PlanesFourNamedWallsAMainLightAndTwoCameras)
{
    // The scene text is empty, so no ceiling lamp is found in it. The 90 is the main camera's
    // field of view in degrees and comes back as PI / 2 below.
    const RoomShellNodes nodes = BuildRoomShell(Context(), SampleRoom(), {"", 90.0f});
    EXPECT_EQ(ShellNodeNames(nodeList), (std::vector<std::string>{"顶面", "地面", "后墙", "前墙", "左墙", "右墙"}));
    // Every node of the shell is listed as structure too, in the same order.
    EXPECT_EQ(structureList, nodeList);
    const int kinds[] = {NodeKindCeiling, NodeKindFloor, NodeKindWall, NodeKindWall, NodeKindWall, NodeKindWall};
    for (std::size_t i = 0; i < nodeList.size(); ++i)
        EXPECT_EQ(quvavr::GetNodeKind(nodeList[i]), kinds[i]) << nodeList[i]->getName();
    // Three loads for six nodes: only the front wall uses the wall model, the other three walls
    // are meshed without loading anything.
    EXPECT_EQ(loadedPaths, (std::vector<std::string>{MediaPath(kCeilingModelFile), MediaPath(kFloorModelFile),
                                                     MediaPath(kWallModelFile)}));

    irr::scene::ISceneNode* ceiling = nodeList[0];
    EXPECT_EQ(nodes.ceilingNode, ceiling);
    EXPECT_EQ(nodes.ceilingPosition, vector3df(2, 28, 3));
    EXPECT_EQ(ceiling->getPosition(), vector3df(2, 28, 3));
    // Half a turn about X makes the ceiling plane face down into the room.
    EXPECT_EQ(ceiling->getRotation(), vector3df(180, 0, 0));
    // 40 / 100 and 80 / 100, the room's width and length over the plane model's size.
    EXPECT_EQ(ceiling->getScale(), vector3df(0.4f, 1, 0.8f));
    EXPECT_EQ(ceiling->getID(), 3);
    EXPECT_EQ(ColourOf(ceiling), 0xEEDDCCu);

    irr::scene::ISceneNode* floor = nodeList[1];
    EXPECT_EQ(nodes.floorNode, floor);
    EXPECT_EQ(floor->getPosition(), vector3df(2, 0, 3));
    EXPECT_EQ(floor->getRotation(), vector3df(0, 0, 0));
    // The floor gets no colour of its own; it has a fixed emissive colour and the room's
    // reflection instead.
    EXPECT_FALSE(ColourOf(floor).has_value());
    EXPECT_EQ(quvavr::NodeMaterials(floor)[0].EmissiveColor, irr::video::SColor(kFloorEmissive));
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(floor)[0].Reflection, 0.3f);
    // The build leaves the floor as the selection.
    EXPECT_EQ(services.selection, floor);

    // Placement by the wall table; the meshed walls keep their length in their record.
    const struct {
        // Each wall stands half an extent from the centre (2, 3): 3 - 40 = -37 and 3 + 40 = 43
        // along Z, 2 + 20 = 22 and 2 - 20 = -18 along X. The walls across Z are as long as the
        // room is wide, 40, and the side walls as long as the room, 80.
        vector3df position;
        float rotation;
        double length;  // 0: the model wall, without a record
    } walls[] = {{{2, 0, -37}, 180, 40}, {{2, 0, 43}, 0, 0}, {{22, 0, 3}, 90, 80}, {{-18, 0, 3}, 270, 80}};
    for (int i = 0; i < 4; ++i) {
        // The two planes come first in the list, so the walls start at index 2.
        irr::scene::ISceneNode* wall = nodeList[2 + i];
        SCOPED_TRACE(wall->getName());
        EXPECT_EQ(wall->getPosition(), walls[i].position);
        EXPECT_EQ(wall->getRotation(), vector3df(0, walls[i].rotation, 0));
        const int record = document.wallRecordList.IndexOfWallRecord(wall);
        if (walls[i].length == 0) {
            EXPECT_EQ(record, -1);
            // The model wall carries its size in its scale alone: 40 / 100 across and 28 / 30 up.
            EXPECT_EQ(wall->getScale(), vector3df(0.4f, 28.0f / 30.0f, 1));
        } else {
            // Stops here on -1, which the cast to size_t below would turn into a huge index.
            ASSERT_GE(record, 0);
            EXPECT_EQ(document.wallRecordList[static_cast<std::size_t>(record)].length, walls[i].length);
            EXPECT_EQ(document.wallRecordList[static_cast<std::size_t>(record)].height, 28.0);
        }
    }

    ASSERT_NE(nodes.mainLight, nullptr);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].node.get(), nodes.mainLight);
    EXPECT_EQ(lights[0].name, "主光源");
    // Centred in the room at half its height, 28 / 2 = 14; the radius is the same figure.
    EXPECT_EQ(nodes.mainLight->getPosition(), vector3df(2, 14, 3));
    EXPECT_FLOAT_EQ(lights[0].record.Radius, 14.0f);
    // Shadows must be off both in the record and in the engine's own light data.
    EXPECT_EQ(lights[0].record.CastShadows, 0);
    EXPECT_FALSE(nodes.mainLight->getLightData().CastShadows);

    ASSERT_NE(nodes.mainCamera, nullptr);
    ASSERT_NE(nodes.topCamera, nullptr);
    EXPECT_STREQ(nodes.mainCamera->getName(), "camra");
    // Stands 5 inside the front wall, 43 - 5 = 38, and looks level at eye height 15 through the
    // centre towards the back wall.
    EXPECT_EQ(nodes.mainCamera->getPosition(), vector3df(2, 15, 38));
    EXPECT_EQ(nodes.mainCamera->getTarget(), vector3df(2, 15, 3));
    EXPECT_FLOAT_EQ(nodes.mainCamera->getFOV(), irr::core::PI / 2.0f);
    EXPECT_EQ(Scene().getActiveCamera(), nodes.mainCamera);
    EXPECT_STREQ(nodes.topCamera->getName(), "topcamera");
    // High above the centre and looking straight down; the main camera is the one left active.
    EXPECT_EQ(nodes.topCamera->getPosition(), vector3df(2, 500, 3));
    EXPECT_EQ(nodes.topCamera->getTarget(), vector3df(2, 0, 3));
    for (irr::scene::ICameraSceneNode* camera : {nodes.mainCamera, nodes.topCamera}) {
        EXPECT_EQ(quvavr::GetNodeKind(camera), NodeKindCamera);
        EXPECT_EQ(camera->getID(), -1);
    }
}

TEST_F(RoomShell, MeshedWallsFaceTheRoomsCentre)
{
    const RoomParamsRecord room = SampleRoom();
    (void)BuildRoomShell(Context(), room, {});
    // The front wall is left out because here it is the loaded model, not a mesh made by the
    // builder.
    for (const char* name : {"后墙", "左墙", "右墙"}) {
        SCOPED_TRACE(name);
        irr::scene::ISceneNode* wall = FindListed(name);
        ASSERT_NE(wall, nullptr);
        // The absolute transformation is a stored matrix, refreshed by drawing or by this call,
        // and the test draws nothing.
        wall->updateAbsolutePosition();
        auto* meshNode = static_cast<irr::scene::IMeshSceneNode*>(wall);
        const irr::scene::IMeshBuffer& face = *meshNode->getMesh()->getMeshBuffer(0);
        // An empty buffer would have no first triangle to take the normal from.
        ASSERT_GT(face.getIndexCount(), 0u);
        // The normal comes from the triangle's winding, which decides the side that is seen; a
        // wall wound the wrong way would point out of the room.
        vector3df normal = WoundNormal(face, TrianglesOf(face).front());
        // Turns the direction only, without adding the wall's position.
        wall->getAbsoluteTransformation().rotateVect(normal);
        vector3df towardCentre = vector3df(room.centreX, 0, room.centreZ) - wall->getPosition();
        // With both vectors at unit length the product is the cosine of the angle between them;
        // above 0.99 means within about 8 degrees.
        EXPECT_GT(normal.normalize().dotProduct(towardCentre.normalize()), 0.99f);
    }
}

TEST_F(RoomShell, CeilingLampInTheSceneTextLeavesTheMainLightToIt)
{
    // In one name the lamp word follows another word, in the other it comes before a number, so it
    // must be found inside a longer name.
    for (const char* sceneText : {"name=客厅吊灯&file=a.3ds", "name=顶灯1&file=b.3ds"}) {
        SCOPED_TRACE(sceneText);
        const RoomShellNodes nodes = BuildRoomShell(Context(), SampleRoom(), {sceneText, 100.0f});
        EXPECT_EQ(nodes.mainLight, nullptr);
        // No light may be registered either, not just none returned. Both builds share this list,
        // so it must stay empty through the two.
        EXPECT_TRUE(lights.empty());
    }
}

TEST_F(RoomShell, QuarterTurnSwapsTheExtentsAndMeshesTheFrontWall)
{
    RoomParamsRecord room = SampleRoom();
    // The room now spans 80 along X and 40 along Z, so the walls stand at 3 - 20 = -17, 3 + 20 =
    // 23, 2 + 40 = 42 and 2 - 40 = -38, with their lengths swapped.
    room.rotation = 90.0f;
    (void)BuildRoomShell(Context(), room, {});
    // The wall model is not loaded at all: in a turned room the front wall is meshed like the
    // others and has a record.
    EXPECT_EQ(loadedPaths, (std::vector<std::string>{MediaPath(kCeilingModelFile), MediaPath(kFloorModelFile)}));
    const struct {
        const char* name;
        vector3df position;
        double length;
    } walls[] = {{"后墙", {2, 0, -17}, 80}, {"前墙", {2, 0, 23}, 80}, {"左墙", {42, 0, 3}, 40}, {"右墙", {-38, 0, 3}, 40}};
    for (const auto& w : walls) {
        SCOPED_TRACE(w.name);
        irr::scene::ISceneNode* wall = FindListed(w.name);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->getPosition(), w.position);
        const int record = document.wallRecordList.IndexOfWallRecord(wall);
        ASSERT_GE(record, 0);
        EXPECT_EQ(document.wallRecordList[static_cast<std::size_t>(record)].length, w.length);
    }
    EXPECT_EQ(nodeList[0]->getRotation(), vector3df(180, 90, 0));
}

TEST_F(RoomShell, PlaneTexturesAndTheirTiles)
{
    tests::support::TempFolder folder;
    RoomParamsRecord room = SampleRoom();
    room.ceilingTexture = WritePicture(folder.Path() / "top.png");
    room.floorTexture = WritePicture(folder.Path() / "floor.png");
    // 40 / 10 and 80 / 20 both give 4 repeats.
    room.textureTileWidth = 10.0f;
    room.textureTileLength = 20.0f;
    const RoomShellNodes textured = BuildRoomShell(Context(), room, {});
    for (irr::scene::ISceneNode* plane : {textured.ceilingNode, textured.floorNode}) {
        ASSERT_NE(plane, nullptr);
        // The sample room has a ceiling colour, but a texture takes its place.
        EXPECT_FALSE(ColourOf(plane).has_value());
        const quvavr::SMaterial& material = quvavr::NodeMaterials(plane)[0];
        EXPECT_NE(material.Texture1, nullptr);
        EXPECT_FLOAT_EQ(material.TextureScaleU, 4.0f);
        EXPECT_FLOAT_EQ(material.TextureScaleV, 4.0f);
    }

    // A tile size of 0 stretches the picture once.
    room.textureTileLength = 0.0f;
    const RoomShellNodes stretched = BuildRoomShell(Context(), room, {});
    // The tile width is still 10, yet U is 1 as well: one zero size is enough to drop the repeats
    // in both directions.
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(stretched.floorNode)[0].TextureScaleU, 1.0f);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(stretched.floorNode)[0].TextureScaleV, 1.0f);
}

TEST_F(RoomShell, MissingPlaneModelsLeaveTheRestOfTheRoom)
{
    // Fails only for paths containing "plane", which covers the ceiling and floor models; the wall
    // model still loads. It has to be in place before the build asks for its models.
    services.loadModel = [this](std::string_view path) -> irr::scene::ISceneNode* {
        return path.find("plane") == std::string_view::npos ? LoadMediaModel(path) : nullptr;
    };
    const RoomShellNodes nodes = BuildRoomShell(Context(), SampleRoom(), {});
    EXPECT_EQ(nodes.ceilingNode, nullptr);
    EXPECT_EQ(nodes.floorNode, nullptr);
    // The walls and cameras don't depend on the planes, so the list simply starts with the walls.
    EXPECT_EQ(ShellNodeNames(nodeList), (std::vector<std::string>{"后墙", "前墙", "左墙", "右墙"}));
    EXPECT_NE(nodes.mainCamera, nullptr);
}

// The common start for the wall tests. The full height equals the height, so the piece is a whole
// wall with no texture offset. Tile sizes keep their defaults, which the repeats of 40 / 6 and 28
// / 6 show to be 6 each way.
WallParams ModelWallParams()
{
    WallParams wall;
    wall.x = 5.0f;
    wall.z = 6.0f;
    wall.baseElevation = 1.0f;
    wall.length = 40.0f;
    wall.height = 28.0f;
    wall.fullHeight = 28.0f;
    wall.rotation = 30.0f;
    wall.colour = 0xFFFFFF;
    return wall;
}

class ModelWall : public WallScene {};

TEST_F(ModelWall, ScaledToTheWallWithItsTextureRepeats)
{
    irr::scene::ISceneNode* wall = BuildModelWall(Context(), ModelWallParams());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(ShellNodeNames(nodeList), (std::vector<std::string>{"墙面0"}));
    EXPECT_EQ(structureList, nodeList);
    EXPECT_EQ(wall->getID(), 3);
    EXPECT_EQ(quvavr::GetNodeKind(wall), NodeKindWall);
    EXPECT_EQ(wall->getScale(), vector3df(0.4f, 28.0f / 30.0f, 1));
    EXPECT_EQ(wall->getPosition(), vector3df(5, 1, 6));
    EXPECT_EQ(wall->getRotation(), vector3df(0, 30, 0));
    EXPECT_EQ(ColourOf(wall), 0xFFFFFFu);
    const quvavr::SMaterial& material = quvavr::NodeMaterials(wall)[0];
    EXPECT_FLOAT_EQ(material.TextureScaleU, 40.0f / 6.0f);
    EXPECT_FLOAT_EQ(material.TextureScaleV, 28.0f / 6.0f);
    // Unlike a meshed wall, a wall made from the model leaves no record to look up.
    EXPECT_EQ(document.wallRecordList.IndexOfWallRecord(wall), -1);
}

TEST_F(ModelWall, CutPiecesLoseTheirSkirtingOrCrownLine)
{
    document.globalSettingsText = "ththick=50";
    // 0 is a whole wall, 1 the piece above an opening, which has no skirting, and 2 the piece
    // below one, which has no crown line. The number in a name is the count of nodes listed before
    // it, so the crown line is 2 after a skirting but 1 without it.
    const struct {
        int boolwall;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"墙面0", "踢脚1", "顶角线2"}},
        {1, {"墙面0-bool1", "顶角线1"}},
        {2, {"墙面0-bool2", "踢脚1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boolwall);
        // Starts the numbering in the names at 0 again for each case.
        nodeList.clear();
        WallParams params = ModelWallParams();
        params.boolwall = c.boolwall;
        // Both lines are asked for in every case, so one that is missing is due to boolwall alone.
        params.skirtingFlag = 1;
        params.crownLineFlag = 1;
        irr::scene::ISceneNode* wall = BuildModelWall(Context(), params);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(ShellNodeNames(nodeList), c.names);
        // Skips the wall piece at index 0 and leaves just its line models.
        for (irr::scene::ISceneNode* line : std::vector(nodeList.begin() + 1, nodeList.end())) {
            SCOPED_TRACE(line->getName());
            EXPECT_EQ(line->getID(), -1);
            EXPECT_EQ(line->getRotation(), vector3df(0, 30, 0));
            if (quvavr::GetNodeKind(line) == NodeKindSkirting) {
                EXPECT_EQ(line->getScale(), vector3df(0.4f, 1, 1));
                EXPECT_EQ(line->getPosition(), vector3df(5, 1, 6));
                EXPECT_EQ(quvavr::NodeMaterials(line)[0].Reflection, 0.0f);
            } else {
                EXPECT_EQ(quvavr::GetNodeKind(line), NodeKindCrownLine);
                EXPECT_EQ(line->getScale(), vector3df(0.4f, 0.5f, 0.5f));
                // The wall's top is at 1 + 28 = 29 and the line sits 0.5 below it.
                EXPECT_EQ(line->getPosition(), vector3df(5, 28.5f, 6));
                // The crown line shares the wall's whole material, while the skirting has its own
                // without reflection.
                EXPECT_EQ(quvavr::NodeMaterials(line)[0], quvavr::NodeMaterials(wall)[0]);
            }
        }
    }
}

TEST_F(ModelWall, BandMakesThreePiecesOfTheModel)
{
    WallParams params = ModelWallParams();
    params.baseElevation = 0.0f;
    params.bandFlag = 1;
    // The band runs from 9 to 12, which leaves 0 to 9 below it and 12 to 28, 16 high, above it.
    params.bandBottom = 9.0f;
    params.bandHeight = 3.0f;
    irr::scene::ISceneNode* main = BuildModelWall(Context(), params);
    ASSERT_EQ(nodeList.size(), 3u);
    // The lowest piece stands for the whole wall as the returned node.
    EXPECT_EQ(main, nodeList[0]);
    EXPECT_EQ(ShellNodeNames(nodeList), (std::vector<std::string>{"墙面0", "墙面1", "墙面2"}));
    const struct {
        // The band repeats in squares of its own height 3: 40 / 3 along the wall and once up. The
        // pieces around it keep the tiles of 6.
        float bottom, height, scaleU, scaleV;
        std::uint32_t colour;
    } pieces[] = {{0, 9, 40.0f / 6, 9.0f / 6, 0xFFFFFF},
                  {9, 3, 40.0f / 3, 1, 0x7FFFFF},
                  {12, 16, 40.0f / 6, 16.0f / 6, 0xFFFFFF}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        irr::scene::ISceneNode* piece = nodeList[i];
        EXPECT_FLOAT_EQ(piece->getPosition().Y, pieces[i].bottom);
        EXPECT_FLOAT_EQ(piece->getScale().Y, pieces[i].height / 30.0f);
        EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleU, pieces[i].scaleU);
        EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleV, pieces[i].scaleV);
        EXPECT_EQ(ColourOf(piece), pieces[i].colour);
    }
}

TEST_F(ModelWall, TextureTransformRules)
{
    // A piece below a window carries its texture on from the full wall's top.
    WallParams below = ModelWallParams();
    below.boolwall = 2;
    below.height = 8.0f;
    irr::scene::ISceneNode* piece = BuildModelWall(Context(), below);
    ASSERT_NE(piece, nullptr);
    // The piece ends 28 - 8 = 20 below the full height, so its picture starts 20 / 6 tiles in and
    // lines up with the wall beside it.
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureOffsetV, 20.0f / 6.0f);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleV, 8.0f / 6.0f);

    // Tiles of 0 (the room shell's) stretch the picture once.
    WallParams once = ModelWallParams();
    once.tileWidth = 0.0f;
    once.tileHeight = 0.0f;
    piece = BuildModelWall(Context(), once);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleU, 1.0f);
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleV, 1.0f);

    // A scene restoring the previous scene's materials keeps the wall's own repeats.
    Context().matLightByLast = true;
    // With both flags set the 40 / 6 repeats are not written, and the scale stays at 1.
    Context().lastSceneKept = true;
    piece = BuildModelWall(Context(), ModelWallParams());
    // Cleared again so that the scale of 1 in the next case can come only from the scene mode.
    Context().lastSceneKept = false;
    Context().matLightByLast = false;
    EXPECT_FLOAT_EQ(quvavr::NodeMaterials(piece)[0].TextureScaleU, 1.0f);

    // Scene mode 4 without a wall texture: no transform, and the wall glows.
    document.sceneMode = 4;
    piece = BuildModelWall(Context(), ModelWallParams());
    const quvavr::SMaterial& material = quvavr::NodeMaterials(piece)[0];
    EXPECT_FLOAT_EQ(material.TextureScaleU, 1.0f);
    // Opaque grey, 100 in each channel.
    EXPECT_EQ(material.EmissiveColor, irr::video::SColor(0xFF646464));
}

TEST_F(ModelWall, PieceAboveAnOpeningOverTheBandTakesTheUpperTexture)
{
    tests::support::TempFolder folder;
    WallParams above = ModelWallParams();
    above.boolwall = 1;
    above.bandFlag = 1;
    above.bandBottom = 9.0f;
    // The piece spans 21 to 28, wholly above the band's bottom at 9, so despite the band flag it
    // stays one node instead of three.
    above.baseElevation = 21.0f;
    above.height = 7.0f;
    above.upperTexture = WritePicture(folder.Path() / "upper.png");
    irr::scene::ISceneNode* piece = BuildModelWall(Context(), above);
    ASSERT_EQ(nodeList.size(), 1u);
    // The upper texture replaces the white set in the common parameters.
    EXPECT_FALSE(ColourOf(piece).has_value());
    EXPECT_NE(quvavr::NodeMaterials(piece)[0].Texture1, nullptr);
}

TEST_F(ModelWall, MissingModelBuildsNothing)
{
    services.loadModel = [](std::string_view) -> irr::scene::ISceneNode* { return nullptr; };
    EXPECT_EQ(BuildModelWall(Context(), ModelWallParams()), nullptr);
    // A failed load must not leave an entry in the list, since later code would find a node that
    // was never built.
    EXPECT_TRUE(nodeList.empty());
}

}  // namespace
}  // namespace lib3d::test
