// A design opened and saved again is the same design: a flat saved as scene text, opened by a
// new library instance that has never saved, and saved again gives every record back as it was
// (rooms with their names and outlines, cameras with their names, colours with their alpha):
// the bundled sample flat and a generated flat of 5,000 rooms. The reopened flat is entered from
// its top view as the new one is.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "protocol/HostProtocol.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>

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
