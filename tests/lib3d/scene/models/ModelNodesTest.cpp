// Model files become listed nodes at their place and size, with the kind their file name
// gives; lamps carry their light at the place the lamp table gives, inside the scaled node.
#include "ModelScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"
#include "tests/support/TempProgramFolder.h"

#include <stdexcept>

namespace {

using namespace lib3d;
using irr::core::vector3df;
using irr::video::SColorf;

// EXPECT_FLOAT_EQ allows a few float steps, which is enough for preset bytes divided by 255, such
// as 51 / 255 against 0.2.
void ExpectColour(const SColorf& actual, const SColorf& expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(ModelNodeKinds, FileNamesGiveKinds)
{
    const struct {
        const char* path;
        int kind;
        // WallModelNodeKind ignores case, so THLINE.3ds is a crown line here though a plain model
        // above. It knows walls but gives doors, windows and the walltop, wallbt and wallside
        // pieces the plain model kind.
        int wallKind;
    } cases[] = {
        {"\\objects\\推拉门.3ds", NodeKindOpening, NodeKindModel},
        {"门.3ds", NodeKindOpening, NodeKindModel},
        {"\\objects\\门套门.3ds", NodeKindModel, NodeKindModel},  // its first "门" does not end it
        {"门窗.3ds", NodeKindModel, NodeKindModel},  // a "门" decides before any "窗"
        {"\\objects\\平开窗.c3d", NodeKindOpening, NodeKindModel},
        {"飘窗台.3ds", NodeKindModel, NodeKindModel},
        {"\\media\\walltop.3ds", NodeKindOpeningFace, NodeKindModel},
        {"\\media\\wallbt.3ds", NodeKindOpeningFace, NodeKindModel},
        {"\\media\\wallside.3ds", NodeKindOpeningFace, NodeKindModel},
        {"\\media\\tjline.3ds", NodeKindSkirting, NodeKindSkirting},
        {"\\media\\thline.3ds", NodeKindCrownLine, NodeKindCrownLine},
        {"\\media\\WALLTOP.3DS", NodeKindModel, NodeKindModel},
        {"\\media\\wall.3ds", NodeKindModel, NodeKindWall},
        {"\\Media\\Wall0.3DS", NodeKindModel, NodeKindWall},
        {"\\media\\THLINE.3ds", NodeKindModel, NodeKindCrownLine},
        {"\\objects\\沙发.3ds", NodeKindModel, NodeKindModel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ModelNodeKind(c.path), c.kind);
        EXPECT_EQ(WallModelNodeKind(c.path), c.wallKind);
    }
}

TEST(LampLights, LampTablePlacesLightsInTheScaledNode)
{
    // Cut to five decimals on purpose of matching: the spot angle 1.570795 is half of 3.14159, and
    // a full-precision pi would lie too many float steps away for EXPECT_FLOAT_EQ.
    const float pi = 3.14159f;
    const std::vector<LightPreset> presets = {{"射灯", 0, 255, 0, 500.0f}, {"筒灯", 255, 0, 51, 800.0f}};
    // Light places are in the lamp node's own units, so the wanted offset is divided by scaleY,
    // which the node's scale later undoes. A ceiling lamp hangs its light 10 below: -10 / 0.5 =
    // -20. A floor lamp puts it at its height: 15 / 0.5 = 30. A name that holds both words is
    // treated as a ceiling lamp.
    const struct {
        const char* name;
        float height;
        float scaleY;
        bool withPresets;
        vector3df position;
        float radius;
        // The field is optional in the result; phi is compared only when a type is expected.
        int type;  // -1: left as made
        float phi;
        bool main;
        bool glowing;
        SColorf colour;
    } cases[] = {
        {"客厅吸顶灯", 5, 0.5f, false, {0, -20, 0}, 10, -1, 0, true, false, MainLightColour},
        {"吸顶灯落地灯", 5, 1, false, {0, -10, 0}, 10, -1, 0, true, false, MainLightColour},
        {"落地灯", 15, 1, false, {0, 15, 0}, 5, -1, 0, true, false, MainLightColour},
        {"落地灯", 15, 0.5f, false, {0, 30, 0}, 5, -1, 0, true, false, MainLightColour},
        {"水晶吊灯", 8, 2, false, {0, -6, 0}, 12, -1, 0, true, false, MainLightColour},
        {"槽灯", 1, 1, false, {0, 0, 0}, 3, -1, 0, false, true, MainLightColour},
        {"书房台灯", 6, 0.5f, false, {0, 12, 0}, 6, 2, 0.75f * pi, false, false, MainLightColour},
        {"筒灯", 1, 1, false, {0, 0, 0}, 15, 2, 1.570795f, false, false, MainLightColour},
        {"嵌入筒灯", 1, 1, true, {0, 0, 0}, 8, 2, 1.570795f, false, false,
         SColorf(1.0f, 0.0f, 0.2f, MainLightColour.a)},
    };
    const std::span<const LightPreset> none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With presets, the entry whose name occurs in the lamp's name decides: "嵌入筒灯" passes over
        // the first preset and takes the second, with radius 800 / 100 = 8 instead of 15 and
        // colour 255, 0, 51 as 1, 0, 0.2. Alpha still comes from MainLightColour.
        const std::span<const LightPreset> given = c.withPresets ? std::span<const LightPreset>(presets) : none;
        const auto lamp = LampLightFor(c.name, c.height, c.scaleY, given);
        ASSERT_TRUE(lamp);
        EXPECT_TRUE(lamp->position.equals(c.position));
        EXPECT_FLOAT_EQ(lamp->radius, c.radius);
        EXPECT_EQ(lamp->type.has_value(), c.type >= 0);
        if (c.type >= 0) {
            EXPECT_EQ(*lamp->type, c.type);
            EXPECT_FLOAT_EQ(lamp->phi, c.phi);
        }
        EXPECT_EQ(lamp->mainLight, c.main);
        EXPECT_EQ(lamp->glowingMaterial, c.glowing);
        ExpectColour(lamp->colour, c.colour);
    }
    // Being a lamp by name is not enough: a wall lamp has no row in the lamp table, and the
    // presets do not add one.
    EXPECT_FALSE(LampLightFor("壁灯", 1, 1, presets));
    EXPECT_FALSE(LampLightFor("沙发", 1, 1, presets));
}

TEST(NodeList, GrowsToTwiceItsCountPlusOne)
{
    std::vector<irr::scene::ISceneNode*> list;
    std::vector<std::size_t> capacities;
    // A full list of n entries grows to 2n + 1: 0 gives 1, 1 gives 3 and 3 gives 7, where the last
    // four entries fit. The pointers are only stored, so null will do here.
    for (int i = 0; i < 7; ++i) {
        AddToNodeList(list, nullptr);
        capacities.push_back(list.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 3, 3, 7, 7, 7, 7}));
}

class ModelNodesTest : public test::ModelScene {};

TEST_F(ModelNodesTest, ModelIsPlacedSizedAndListed)
{
    SceneBuild& target = Target();
    // Place and size are given with the height last, while the engine's y points up, so y and z
    // swap: place 1, 2, 3 becomes (1, 3, 2) and size 4, 5, 6 becomes (4, 6, 5). The loaded box is
    // one unit in each direction, so the scale equals the size.
    irr::scene::ISceneNode* node = AddModelNode(target, "\\objects\\沙发.3ds", 1, 2, 3, 4, 5, 6, 30);
    ASSERT_TRUE(node);
    EXPECT_EQ(loaded, (std::vector<std::string>{"\\objects\\沙发.3ds"}));
    EXPECT_EQ(node->getPosition(), vector3df(1, 3, 2));
    EXPECT_EQ(node->getRotation(), vector3df(0, 30, 0));
    EXPECT_EQ(node->getScale(), vector3df(4, 6, 5));
    EXPECT_EQ(quvavr::GetNodeKind(node), NodeKindModel);
    EXPECT_EQ(nodeList, (std::vector<irr::scene::ISceneNode*>{node}));
    EXPECT_TRUE(lights.empty());
    EXPECT_TRUE(quvavr::NodeMaterials(node)[0].CastShadow);

    irr::scene::ISceneNode* door = AddModelNode(target, "\\objects\\推拉门.3ds", 0, 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(quvavr::GetNodeKind(door), NodeKindOpening);

    // A failed load gives null and must not add an entry, so the list stays at the sofa and the
    // door.
    failLoading = true;
    EXPECT_EQ(AddModelNode(target, "\\objects\\missing.3ds", 0, 0, 0, 1, 1, 1, 0), nullptr);
    EXPECT_EQ(nodeList.size(), 2u);
}

TEST_F(ModelNodesTest, CeilingLampLightHangsBelowItsOriginAndBecomesTheMainLight)
{
    SceneBuild& target = Target();
    // Half a unit high: the unit box gets y scale 0.5.
    irr::scene::ISceneNode* lamp = AddModelNode(target, "\\objects\\客厅吸顶灯.3ds", 0, 0, 25, 1, 1, 0.5f, 0);
    ASSERT_TRUE(lamp);
    const SceneLight* light = LightOf(lamp);
    ASSERT_TRUE(light);
    // The light should hang 10 below the lamp, and the scale of 0.5 makes that -10 / 0.5 = -20 in
    // the node's units.
    EXPECT_EQ(light->node->getPosition(), vector3df(0, -20, 0));
    // The parent goes first, because a node's absolute place is worked out from the one its parent
    // has stored.
    lamp->updateAbsolutePosition();
    light->node->updateAbsolutePosition();
    // The lamp is at height 25, so the light ends at 25 + 0.5 * -20 = 15.
    EXPECT_FLOAT_EQ(light->node->getAbsolutePosition().Y, 15.0f);
    EXPECT_FLOAT_EQ(light->record.Radius, 10.0f);
    EXPECT_EQ(light->name, "客厅吸顶灯");
    EXPECT_EQ(mainLight, light->node.get());
    EXPECT_FALSE(quvavr::NodeMaterials(lamp)[0].CastShadow);

    irr::scene::ISceneNode* second = AddModelNode(target, "\\objects\\吊灯.3ds", 0, 0, 25, 1, 1, 1, 0);
    ASSERT_TRUE(LightOf(second));
    // The newest lamp of a main-light kind takes over as main light; the first lamp keeps its own
    // light in the list.
    EXPECT_EQ(mainLight, LightOf(second)->node.get());
    EXPECT_EQ(lights.size(), 2u);
}

TEST_F(ModelNodesTest, LampMaterialsGlowingBrightlyLightThemselves)
{
    SceneBuild& target = Target();
    irr::scene::ISceneNode* trough = AddModelNode(target, "\\objects\\槽灯.3ds", 0, 0, 0, 1, 1, 1, 0);
    ASSERT_TRUE(trough);
    const quvavr::SMaterial& material = quvavr::NodeMaterials(trough)[0];
    // Each channel is 0xC8, or 200, bright enough for the material to count as lighting itself.
    EXPECT_EQ(material.EmissiveColor, irr::video::SColor(0xFFC8C8C8));
    EXPECT_TRUE(material.SelfIllumination);
    EXPECT_FALSE(material.CastShadow);
    EXPECT_FLOAT_EQ(LightOf(trough)->record.Radius, 3.0f);
    // A trough light is listed but does not become the main light.
    EXPECT_EQ(mainLight, nullptr);

    // A lamp without a light of its own keeps dim materials unlit.
    irr::scene::ISceneNode* wallLamp = AddModelNode(target, "\\objects\\壁灯.3ds", 0, 0, 0, 1, 1, 1, 0);
    EXPECT_FALSE(LightOf(wallLamp));
    EXPECT_FALSE(quvavr::NodeMaterials(wallLamp)[0].SelfIllumination);
    // Shadows are switched off for a lamp even when it has no light of its own.
    EXPECT_FALSE(quvavr::NodeMaterials(wallLamp)[0].CastShadow);
}

TEST_F(ModelNodesTest, DownlightIsASpotWithThePresetColour)
{
    // Filled before the first call of Target(), which hands the presets to the build context.
    presets = {{"筒灯", 255, 0, 0, 600.0f}};
    SceneBuild& target = Target();
    irr::scene::ISceneNode* node = AddModelNode(target, "\\media\\筒灯.3ds", 0, 0, 0, 1.5f, 1.5f, 1, 0);
    const SceneLight* light = LightOf(node);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->record.Type, 2);
    EXPECT_FLOAT_EQ(light->record.Phi, 1.570795f);
    // The preset's 600 gives 600 / 100 = 6, in place of the 15 a downlight has without a preset.
    EXPECT_FLOAT_EQ(light->record.Radius, 6.0f);
    ExpectColour(light->record.DiffuseColor, SColorf(1, 0, 0, MainLightColour.a));
    // The record's type 2 is its own numbering and is translated for the engine, where Irrlicht's
    // ELT_SPOT has the value 1.
    EXPECT_EQ(light->node->getLightData().Type, irr::video::ELT_SPOT);
}

TEST_F(ModelNodesTest, OutlinesFollowTheModesAndSkipDoorLeavesAndWallPieces)
{
    SceneBuild& target = Target();
    WireOutlineStore& store = document.outlines;
    // Adds a new node on each call and asks whether its mesh got an outline, so the same path can
    // be tried before and after the mode changes.
    auto outlined = [&](const char* path) {
        irr::scene::ISceneNode* node = AddModelNode(target, path, 0, 0, 0, 1, 1, 1, 0);
        return store.HasMeshOutline(quvavr::AsMeshNode(node)->getMesh());
    };
    EXPECT_FALSE(outlined("\\objects\\沙发.3ds"));  // outlines off
    target.document.wireState = 1;
    EXPECT_TRUE(outlined("\\objects\\沙发.3ds"));
    // A door leaf gets no outline although outlines are on, and neither does a wall piece.
    EXPECT_FALSE(outlined("\\objects\\平开门.3ds"));
    EXPECT_FALSE(outlined("\\media\\walltop.3ds"));
    // An outline already registered under the path is the model's.
    store.RegisterOutline("\\objects\\椅子.3ds", {{0, 0, 0}, {1, 0, 0}});
    // Since the path already has its outline, none is made for the mesh itself.
    EXPECT_FALSE(outlined("\\objects\\椅子.3ds"));
}

TEST_F(ModelNodesTest, ZUpMeshesAreTurnedOntoTheEngineAxes)
{
    SceneBuild& target = Target();
    // This has to follow Target(), whose first call installs the default loader and would
    // overwrite this one.
    services.loadModel = [this](std::string_view) -> irr::scene::ISceneNode* {
        auto frame = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
        quvavr::IrrPtr<quvavr::SystemMesh> mesh = quvavr::CreateSystemMesh(frame.get());
        mesh->meshType = quvavr::MeshTypeZUp;
        return quvavr::AddMeshNode(Scene(), mesh.get());
    };
    irr::scene::ISceneNode* node = AddModelNode(target, "\\objects\\z.3ds", 0, 0, 0, 1, 1, 1, 45);
    ASSERT_TRUE(node);
    // The mesh is marked as z-up, so -90 about x stands it upright, while the given turn of 45
    // stays on y.
    EXPECT_EQ(node->getRotation(), vector3df(-90, 45, 0));
}

TEST_F(ModelNodesTest, WallModelsNeedAWidthAndAnExistingFile)
{
    tests::support::TempProgramFolder folder;
    folder.WriteBytes("\\media\\wall.3ds", "model");
    // Differs in case from the file just written, so the existence check has to find it regardless
    // of case.
    const std::string path = folder.Path().string() + "\\Media\\WALL.3DS";
    SceneBuild& target = Target();

    // The file exists here, so the width of 0 is what refuses the model; the next call has a width
    // but no file.
    EXPECT_FALSE(AddWallModelNode(target, path, 0, 0, 0, 0, 1, 1, 0));
    EXPECT_FALSE(AddWallModelNode(target, folder.Path().string() + "\\media\\none.3ds", 0, 0, 0, 1, 1, 1, 0));
    // Both checks come before loading, so the loader was never called.
    EXPECT_TRUE(loaded.empty());

    ASSERT_TRUE(AddWallModelNode(target, path, 1, 2, 3, 4, 5, 6, 90));
    ASSERT_EQ(nodeList.size(), 1u);
    // The path is loaded as given; the file layer finds the names that differ in case.
    EXPECT_EQ(loaded.back(), path);
    irr::scene::ISceneNode* wall = nodeList[0];
    EXPECT_EQ(quvavr::GetNodeKind(wall), NodeKindWall);
    EXPECT_EQ(wall->getPosition(), vector3df(1, 3, 2));
    EXPECT_EQ(wall->getScale(), vector3df(4, 6, 5));
    EXPECT_EQ(wall->getRotation(), vector3df(0, 90, 0));

    // The file still exists, so both builders get as far as the loader; its exception must not
    // escape but turn into a plain failure, with nothing added to the list.
    services.loadModel = [](std::string_view) -> irr::scene::ISceneNode* {
        throw std::runtime_error("unreadable");
    };
    EXPECT_FALSE(AddWallModelNode(target, path, 0, 0, 0, 1, 1, 1, 0));
    EXPECT_EQ(AddPartModelNode(target, path, {1, 1, 1}, {}, {}), nullptr);
    EXPECT_EQ(nodeList.size(), 1u);
}

TEST_F(ModelNodesTest, PartModelTakesSizePositionAndRotationAsGiven)
{
    tests::support::TempProgramFolder folder;
    folder.WriteBytes("\\parts\\door.c3d", "model");
    SceneBuild& target = Target();
    // Unlike AddModelNode, nothing is swapped: size and position are already in x, y, z order, and
    // the rotation has all three angles.
    irr::scene::ISceneNode* part =
        AddPartModelNode(target, folder.Path().string() + "\\Parts\\Door.C3D", {2, 3, 4}, {5, 6, 7}, {10, 20, 30});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getScale(), vector3df(2, 3, 4));
    EXPECT_EQ(part->getPosition(), vector3df(5, 6, 7));
    EXPECT_EQ(part->getRotation(), vector3df(10, 20, 30));
    EXPECT_EQ(nodeList, (std::vector<irr::scene::ISceneNode*>{part}));
    EXPECT_EQ(AddPartModelNode(target, folder.Path().string() + "\\parts\\none.c3d", {1, 1, 1}, {}, {}), nullptr);
}

// A saved scene's side folder "Room" beside a twin "room": the models come from the folder the
// path names, never from the twin its lowered path would name.
TEST_F(ModelNodesTest, ModelsLoadFromThePathAsGivenBesideATwinFolder)
{
    tests::support::TempProgramFolder folder;
    // Where the file system ignores case, both writes reach the same folder and the test still
    // holds, because it compares only the path handed to the loader, not the file's content.
    folder.WriteBytes("\\Room\\chair.c3d", "own");
    folder.WriteBytes("\\room\\chair.c3d", "twin");
    const std::string path = folder.Path().string() + "\\Room\\chair.c3d";
    SceneBuild& target = Target();

    ASSERT_TRUE(AddWallModelNode(target, path, 0, 0, 0, 1, 1, 1, 0));
    // An exact comparison: a path lowered on the way would end in "\room\chair.c3d" and fail.
    EXPECT_EQ(loaded.back(), path);
    ASSERT_TRUE(AddPartModelNode(target, path, {1, 1, 1}, {}, {}));
    EXPECT_EQ(loaded.back(), path);
}

}  // namespace
