// Every light is made through AddLightNode, once per parent; light record texts set exactly the
// fields whose keys they carry (and the few they always set), in the record's colour encoding.
#include "ModelScene.h"
#include "lib3d/scene/models/LightNodes.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;
using irr::video::SColorf;

// Compares channel by channel with a tolerance of 1e-6, because channels made by dividing bytes by
// 255 or by scaling another colour need not match the expected floats bit for bit.
void ExpectLightColour(const SColorf& actual, const SColorf& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

TEST(LightRecordColours, DecimalArgbOfWhichTheLow32BitsCount)
{
    // The number is read as ARGB, with alpha in the top byte. 16777215 is 0x00FFFFFF, so it gives
    // white with alpha 0, while -1 and 4294967295 share the low 32 bits 0xFFFFFFFF and give the
    // same opaque white. Hexadecimal text is accepted too: 0x80FF0000 has alpha 128 and full red.
    // Empty text gives 0 in all four channels.
    const struct {
        const char* text;
        SColorf colour;
    } cases[] = {
        {"16777215", SColorf(1, 1, 1, 0)},
        {"-1", SColorf(1, 1, 1, 1)},
        {"4294967295", SColorf(1, 1, 1, 1)},
        {"-16776961", SColorf(0, 0, 1, 1)},  // 0xFF0000FF
        {"", SColorf(0, 0, 0, 0)},
        {"0x80FF0000", SColorf(1, 0, 0, 128 / 255.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectLightColour(ParseLightColour(c.text), c.colour);
    }
}

TEST(LightRecordLists, FirstNumberOfTheFirstItem)
{
    // Items are parted by ";" and the numbers in an item by ",". Only the very first number
    // counts: "a,1" gives 0 and does not go on to the 1, and ";5" gives 0 because its first item
    // is empty.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12,3;4,5", 12}, {" 7;1", 7}, {"-3", -3}, {"", 0}, {"a,1", 0}, {";5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstNumberInList(c.text), c.value);
    }
}

TEST(LightRecordOfModel, CountsOnlyNamedModelRecords)
{
    // Records are parted by "!". The "parent" of a light record is the zero-based position of its
    // model among the records with both a name and a file, so the room and the x.3ds record take
    // no number: sofa is 0, lamp is 1 and desk is 2.
    const std::string scene = "name=room&width=5!name=sofa&file=a.3ds&id=7!name=&file=x.3ds&id=8!"
                              "name=lamp&file=b.3ds&id=9!name=desk&file=c.3ds&id=10!"
                              "name=light&parent=0&color=1!name=light&parent=&color=3!name=light&parent=1&color=2";
    // The lamp is model 1. Counting the unnamed record before it would make it 2 and lose its
    // light; the light record with an empty parent is passed over.
    EXPECT_EQ(FindLightRecordOfModel(scene, "id=9"), "name=light&parent=1&color=2");
    EXPECT_EQ(FindLightRecordOfModel(scene, "id=7"), "name=light&parent=0&color=1");
    // A model without a light, and a text that only an unnamed record holds.
    EXPECT_EQ(FindLightRecordOfModel(scene, "id=10"), "");
    EXPECT_EQ(FindLightRecordOfModel(scene, "id=8"), "");
    EXPECT_EQ(FindLightRecordOfModel("", "id=7"), "");
}

class LightNodesTest : public test::ModelScene {};

TEST_F(LightNodesTest, OneLightPerParent)
{
    irr::scene::ISceneNode* lamp = AddBox();
    const SColorf colour(0.8f, 0.6f, 0.4f, 1.0f);
    irr::scene::ILightSceneNode* first = AddLightNode(Scene(), lights, lamp, {1, 2, 3}, colour, 7, "台灯");
    // The parent already has a light, so this call hands back the first one and drops its own
    // place, colour, radius and name; the checks below still find the values of the first call.
    irr::scene::ILightSceneNode* again = AddLightNode(Scene(), lights, lamp, {0, 0, 0}, SColorf(1, 1, 1), 1, "x");
    ASSERT_TRUE(first);
    EXPECT_EQ(again, first);
    ASSERT_EQ(lights.size(), 1u);
    const SLight& record = lights[0].record;
    EXPECT_EQ(lights[0].name, "台灯");
    EXPECT_STREQ(first->getName(), "台灯");
    EXPECT_EQ(first->getID(), -1);
    EXPECT_EQ(first->getParent(), lamp);
    EXPECT_EQ(first->getPosition(), vector3df(1, 2, 3));
    ExpectLightColour(record.DiffuseColor, colour);
    ExpectLightColour(record.SpecularColor, colour);
    // The ambient colour is half the given colour with alpha kept: 0.8, 0.6, 0.4 become 0.4, 0.3,
    // 0.2.
    ExpectLightColour(record.AmbientColor, SColorf(0.4f, 0.3f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(record.Radius, 7.0f);
    // The radius is held twice, in the list's record and in the engine node's light data, and the
    // two have to agree.
    EXPECT_FLOAT_EQ(first->getLightData().Radius, 7.0f);

    // Lights without a parent never count as the same.
    AddLightNode(Scene(), lights, nullptr, {}, colour, 1, "");
    AddLightNode(Scene(), lights, nullptr, {}, colour, 1, "");
    ASSERT_EQ(lights.size(), 3u);
    // An empty name is replaced by this default.
    EXPECT_EQ(lights[2].name, "辅助光");
}

TEST_F(LightNodesTest, RecordGivesPlaceColourTypeFlagsAndPlanName)
{
    irr::scene::ISceneNode* lamp = AddBox();
    // The light takes its name from this node name, without the folder and the extension.
    lamp->setName("C:\\models\\台灯.3ds");
    const std::string record = "name=light&parent=0&xpos=10&ypos=20&zpos=250&color=-1&Radius=30&type=2&Phi=1.5"
                               "&Theta=0.5&CastShadows=2&off=1&OutSide=1&qv2dname=灯1&SpecularColor=255"
                               "&AmbientColor=16711680";
    irr::scene::ILightSceneNode* light = CreateLightFromRecord(Scene(), lights, record, lamp);
    ASSERT_TRUE(light);
    ASSERT_EQ(lights.size(), 1u);
    const SLight& data = lights[0].record;
    EXPECT_EQ(lights[0].name, "台灯");
    // Record places are in plan units with y and z swapped: x is 10 / -5 = -2, the height comes
    // from zpos as 250 / 100 = 2.5, and z comes from ypos as 20 / 5 = 4.
    EXPECT_TRUE(light->getPosition().equals(vector3df(-2, 2.5f, 4)));
    ExpectLightColour(data.DiffuseColor, SColorf(1, 1, 1, 1));
    // 255 is 0x000000FF, so blue is full and alpha is 0; the ambient 16711680 is 0x00FF0000, which
    // is red with alpha 0.
    ExpectLightColour(data.SpecularColor, SColorf(0, 0, 1, 0));
    ExpectLightColour(data.AmbientColor, SColorf(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(data.Radius, 30);
    EXPECT_EQ(data.Type, 2);
    EXPECT_FLOAT_EQ(data.Phi, 1.5f);
    EXPECT_FLOAT_EQ(data.Theta, 0.5f);
    // The 2 in the record is not stored as it stands but ends up as 0; a record without the key
    // gives 1.
    EXPECT_EQ(data.CastShadows, 0);
    EXPECT_EQ(data.Off, 1);
    EXPECT_EQ(data.OutSide, 1);
    // The record has no xd, yd or zd, so the light points straight down.
    EXPECT_EQ(data.Direction, vector3df(0, -1, 0));
    EXPECT_EQ(quvavr::GetNodeText(light, "Qv2dName"), "灯1");
    EXPECT_FALSE(light->isVisible());  // switched off
}

TEST_F(LightNodesTest, RecordDirectionTakesTheComponentsGiven)
{
    // Components that a record leaves out keep the straight-down default (0, -1, 0), so giving
    // only yd=-0.5 changes y and leaves x and z at 0.
    const struct {
        const char* record;
        vector3df direction;
    } cases[] = {
        {"color=-1&Radius=5", {0, -1, 0}},
        {"color=-1&Radius=5&xd=1&yd=0&zd=0", {1, 0, 0}},
        {"color=-1&Radius=5&yd=-0.5", {0, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Lights without a parent are never merged, so the list has to be emptied for each case's
        // light to be entry 0.
        lights.clear();
        CreateLightFromRecord(Scene(), lights, c.record, nullptr);
        ASSERT_EQ(lights.size(), 1u);
        EXPECT_EQ(lights[0].name, "辅助光");
        EXPECT_EQ(lights[0].record.Direction, c.direction);
        EXPECT_EQ(lights[0].record.Type, 0);  // no "type": 0
        EXPECT_EQ(lights[0].record.CastShadows, 1);
    }
}

TEST_F(LightNodesTest, ApplyingARecordChangesOnlyWhatItMayChange)
{
    irr::scene::ILightSceneNode* light =
        AddLightNode(Scene(), lights, nullptr, {1, 2, 3}, SColorf(1, 1, 1, 1), 10, "a");
    SceneLight& entry = lights[0];
    // Start values that differ from the defaults, so that an unwanted overwrite shows up below.
    entry.record.Direction = {1, 0, 0};
    entry.record.OutSide = 1;

    // An empty text returns before anything is read; otherwise the radius would drop to 0, as it
    // does for the next record.
    ApplyLightRecord(entry, "");
    EXPECT_FLOAT_EQ(entry.record.Radius, 10);

    // Without "zpos" the light stays; colour and radius are always read (black, 0 here).
    ApplyLightRecord(entry, "xpos=5&ypos=5&type=3&xd=0&yd=1&zd=0");
    EXPECT_EQ(light->getPosition(), vector3df(1, 2, 3));
    ExpectLightColour(entry.record.DiffuseColor, SColorf(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(entry.record.Radius, 0);
    EXPECT_EQ(entry.record.Type, 3);
    // The record does carry xd, yd and zd, yet applying it leaves the direction alone, unlike
    // creating a light from a record.
    EXPECT_EQ(entry.record.Direction, vector3df(1, 0, 0));
    EXPECT_EQ(entry.record.OutSide, 1);
    // The record has no "off" key, but the light ends up hidden with its black colour and radius
    // 0; the next record, with a colour and radius 4, shows it again.
    EXPECT_FALSE(light->isVisible());

    ApplyLightRecord(entry, "xpos=5&ypos=10&zpos=100&color=-256&Radius=4&OutSide=0&SpecularColor=-1");
    // The same conversion as on creation: 5 / -5 = -1, 100 / 100 = 1 and 10 / 5 = 2. The colour
    // -256 is 0xFFFFFF00, an opaque yellow.
    EXPECT_TRUE(light->getPosition().equals(vector3df(-1, 1, 2)));
    ExpectLightColour(entry.record.DiffuseColor, SColorf(1, 1, 0, 1));
    ExpectLightColour(entry.record.SpecularColor, SColorf(1, 1, 1, 1));
    EXPECT_EQ(entry.record.OutSide, 0);
    EXPECT_TRUE(light->isVisible());
}

}  // namespace
