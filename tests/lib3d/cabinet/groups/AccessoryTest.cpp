// The accessory plan: entries by composition and cabinet kind with their models, those whose
// model file is missing (or lies outside the program folder) left out; a failed read is told
// and keeps the list. The pick takes the fitting entry used least, by width (as the model is
// turned), height and height range.
#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Tests the list of accessories that can be placed in cabinets: how a plan file fills it and how
// an entry is picked for a bay. The list is shared by the whole program, so it is emptied before
// and after each test. The loading tests write plans into a temporary program folder and read the
// messages recorded by the scripted user interface. The pick tests skip the file and push entries
// made by MakeAccessory. FindAccessoryModel chooses by use count but leaves the counting to its
// caller, and ClearAccessoryMarks sets the counts back.
class AccessoryTest : public testing::Test {
protected:
    void SetUp() override { AccessoryList().clear(); }
    void TearDown() override { AccessoryList().clear(); }

    // A plan file under the program folder with the given ComposeGroup elements.
    std::string WritePlan(std::string_view body) const
    {
        // The text is written as GBK to match the encoding declared in its header, since the kinds
        // and names in it are Chinese.
        folder.WriteGbkText(AccessoryPlanSubPath, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Accessories>" +
                                                      std::string(body) + "</Accessories>");
        return platform::fs::ProgramPath(AccessoryPlanSubPath);
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

// An entry as the plan would give it, for the pick tests.
AccessoryEntry MakeAccessory(std::string name, double width, double length, double height, double angle,
                             std::string minZ = {}, std::string maxZ = {})
{
    // Both kinds are fixed, so a pick test has to ask for 整体衣柜 and 柜体 to find the entry. Empty
    // range strings mean no limit.
    AccessoryEntry entry{"整体衣柜", "柜体", std::move(minZ), std::move(maxZ), 0, std::make_unique<CModelPart>()};
    ObjectPlacement& p = entry.model->placement;
    p.ObjectName = std::move(name);
    p.SizeX = width;
    p.SizeY = length;
    p.SizeZ = height;
    p.RotationZ = angle;
    return entry;
}

TEST_F(AccessoryTest, PlanEntriesKeepTheirKindsAndModelsAndSkipMissingFiles)
{
    // The models hold a single byte: loading a plan asks whether the file exists, not whether it
    // is a model.
    folder.WriteBytes("\\定制产品\\模型\\挂衣杆.3ds", "x");
    folder.WriteBytes("\\定制产品\\模型\\收纳盒.3ds", "x");
    // An entry from before, which a successful load must replace rather than add to.
    AccessoryList().push_back(MakeAccessory("旧", 1, 1, 1, 0));
    const std::string plan = WritePlan(R"(
        <ComposeGroup GoodsType="整体衣柜">
          <GuiGroup GoodsType="柜体">
            <AccModel name="挂衣杆" path="\定制产品\模型\挂衣杆.3ds" width="800" length="25" height="40" angle="90" MinZ="1200"/>
            <AccModel name="缺文件" path="\定制产品\模型\无.3ds" width="100"/>
            <AccModel name="出界" path="\定制产品\..\定制产品\模型\挂衣杆.3ds"/>
            <Other name="不是配饰" path="\定制产品\模型\挂衣杆.3ds"/>
            <AccModel name="收纳盒" path="\定制产品\模型\收纳盒.3ds" width="400" MaxZ="600"/>
          </GuiGroup>
          <Other GoodsType="跳过"><AccModel name="不读" path="\定制产品\模型\收纳盒.3ds"/></Other>
        </ComposeGroup>
        <ComposeGroup GoodsType="转角衣柜"><GuiGroup><AccModel name="盒" path="/定制产品/模型/收纳盒.3ds"/></GuiGroup></ComposeGroup>)");
    ASSERT_TRUE(LoadAccessories(plan));
    EXPECT_TRUE(ui.Records().empty());

    const std::vector<AccessoryEntry>& list = AccessoryList();
    // Left out are the missing file, the path with .. although it leads back to an existing file,
    // the element that is not an AccModel, and the one inside a group of another name. The path
    // written with forward slashes is accepted.
    ASSERT_EQ(list.size(), 3u);
    const AccessoryEntry& rail = list[0];
    EXPECT_EQ(rail.composeKind, "整体衣柜");
    EXPECT_EQ(rail.cabinetKind, "柜体");
    EXPECT_EQ(rail.MinZ, "1200");
    EXPECT_EQ(rail.MaxZ, "");
    EXPECT_EQ(rail.useCount, 0);
    EXPECT_EQ(rail.model->placement.ClassName, "model");
    EXPECT_EQ(rail.model->keepmat, 1);
    EXPECT_EQ(rail.model->placement.ObjectName, "挂衣杆");
    EXPECT_EQ(rail.model->modelfile, "\\定制产品\\模型\\挂衣杆.3ds");  // as written
    EXPECT_DOUBLE_EQ(rail.model->placement.SizeX, 800);
    EXPECT_DOUBLE_EQ(rail.model->placement.SizeY, 25);
    EXPECT_DOUBLE_EQ(rail.model->placement.SizeZ, 40);
    EXPECT_DOUBLE_EQ(rail.model->placement.RotationZ, 90);

    // Missing numbers keep the model's defaults.
    const ObjectPlacement defaults;
    const AccessoryEntry& box = list[1];
    EXPECT_EQ(box.model->placement.ObjectName, "收纳盒");
    EXPECT_EQ(box.MaxZ, "600");
    EXPECT_DOUBLE_EQ(box.model->placement.SizeX, 400);
    EXPECT_DOUBLE_EQ(box.model->placement.SizeY, defaults.SizeY);
    EXPECT_DOUBLE_EQ(box.model->placement.SizeZ, defaults.SizeZ);
    EXPECT_DOUBLE_EQ(box.model->placement.RotationZ, 0);

    EXPECT_EQ(list[2].composeKind, "转角衣柜");
    // A GuiGroup without a GoodsType still gives an entry, with an empty cabinet kind.
    EXPECT_EQ(list[2].cabinetKind, "");
}

TEST_F(AccessoryTest, AFailedReadIsToldAndKeepsTheList)
{
    folder.WriteBytes("\\nolist.xml", "<Plan><Accessory/></Plan>");
    folder.WriteBytes("\\broken.xml", "<Accessories><ComposeGroup>");
    folder.WriteBytes("\\定制产品\\整体衣柜\\旧方案.xml", "<Accessories><ComposeGroup>");
    // The first file is readable but has another root, and gets a message of its own. An unclosed
    // element and a missing file share the other message, which names the path on disk.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {platform::fs::ProgramPath("\\nolist.xml"), "提示:没找到Accessories"},
        {platform::fs::ProgramPath("\\broken.xml"), "提示:文件加载失败:" + folder.OnDisk("\\broken.xml").string()},
        {platform::fs::ProgramPath("\\missing.xml"), "提示:文件加载失败:" + folder.OnDisk("\\missing.xml").string()},
        // Another machine's path in another case: the file here, named as it is on disk.
        {"C:\\Quva\\定制产品\\整体衣柜\\旧方案.XML",
         "提示:文件加载失败:" + folder.OnDisk("\\定制产品\\整体衣柜\\旧方案.xml").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AccessoryList().clear();
        // A known entry is put in before each read, so a read that clears the list before it fails
        // would be noticed.
        AccessoryList().push_back(MakeAccessory("旧", 1, 1, 1, 0));
        ui.ClearRecords();
        EXPECT_FALSE(LoadAccessories(c.path));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        ASSERT_EQ(AccessoryList().size(), 1u);
        EXPECT_EQ(AccessoryList()[0].model->placement.ObjectName, "旧");
    }

    // Without a plan in the program folder nothing is read and nothing is told.
    ui.ClearRecords();
    // No test step wrote the plan file here, so this is the ordinary case of a program folder
    // without one: false, but no message.
    EXPECT_FALSE(LoadProgramAccessories());
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(AccessoryList().size(), 1u);
}

// With a bay 900 wide the entry of 1200 never fits. The other two start at 0 uses, and a tie goes
// to the earlier one, so the counts run 1/0, 1/1, 2/1 and 2/2 and the picks alternate.
TEST_F(AccessoryTest, FittingEntriesTakeTurnsByUseCount)
{
    std::vector<AccessoryEntry>& list = AccessoryList();
    list.push_back(MakeAccessory("挂衣杆", 800, 25, 40, 0));
    list.push_back(MakeAccessory("太宽", 1200, 25, 40, 0));
    list.push_back(MakeAccessory("收纳盒", 400, 300, 200, 0));
    std::vector<std::string> picked;
    for (int i = 0; i < 4; ++i) {
        // The pointer leads into the list itself, so adding or removing entries can make it
        // invalid.
        AccessoryEntry* entry = FindAccessoryModel("整体衣柜", "柜体", 900, 550, 1000, 500);
        ASSERT_NE(entry, nullptr);
        picked.push_back(entry->model->placement.ObjectName);
        ++entry->useCount;  // as the placing code does
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"挂衣杆", "收纳盒", "挂衣杆", "收纳盒"}));
    EXPECT_EQ(list[1].useCount, 0);

    // The result is the number of entries in the list, not of uses: four picks were made and one
    // entry was never used, yet 3 is returned.
    EXPECT_EQ(ClearAccessoryMarks(), 3);
    for (const AccessoryEntry& entry : list)
        EXPECT_EQ(entry.useCount, 0);
    EXPECT_EQ(FindAccessoryModel("整体衣柜", "柜体", 900, 550, 1000, 500), &list[0]);
}

TEST_F(AccessoryTest, FitByTurnedWidthHeightAndHeightRange)
{
    // The limits are inclusive: a width of 600 fits a bay of 600 and 601 does not. At 0 degrees
    // the width counts, at 90 the length, and at 45 neither, so 5000 by 5000 passes. MinZ and MaxZ
    // bound the height at which the accessory is placed, so 1199.9 fails against a MinZ of 1200.
    const struct {
        const char* what;
        double width, length, height, angle;
        const char* minZ;
        const char* maxZ;
        double bayWidth, bayHeight, z;
        bool fits;
    } cases[] = {
        {"unturned width fits exactly", 600, 900, 100, 0, "", "", 600, 1000, 0, true},
        {"unturned too wide", 601, 10, 100, 0, "", "", 600, 1000, 0, false},
        {"turned 90: its length is the width", 900, 600, 100, 90, "", "", 600, 1000, 0, true},
        {"turned 90 too long", 10, 601, 100, 90, "", "", 600, 1000, 0, false},
        {"turned 45: no width test", 5000, 5000, 100, 45, "", "", 600, 1000, 0, true},
        {"too high", 100, 100, 1001, 0, "", "", 600, 1000, 0, false},
        {"height fits exactly", 100, 100, 1000, 0, "", "", 600, 1000, 0, true},
        {"MinZ reached", 100, 100, 100, 0, "1200", "", 600, 1000, 1200, true},
        {"above MinZ", 100, 100, 100, 0, "1200", "", 600, 1000, 2400, true},
        {"below MinZ", 100, 100, 100, 0, "1200", "", 600, 1000, 1199.9, false},
        {"MaxZ reached", 100, 100, 100, 0, "", "600", 600, 1000, 600, true},
        {"above MaxZ", 100, 100, 100, 0, "", "600", 600, 1000, 600.1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccessoryList().clear();
        // The entry is alone in the list, so a null result can come only from its own misfit.
        AccessoryList().push_back(MakeAccessory("配饰", c.width, c.length, c.height, c.angle, c.minZ, c.maxZ));
        // The depth never limits.
        EXPECT_EQ(FindAccessoryModel("整体衣柜", "柜体", c.bayWidth, 1, c.bayHeight, c.z) != nullptr, c.fits);
    }

    // Both kinds compare exactly.
    EXPECT_EQ(FindAccessoryModel("整体衣柜", "柜", 600, 1, 1000, 0), nullptr);
    // 衣柜 is the tail of 整体衣柜, so a match on part of the name would find the entry. The entry left
    // by the last row would fit this bay otherwise, so the kind alone rules it out.
    EXPECT_EQ(FindAccessoryModel("衣柜", "柜体", 600, 1, 1000, 0), nullptr);
}

}  // namespace
}  // namespace lib3d
