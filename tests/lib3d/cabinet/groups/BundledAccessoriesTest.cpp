// The accessory plan the program folder ships: its two accessories for the sections between a
// wardrobe's side boards load with their real model files, and a section standing high gets the
// rail where a low one gets the storage box.
#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

class BundledAccessoriesTest : public testing::Test {
protected:
    void SetUp() override { AccessoryList().clear(); }
    void TearDown() override { AccessoryList().clear(); }

    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledAccessoriesTest, PlanLoadsBothAccessoriesWithTheirModels)
{
    ASSERT_TRUE(LoadProgramAccessories());
    EXPECT_TRUE(ui.Records().empty());
    const std::vector<AccessoryEntry>& list = AccessoryList();
    ASSERT_EQ(list.size(), 2u);
    for (const AccessoryEntry& entry : list) {
        SCOPED_TRACE(entry.model->placement.ObjectName);
        EXPECT_TRUE(platform::fs::Exists(platform::fs::ProgramPath(entry.model->modelfile)));
        EXPECT_GT(platform::fs::FileSize(platform::fs::ProgramPath(entry.model->modelfile)).value_or(0), 100u);
    }

    const AccessoryEntry* high = FindAccessoryModel("整体衣柜", "层板", 900, 550, 1000, 1800);
    const AccessoryEntry* low = FindAccessoryModel("整体衣柜", "层板", 900, 550, 400, 300);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(high->model->placement.ObjectName, "挂衣杆");
    EXPECT_EQ(low->model->placement.ObjectName, "收纳盒");
}

}  // namespace
}  // namespace lib3d
