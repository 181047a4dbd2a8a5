// The light file: its presets replace the list in file order with the defaults for missing
// attributes; a file that cannot be read, or has no Light element, is told and keeps the list.
#include "lib3d/scene/LightPresets.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace lib3d;

class LightPresetsTest : public testing::Test {
protected:
    // LightPresets lives outside the fixture, so presets left here would still be listed when the
    // next test in the same process starts.
    void TearDown() override { LightPresets.clear(); }

    // LoadLightPresets is given only a path, yet what it tells the user is read back from here.
    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
};

TEST_F(LightPresetsTest, LightDataChildrenReplaceTheListInFileOrder)
{
    // An old entry is listed first so that the count tells replacing from appending: 2 after a
    // replacement, 3 otherwise.
    LightPresets = {{"旧", 1, 2, 3, 4.0f}};
    const auto file = folder.WriteGbkText("\\default.xml",
                                          "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                                          "<Root><Light>\n"
                                          "  <LightData name=\"吊灯\" R=\"255\" G=\"128\" B=\"0\" radius=\"500.5\"/>\n"
                                          "  <Other name=\"不是灯\"/>\n"
                                          "  <LightData name=\"筒灯\" G=\"9\"/>\n"
                                          "</Light></Root>\n");
    ASSERT_TRUE(LoadLightPresets(file.string()));
    // The Other element between the two LightData elements takes no place, so the second lamp is
    // at index 1.
    ASSERT_EQ(LightPresets.size(), 2u);
    EXPECT_EQ(LightPresets[0].name, "吊灯");
    EXPECT_EQ(LightPresets[0].red, 255);
    EXPECT_EQ(LightPresets[0].green, 128);
    EXPECT_EQ(LightPresets[0].blue, 0);
    EXPECT_FLOAT_EQ(LightPresets[0].radius, 500.5f);
    EXPECT_EQ(LightPresets[1].name, "筒灯");  // missing attributes keep their defaults
    EXPECT_EQ(LightPresets[1].red, 0);
    EXPECT_EQ(LightPresets[1].green, 9);
    EXPECT_FLOAT_EQ(LightPresets[1].radius, 1000.0f);
    // The preset's name only has to occur inside the model's name; here text stands both before
    // and after it.
    EXPECT_EQ(FindLightPreset(LightPresets, "客厅筒灯A"), 1);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(LightPresetsTest, FirstListedPresetWinsAndAnEmptyNameMatchesNothing)
{
    // The second name is contained in the third, so a model holding the longer one matches both
    // and the order decides: index 1 here, index 0 in the reversed list. The empty name at index 0
    // would be found in any text, so it has to be passed over.
    const std::vector<LightPreset> nested = {{"", 1, 1, 1, 1.0f}, {"筒灯", 0, 0, 0, 1.0f}, {"客厅筒灯", 0, 0, 0, 1.0f}};
    const std::vector<LightPreset> reversed = {nested[2], nested[1]};
    const struct {
        const std::vector<LightPreset>* presets;
        const char* model;
        int index;
    } cases[] = {
        {&nested, "客厅筒灯A", 1}, {&reversed, "客厅筒灯A", 0}, {&reversed, "卧室筒灯", 1}, {&nested, "吊灯", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(FindLightPreset(*c.presets, c.model), c.index);
    }
}

TEST_F(LightPresetsTest, UnreadableFilesAreToldAndKeepTheList)
{
    // This file is well formed, but its element is Lights, which must not pass for Light. The next
    // one ends with its elements still open, so it fails as a whole and gets the same message as a
    // missing file.
    const auto noLight = folder.WriteBytes("\\nolight.xml", "<Root><Lights/></Root>");
    const auto broken = folder.WriteBytes("\\broken.xml", "<Root><Light>");
    const std::string missing = (folder.Path() / "missing.xml").string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {noLight.string(), "没找到Light"},
        {broken.string(), "文件加载失败:" + broken.string()},
        {missing, "文件加载失败:" + missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The list and the messages are set anew for each case, so the single message and the
        // surviving preset belong to this load and not to the one before.
        LightPresets = {{"旧", 1, 2, 3, 4.0f}};
        ui.ClearRecords();
        EXPECT_FALSE(LoadLightPresets(c.path));
        ASSERT_EQ(ui.Records().size(), 1u);
        EXPECT_EQ(ui.Records()[0].message.text, c.message);
        EXPECT_EQ(ui.Records()[0].message.caption, "提示");
        ASSERT_EQ(LightPresets.size(), 1u);
        EXPECT_EQ(LightPresets[0].name, "旧");
    }
}

}  // namespace
