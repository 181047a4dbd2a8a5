// Single scene text records: the light record in its exact key order and number forms, read back
// by CreateLightFromRecord into the same light; the camera record; the node state record with
// the bool-wall name and side rules; and the inline-geometry test.
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "tests/support/ControllerScene.h"

#include <optional>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

// Fixture over ControllerScene whose helpers fill the controller's session document, because the
// record builders read list positions, walls and cameras from that document and not from the node
// alone.
class SceneTextRecordsTest : public ControllerScene {
protected:
    // Adds the box to nodeList as well as to the scene. Its zero-based place in that list is what
    // a light record writes as "parent", so the order of calls decides the expected index. Plain
    // AddBox leaves a node unlisted.
    quvavr::MeshNode* AddListedBox(const char* name = "\\models\\吊灯.3ds")
    {
        quvavr::MeshNode* node = AddBox();
        node->setName(name);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // Registers a white light of radius 33 in the document's light list and returns the list's own
    // entry, so edits to its record are what BuildLightRecord sees. A null parent gives a free
    // light.
    SceneLight& AddLight(irr::scene::ISceneNode* parent, irr::core::vector3df position)
    {
        irr::scene::ILightSceneNode* node = AddLightNode(Scene(), controller.session.document.lights, parent, position,
                                                         irr::video::SColorf(1, 1, 1, 1), 33.0f, "");
        return *FindSceneLight(controller.session.document.lights, node);
    }

    // Asks the engine for the identity at run time, so expected strings need no fixed node
    // numbers.
    std::string Id(irr::scene::ISceneNode* node) const
    {
        return std::to_string(SceneNodeIdentity(controller.Engine(), node));
    }
};

// Compares the whole string, so a moved key or a changed number of decimals fails. Keys the test
// never sets, such as Theta, Phi and off, pin the values a new light starts with.
TEST_F(SceneTextRecordsTest, LightRecordWritesEveryKeyInOrder)
{
    // Takes index 0, so the lamp becomes parent=1 and a builder that always wrote 0 would be
    // caught.
    AddListedBox("\\models\\沙发.3ds");
    quvavr::MeshNode* lamp = AddListedBox();
    // Record positions swap and scale the scene axes: xpos is x * -5, ypos is z * 5 and zpos is
    // the height y * 100. Here 2.5, 28 and -1 become -12.50, 2800.00 and -5.00, in the order x, z,
    // y.
    SceneLight& light = AddLight(lamp, {2.5f, 28.0f, -1.0f});
    quvavr::SetNodeText(light.node.get(), "Qv2dName", "吊灯1");
    light.record.Type = 2;
    light.record.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    light.record.OutSide = 1;
    EXPECT_EQ(BuildLightRecord(controller.session.document, controller.Engine(), light),
              "name=light&parent=1&NodeID=" + Id(lamp) +
                  "&qv2dname=吊灯1&type=2&color=-1&SpecularColor=-16777216&AmbientColor=-8421505&Radius=33.00"
                  "&Theta=0.50&Phi=1.50&xpos=-12.50&ypos=-5.00&zpos=2800.00&xd=0.00&yd=-1.00&zd=0.00&off=0"
                  "&OutSide=1&CastShadows=1");
}

TEST_F(SceneTextRecordsTest, LightRecordNamesItsNodeOnlyWhenItHangsOnOne)
{
    quvavr::MeshNode* listed = AddListedBox();
    quvavr::MeshNode* unlisted = AddBox();  // a node the library does not list (a figure, a helper)
    struct Case {
        const char* what;
        irr::scene::ISceneNode* parent;
        std::string parentIndex;
        std::string nodeId;
    };
    // "parent" and "NodeID" are independent: the index needs an entry in nodeList, while the
    // identity needs only a parent node. The unlisted box therefore has an empty index but a real
    // identity.
    const Case cases[] = {
        {"listed", listed, "0", Id(listed)},
        {"unlisted", unlisted, "", Id(unlisted)},
        {"free", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string record =
            BuildLightRecord(controller.session.document, controller.Engine(), AddLight(c.parent, {0, 1, 0}));
        EXPECT_EQ(GetRecordValue("parent", record), c.parentIndex);
        EXPECT_EQ(GetRecordValue("NodeID", record), c.nodeId);
        EXPECT_EQ(GetRecordValue("qv2dname", record), "");
        EXPECT_TRUE(record.starts_with("name=light&")) << record;
    }
}

TEST_F(SceneTextRecordsTest, LightColoursAreSignedArgbWithChannelsCutToABytes)
{
    // Each channel is scaled by 255, cut to a whole byte and packed as alpha, red, green, blue;
    // the 32 bits are then printed as a signed number. Opaque black is 0xFF000000, hence
    // -16777216, while an alpha of 0.5 leaves the top bit clear and the number positive.
    const struct {
        irr::video::SColorf colour;
        const char* text;
    } cases[] = {
        {{1, 1, 1, 1}, "-1"},                    // opaque white: all bits set
        {{0, 0, 0, 1}, "-16777216"},             // opaque black
        {{0, 0, 0, 0}, "0"},
        {{0.5f, 0.5f, 0.5f, 1}, "-8421505"},     // 127.5 cut to 127
        {{1.5f, -0.2f, 0.5f, 1}, "-65409"},      // 0xFFFF007F: over-bright red stays in its byte
        {{0.2f, 0.4f, 0.6f, 0.5f}, "2134075033"},  // 0x7F336699
    };
    SceneLight& light = AddLight(nullptr, {0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        light.record.DiffuseColor = c.colour;
        EXPECT_EQ(GetRecordValue("color", BuildLightRecord(controller.session.document, controller.Engine(), light)), c.text);
    }
}

// The chosen numbers survive the record's two decimals: the position 1.2, 25.5, -3.4 is written as
// -6.00, -17.00 and 2550.00. Finer values would come back rounded and fail the close comparisons
// below.
TEST_F(SceneTextRecordsTest, LightRecordReadsBackIntoTheSameLight)
{
    quvavr::MeshNode* lamp = AddListedBox();
    SceneLight& light = AddLight(lamp, {1.2f, 25.5f, -3.4f});
    quvavr::SetNodeText(light.node.get(), "Qv2dName", "吊灯1");
    SLight& data = light.record;
    data.Type = 2;
    // Built from 8-bit channels because the record keeps one byte per channel. A float such as 0.5
    // would be cut to 127 and not return as the same value.
    data.DiffuseColor = irr::video::SColorf(irr::video::SColor(255, 200, 100, 50));
    data.SpecularColor = irr::video::SColorf(irr::video::SColor(128, 10, 20, 30));
    data.AmbientColor = irr::video::SColorf(irr::video::SColor(255, 1, 2, 3));
    data.Radius = 42.5f;
    data.Theta = 0.35f;
    data.Phi = 1.25f;
    data.Direction = {0.6f, -0.8f, 0.0f};
    // Off and CastShadows are set opposite to what a new light has, off=0 and CastShadows=1, so a
    // reader that skipped these keys would not pass by luck.
    data.Off = 1;
    data.OutSide = 1;
    data.CastShadows = 0;
    RefreshSceneLight(light);
    const std::string record = BuildLightRecord(controller.session.document, controller.Engine(), light);

    // A separate list keeps the copy out of the document's lights and lets the size check prove
    // that exactly one entry was added.
    SceneLightList copies;
    // The parent is handed in by the caller, and the position read from the record is relative to
    // it.
    irr::scene::ILightSceneNode* node = CreateLightFromRecord(Scene(), copies, record, lamp);
    ASSERT_NE(node, nullptr);
    // Must stop the test on failure, since the next line takes a reference to the first entry.
    ASSERT_EQ(copies.size(), 1u);
    const SLight& read = copies[0].record;
    EXPECT_EQ(node->getParent(), lamp);
    EXPECT_TRUE(node->getPosition().equals({1.2f, 25.5f, -3.4f}, 1e-4f));
    EXPECT_EQ(read.DiffuseColor.toSColor(), data.DiffuseColor.toSColor());
    EXPECT_EQ(read.SpecularColor.toSColor(), data.SpecularColor.toSColor());
    EXPECT_EQ(read.AmbientColor.toSColor(), data.AmbientColor.toSColor());
    EXPECT_FLOAT_EQ(read.Radius, 42.5f);
    EXPECT_FLOAT_EQ(read.Theta, 0.35f);
    EXPECT_FLOAT_EQ(read.Phi, 1.25f);
    EXPECT_TRUE(read.Direction.equals(data.Direction, 1e-6f));
    EXPECT_EQ(read.Type, 2);
    EXPECT_EQ(read.Off, 1);
    EXPECT_EQ(read.OutSide, 1);
    EXPECT_EQ(read.CastShadows, 0);
    EXPECT_EQ(quvavr::GetNodeText(node, "Qv2dName"), "吊灯1");
    // Written again, the light read back gives the very same record: nothing drifts per trip.
    EXPECT_EQ(BuildLightRecord(controller.session.document, controller.Engine(), copies[0]), record);
}

TEST_F(SceneTextRecordsTest, CameraRecordTellsTypeAndActivity)
{
    // The last argument makes this the active camera, which the record reports as active=1.
    // Position and target both use the axis change of the light record: the target -1, 12, 4 is
    // written as 5.00, 20.00, 1200.00.
    irr::scene::ICameraSceneNode* main = Scene().addCameraSceneNode(nullptr, {2, 16, -3}, {-1, 12, 4}, -1, true);
    main->setName("主相机");
    main->setFOV(1.25f);
    // "&" separates the keys of a record, so the one inside this text has to come out as a comma;
    // otherwise Height would read as a key of its own. The second camera gets no Info text, and
    // its record has no info key at all.
    quvavr::SetNodeText(main, "Info", "Width=800&Height=600");
    irr::scene::ICameraSceneNode* top = Scene().addCameraSceneNode(nullptr, {1, 50, 2}, {1, 0, 2}, -1, false);
    top->setName("顶视");
    top->setFOV(0.5f);
    // The type comes from this document pointer, not from the camera's name or direction: the
    // camera it points to is written as type=1, the other as type=0.
    controller.session.document.topCamera = top;
    EXPECT_EQ(BuildCameraRecord(controller.session.document, *main),
              "name=camera&type=0&active=1&camname=主相机&fov=1.25&xpos=-10.00&ypos=-15.00&zpos=1600.00"
              "&xpost=5.00&ypost=20.00&zpost=1200.00&info=Width=800,Height=600");
    EXPECT_EQ(BuildCameraRecord(controller.session.document, *top),
              "name=camera&type=1&active=0&camname=顶视&fov=0.50&xpos=-5.00&ypos=10.00&zpos=5000.00"
              "&xpost=-5.00&ypost=10.00&zpost=0.00");
}

// The optional keys depend on different things: boolname needs kind 3 and "-bool" somewhere after
// the first character of the name, while side appears for walls that have a geometry record.
TEST_F(SceneTextRecordsTest, NodeStateRecordKeepsBoolNameAndSideOfWallsOnly)
{
    struct Case {
        const char* name;
        int kind;
        const char* planName;
        std::optional<int> side;  // a wall geometry record with that side
        std::string keys;         // between NodeID and smaterial
    };
    const Case cases[] = {
        {"\\models\\柜.3ds", 0, "柜1", std::nullopt, "&qv2dname=柜1"},
        {"\\models\\柜.3ds", 0, "", std::nullopt, "&qv2dname="},  // always present
        {"墙面5-bool2", 3, "墙A", 2, "&qv2dname=墙A&boolname=墙面5-bool2&side=2"},
        {"墙面5", 3, "墙A", 1, "&qv2dname=墙A&side=1"},
        {"-bool1", 3, "墙A", std::nullopt, "&qv2dname=墙A"},  // "-bool" must follow the first character
        {"柜-bool1", 0, "柜1", std::nullopt, "&qv2dname=柜1"},  // only walls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quvavr::MeshNode* node = AddListedBox(c.name);
        quvavr::SetNodeKind(node, c.kind);
        quvavr::SetNodeText(node, "Qv2dName", c.planName);
        // Without a value no wall record is created, which is how the "-bool1" case shows that
        // kind 3 alone does not produce a side key.
        if (c.side)
            controller.session.document.wallRecordList.AddWallRecord(node)->side = *c.side;
        // The material part is taken from NodeMaterialSummary itself, so this checks only that it
        // comes last under smaterial, not what it says.
        EXPECT_EQ(BuildBoolWallRecord(controller.session.document, controller.Engine(), *node),
                  "NodeID=" + Id(node) + c.keys + "&smaterial=" + NodeMaterialSummary(node));
    }
}

// Checks the order of the rules too. An ID of 3 overrules membership of structureList, and a
// standard piece's name overrules a kind that would otherwise count as built.
TEST_F(SceneTextRecordsTest, BuiltMeshNodesByIdStructureKindAndName)
{
    quvavr::MeshNode* structure = AddBox();
    controller.session.document.structureList.push_back(structure);
    EXPECT_TRUE(IsBuiltMeshNode(controller.session.document, *structure));
    // The node stays in structureList, so the changed answer can come only from the ID.
    structure->setID(3);  // a surface of a standard model
    EXPECT_FALSE(IsBuiltMeshNode(controller.session.document, *structure));

    struct Case {
        const char* name;
        int kind;
        bool built;
    };
    // None of these nodes is in structureList, so kind and name decide. Kinds 3, 5, 6, 7 and 11
    // count as built unless the name is a standard piece; the last five rows have kind 0 and
    // qualify by name alone, each with a number after the known part.
    const Case cases[] = {
        {"沙发.3ds", 0, false},
        {"墙1", 3, true},
        {"踢脚1", 5, true},
        {"x", 6, true},
        {"x", 7, true},
        {"x", 8, false},
        {"x", 10, false},
        {"灯带1", 11, true},
        {"C:\\Media\\WALLSIDE.3DS", 7, false},  // the standard pieces, by their name in any case
        {"c:\\media\\wallbt.3ds", 3, false},
        {"c:\\media\\TJLine.3ds", 5, false},
        {"c:\\media\\thline.3ds", 6, false},
        {"多义线#1", 0, true},
        {"环绕吊顶1", 0, true},
        {"窗-门槛2", 0, true},
        {"收边条3", 0, true},
        {"WallTop7", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quvavr::MeshNode* node = AddBox();
        node->setName(c.name);
        quvavr::SetNodeKind(node, c.kind);
        EXPECT_EQ(IsBuiltMeshNode(controller.session.document, *node), c.built);
    }
}

// Only "/" counts as a separator, and text without one gives an empty result, not the whole text.
// A caller passing a bare file name or a backslash path must expect nothing back.
TEST(TextAfterLastSlashTest, TakesThePartAfterTheLastSlash)
{
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"http://host/maps/木纹.jpg", "木纹.jpg"},
        {"C:\\maps\\木纹.jpg", ""},  // no "/" at all
        {"maps/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAfterLastSlash(c.text), c.after) << c.text;
}

}  // namespace
}  // namespace lib3d::test
