// A design opened and saved again is the same design: a flat saved as scene text, opened by a
// new library instance that has never saved, and saved again gives every record back as it was
// (rooms with their names and outlines, cameras with their names, colours with their alpha):
// the bundled sample flat and a generated flat of 5,000 rooms. The reopened flat is entered from
// its top view as the new one is, and a room lit by day is lit as it was when it was saved: the
// lights the engine draws, not only their records, come back the same.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/SceneLights.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <ISceneManager.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lib3d;

// The bundle of the source tree, found from this file's place in it (no definition on the
// target: its precompiled header is shared with other test programs).
std::string BundleFile(std::string_view sub)
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../../../bundle" / sub).lexically_normal().string();
}

class DesignRoundTripTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        (void)folder.MakeFolder("\\product");
        ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
        const auto section = platform::fs::ReadFile(BundleFile("sects/frame.xml"));
        ASSERT_TRUE(section);
        (void)folder.MakeFolder("\\sects");
        ASSERT_FALSE(folder.WriteBytes("\\sects\\frame.xml", *section).empty());
        (void)folder.MakeFolder("\\qvd");
        SceneResourceFolder.clear();
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        SceneResourceFolder.clear();
    }

    // A new library instance, as in a new process: a new view, nothing kept of the old scene.
    void StartNewInstance()
    {
        ReleaseSceneController();
        SceneResourceFolder.clear();
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
    }

    // Saves the scene as the host does (command 4216) and gives the file's text.
    std::string Save(const std::string& name)
    {
        const std::string design = folder.OnDisk("\\qvd").string() + "\\" + name;
        std::string path = design;
        path.resize(HostTextBufferSize);
        EXPECT_EQ(RunMainCommand(Controller(), 4216, path.data()), 1);
        const std::optional<std::string> bytes = platform::fs::ReadFile(design);
        EXPECT_TRUE(bytes);
        const platform::text::Converted text = platform::text::GbkToUtf8(bytes.value_or(""));
        EXPECT_TRUE(text.ok());
        return text.text;
    }

    // The flat built from its description, saved and opened in a new instance.
    void Reopen(const std::string& description)
    {
        ASSERT_TRUE(ShowHostScene(Controller(), description, 0, 0));
        const std::string first = Save("first.qv3d");
        StartNewInstance();
        const std::string design = folder.OnDisk("\\qvd").string() + "\\first.qv3d";
        ASSERT_TRUE(ShowHostScene(Controller(), "qv3dfilepath=" + design + "!" + first, 1, 0));
    }

    // A light as the engine draws it once the scene is drawn: where it stands and shines to.
    struct DrawnLight {
        std::string owner;  // the plan name of the node it hangs on
        irr::core::vector3df position;
        irr::core::vector3df direction;
        irr::video::SColor colour;
        float radius = 0;
        bool shines = false;
    };

    static std::vector<DrawnLight> DrawnLights()
    {
        irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
        // A frame places every node and gives each light it registers its place and direction.
        scene.drawAll();
        std::vector<DrawnLight> lights;
        for (const SceneLight& light : Controller().session.document.lights) {
            const irr::video::SLight& data = light.node->getLightData();
            irr::scene::ISceneNode* parent = light.node->getParent();
            lights.push_back({parent ? quvavr::GetNodeText(parent, "Qv2dName") : std::string(),
                              light.node->getAbsolutePosition(), data.Direction, data.DiffuseColor.toSColor(),
                              data.Radius, light.node->isTrulyVisible()});
        }
        return lights;
    }

    // A view command with an empty text; MainCommand's answer (0 when it refused).
    static int View(int id)
    {
        char text[1] = {};
        return RunMainCommand(Controller(), id, text);
    }

    // Save, open in a new instance, save again: the records that came back different.
    std::size_t RoundTrip(const std::string& description, std::size_t& records)
    {
        EXPECT_TRUE(ShowHostScene(Controller(), description, 0, 0));
        const std::string first = Save("first.qv3d");
        StartNewInstance();
        const std::string design = folder.OnDisk("\\qvd").string() + "\\first.qv3d";
        EXPECT_TRUE(ShowHostScene(Controller(), "qv3dfilepath=" + design + "!" + first, 1, 0));
        const std::string second = Save("second.qv3d");

        const std::vector<std::string> before = Records(first);
        const std::vector<std::string> after = Records(second);
        records = before.size();
        EXPECT_EQ(after.size(), before.size());
        // Node handles are numbered anew by each library instance: they must map one to one.
        std::map<std::string, std::string> handles;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            std::string saved = before[i];
            std::string again = after[i];
            const std::string id = TakeNodeId(saved);
            const std::string newId = TakeNodeId(again);
            const bool sameHandle = handles.emplace(id, newId).first->second == newId;
            if (saved == again && sameHandle)
                continue;
            if (++differing <= 5)
                ADD_FAILURE() << "record " << i << "\n saved: " << before[i] << "\n again: " << after[i];
        }
        return differing + (before.size() > after.size() ? before.size() - after.size() : after.size() - before.size());
    }

    // The value of "NodeID" taken out of the record ("" without one).
    static std::string TakeNodeId(std::string& record)
    {
        const std::size_t key = record.find("NodeID=");
        if (key == std::string::npos || (key > 0 && record[key - 1] != '&'))
            return {};
        const std::size_t end = std::min(record.find('&', key), record.size());
        std::string id = record.substr(key + 7, end - key - 7);
        record.erase(key, end - key);
        return id;
    }

    static std::vector<std::string> Records(const std::string& text)
    {
        std::vector<std::string> records;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('!', start)) != std::string::npos; start = end + 1)
            records.push_back(text.substr(start, end - start));
        records.push_back(text.substr(start));
        return records;
    }
};

// Rooms of 3 x 3 m in a grid, each with its own name, outline, colour and ceiling.
std::string GeneratedFlat(int rooms)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < rooms; ++i) {
        const int x = i % 100 * 160;
        const int y = i / 100 * 160;
        const auto point = [](int px, int py) { return std::to_string(px) + "," + std::to_string(py) + ";"; };
        text += "name=地面#" + std::to_string(i + 1) + "&qv2dname=房间" + std::to_string(i + 1) + "&rname=房间" +
                std::to_string(i + 1) + "&array=" + point(x, y) + point(x + 150, y) + point(x + 150, y + 150) +
                point(x, y + 150) + "A&area=22500&zpos=0&topzpos=2800&col=" + std::to_string(0x102030 + i) + "!";
    }
    return text;
}

TEST_F(DesignRoundTripTest, TheBundledSampleFlatComesBackRecordForRecord)
{
    const auto flat = platform::fs::ReadFile(BundleFile("samples/flat.txt"));
    ASSERT_TRUE(flat);
    std::size_t records = 0;
    EXPECT_EQ(RoundTrip(*flat, records), 0u);
    EXPECT_GT(records, 20u);
}

// 平视 and 初始 lead from the top view into the reopened flat through the room's camera, which
// was saved under the room's name.
TEST_F(DesignRoundTripTest, TheLevelAndStartingViewsEnterTheReopenedFlat)
{
    const auto flat = platform::fs::ReadFile(BundleFile("samples/flat.txt"));
    ASSERT_TRUE(flat);
    Reopen(*flat);
    const SceneDocument& document = Controller().session.document;
    ASSERT_NE(document.mainCamera, nullptr);
    ASSERT_NE(document.topCamera, nullptr);
    irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
    for (const int view : {protocol::CommandCameraView, protocol::CommandInitialView}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(View(protocol::CommandTopView), 1);
        ASSERT_EQ(scene.getActiveCamera(), document.topCamera);
        EXPECT_EQ(View(view), 1);
        EXPECT_EQ(scene.getActiveCamera(), document.mainCamera);
    }
}

// One room of 5 x 4 m lit by day (OutLightState 1): its window and its curtain, a product whose
// kind names a window, get outside lights, and a pendant its lamp's light.
std::string DaylitRoom()
{
    const std::string wall = "&length=10&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "OutLightState=1!wireState=0!"
           "name=地面#1&qv2dname=客厅&rname=客厅&array=0,0;250,0;250,200;0,200;A&area=50000&zpos=0&topzpos=2800"
           "&bitmap=floorwood.bmp&bmpw=1200&bmpl=1200&col=12632256!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=260&pr1y=-10&pl2x=0&pl2y=0&pr2x=250&pr2y=0&xpos=125&ypos=-5"
           "&rot=0" + wall + "&holedata=height=1500,width=1500,xpos=0,inx=0,outx=0,zpos=900,qv2dname=客厅窗!"
           "name=自由墙#2&qv2dname=东墙&pl1x=260&pl1y=-10&pr1x=260&pr1y=210&pl2x=250&pl2y=0&pr2x=250&pr2y=200&xpos=255"
           "&ypos=100&rot=90" + wall + "!"
           "name=自由墙#3&qv2dname=南墙&pl1x=260&pl1y=210&pr1x=-10&pr1y=210&pl2x=250&pl2y=200&pr2x=0&pr2y=200&xpos=125"
           "&ypos=205&rot=180" + wall + "!"
           "name=自由墙#4&qv2dname=西墙&pl1x=-10&pl1y=210&pr1x=-10&pr1y=-10&pl2x=0&pl2y=200&pr2x=0&pr2y=0&xpos=-5"
           "&ypos=100&rot=-90" + wall + "!"
           "name=推拉窗#1&qv2dname=客厅窗&file=推拉窗.3ds&xpos=125&ypos=-5&width=75&length=10&zheight=1500&zpos=900"
           "&rot=0&framewidth=60!"
           "name=窗帘#1&qv2dname=窗帘&file=沙发.3ds&xpos=125&ypos=4.5&width=120&length=8&zheight=2650&zpos=0&rot=0"
           "&info=PartsName=窗帘,PSTypeName=窗帘,PartsNumber=C1!"
           "name=吊灯#1&qv2dname=客厅吊灯&file=吊灯.3ds&xpos=125&ypos=85&width=15&length=15&zheight=600&zpos=2200&rot=0"
           "&info=PartsName=客厅吊灯,PSTypeName=吊灯,PartsNumber=D1";
}

// The daylight of a window shines into the room, and after the reopening every light stands,
// shines and reaches as it did: a light made while its window had not yet been drawn in its
// place pointed the other way once it was, unlike the light read back from the saved record.
TEST_F(DesignRoundTripTest, TheReopenedRoomIsLitAsTheSavedOne)
{
    ASSERT_TRUE(ShowHostScene(Controller(), DaylitRoom(), 0, 0));
    const std::vector<DrawnLight> saved = DrawnLights();
    const std::string text = Save("first.qv3d");
    StartNewInstance();
    const std::string design = folder.OnDisk("\\qvd").string() + "\\first.qv3d";
    ASSERT_TRUE(ShowHostScene(Controller(), "qv3dfilepath=" + design + "!" + text, 1, 0));
    const std::vector<DrawnLight> reopened = DrawnLights();

    std::vector<std::string> owners;
    for (const DrawnLight& light : saved)
        owners.push_back(light.owner);
    // The curtain in front of the window hangs in the room: it is no window of its own.
    ASSERT_EQ(owners, (std::vector<std::string>{"客厅吊灯", "客厅窗"}));
    // The room lies towards +z of its window wall (plan y to scene z).
    for (std::size_t i = 1; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].owner);
        EXPECT_GT(saved[i].direction.Z, 0.9f) << "the daylight shines out of the room";
    }
    ASSERT_EQ(reopened.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].owner);
        EXPECT_EQ(reopened[i].owner, saved[i].owner);
        EXPECT_TRUE(reopened[i].position.equals(saved[i].position, 0.01f));
        EXPECT_TRUE(reopened[i].direction.equals(saved[i].direction, 0.01f))
            << "saved (" << saved[i].direction.X << ", " << saved[i].direction.Y << ", " << saved[i].direction.Z
            << "), reopened (" << reopened[i].direction.X << ", " << reopened[i].direction.Y << ", "
            << reopened[i].direction.Z << ")";
        EXPECT_EQ(reopened[i].colour.color, saved[i].colour.color);
        EXPECT_FLOAT_EQ(reopened[i].radius, saved[i].radius);
        EXPECT_EQ(reopened[i].shines, saved[i].shines);
    }
}

// 生成户外光 on a window of a room lit by night lights alone: the light shines into the room.
TEST_F(DesignRoundTripTest, AnOutdoorLightMadeOnAWindowShinesIntoTheRoom)
{
    std::string description = DaylitRoom();
    description.replace(0, std::string_view("OutLightState=1").size(), "OutLightState=0");
    ASSERT_TRUE(ShowHostScene(Controller(), description, 0, 0));
    irr::scene::ISceneNode* window = nullptr;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeText(node, "Qv2dName") == "客厅窗")
            window = node;
    ASSERT_NE(window, nullptr);
    Controller().session.SetSelectedNode(window);
    EXPECT_EQ(View(protocol::CommandWindowLight), 1);
    const std::vector<DrawnLight> lights = DrawnLights();
    const auto made = std::find_if(lights.begin(), lights.end(), [](const DrawnLight& light) { return light.owner == "客厅窗"; });
    ASSERT_NE(made, lights.end());
    EXPECT_GT(made->direction.Z, 0.9f) << "the light shines out of the room";
}

TEST_F(DesignRoundTripTest, AGeneratedFlatOf5000RoomsComesBackRecordForRecord)
{
    std::size_t records = 0;
    const std::size_t differing = RoundTrip(GeneratedFlat(5000), records);
    const auto size = std::filesystem::file_size(folder.OnDisk("\\qvd\\first.qv3d"));
    std::printf("5,000 rooms: %zu records, %zu differ after a round trip; the design file holds %ju bytes\n", records,
                differing, static_cast<std::uintmax_t>(size));
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(records, 10000u);
}

}  // namespace
