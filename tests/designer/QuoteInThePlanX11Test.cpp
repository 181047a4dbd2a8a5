// 清单 in 平面 lists what 三维 lists after every kind of plan change, with the built 3D library and
// 3D work the plan alone does not hold (a wardrobe ordered in 三维). 清单 in 平面 builds the scene
// of the changed plan and leaves it standing: 三维 right after shows that scene, and one changed in
// the plan after that 清单 is built again, so 三维's 清单 lists the plan as it is then.
#include "tests/designer/DesignerX11Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;

using Rows = std::vector<std::vector<std::string>>;

class QuoteInThePlanX11 : public DesignerX11Fixture {
protected:
    void ToPlan()
    {
        form->SButton2D->click();
        PumpEvents(800);
        ASSERT_EQ(form->GetViewMode(), 2);
    }
    void To3d()
    {
        form->SButton3D->click();
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        PumpEvents(500);
    }
    // A plan piece moved as the plan editor's move reports it (plan units).
    void Move(const std::string& piece, int x, int y, int width, int length, int height)
    {
        form->SetMovieVariable(protocol::movie::Transform,
                               "command=Transform&qv2dname=" + piece + "&xpos=" + std::to_string(x) + "&ypos="
                                   + std::to_string(y) + "&zpos=0&rot=0&width=" + std::to_string(width)
                                   + "&length=" + std::to_string(length) + "&height=" + std::to_string(height));
        PumpEvents(300);
    }
    void Change(std::string_view variable, const std::string& value)
    {
        form->SetMovieVariable(variable, value);
        PumpEvents(300);
    }
};

TEST_F(QuoteInThePlanX11, TheQuoteInThePlanIsThe3dViewsAfterEveryPlanChange)
{
    ShowFlatIn3d();
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    OrderOpenWardrobe(1800);
    const Rows first = ReportRows(QuietReport());
    ASSERT_NE(testing::PrintToString(first).find("整体衣柜"), std::string::npos) << "no wardrobe listed";

    const std::string deleted(protocol::movie::DeletedIn3d);
    const struct {
        const char* name;
        std::function<void()> change;      // in 平面, before its 清单
        std::function<void()> afterQuote;  // in 平面, after its 清单, before 三维
        bool changesQuote;                 // 清单 in 平面 lists otherwise than 三维 did before
    } cases[] = {
        {"nothing changed", [] {}, nullptr, false},
        {"the sofa moved in the living room", [&] { Move("沙发", 130, 25, 100, 45, 850); }, nullptr, false},
        {"the coffee table moved into the bedroom", [&] { Move("茶几", 260, 40, 55, 30, 420); }, nullptr, false},
        {"a table added",
         [&] {
             Change(protocol::movie::MergeQvd, "name=茶几#2&qv2dname=茶几2&file=茶几.3ds&xpos=300&ypos=120&width=55"
                                               "&length=30&zheight=420&zpos=0&rot=0&info=PartsName=茶几,PSTypeName=茶几,"
                                               "PartsNumber=T1!");
         },
         nullptr, true},
        {"the dining table deleted", [&] { Change(protocol::movie::Delete, deleted + "餐桌"); }, nullptr, true},
        {"the bed deleted after 清单 in 平面", [&] { Move("沙发", 100, 25, 100, 45, 850); },
         [&] { Change(protocol::movie::Delete, deleted + "双人床"); }, false},
    };
    Rows before = first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ToPlan());
        c.change();
        const Rows inThePlan = ReportRows(QuietReport());
        EXPECT_EQ(inThePlan != before, c.changesQuote);
        if (c.afterQuote)
            c.afterQuote();
        ASSERT_NO_FATAL_FAILURE(To3d());
        const Rows in3d = ReportRows(QuietReport());
        if (c.afterQuote)
            EXPECT_NE(in3d, inThePlan) << "三维 showed the scene of the plan before the change";
        else
            EXPECT_EQ(inThePlan, in3d);
        before = in3d;
    }
}

}  // namespace
}  // namespace designer::test
