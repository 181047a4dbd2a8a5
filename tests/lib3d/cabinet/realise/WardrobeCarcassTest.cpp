// The carcass of a wardrobe changed after it was ordered, from "柜体参数" (5146 on its body, 5231
// on a leaf) or from "柜体尺寸" (5144): its bays, the shelves and rod they size, the dividers and
// shelf rows it was ordered with and its inset leaves stand as in a wardrobe ordered at the new
// values, inside the sides and against the partition. A size its template does not take is
// refused with the template's range, and nothing changes.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/commands/cabinet/DoorDrop.h"
#include "protocol/HostProtocol.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <tuple>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// Where one board, bar or leaf stands in the wardrobe's frame (mm).
struct Laid {
    std::string what;
    double x, y, z, width, depth, height;
};

class WardrobeCarcassTest : public NorthWallTest {
protected:
    std::string IdOf(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    static std::vector<CGuiGroup*> ChildrenOfKind(const CComposeGroup& c, std::string_view kind)
    {
        std::vector<CGuiGroup*> found;
        for (std::size_t i = 0; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)); group && group->GoodsType == kind)
                found.push_back(group);
        return found;
    }

    // The bundled two-door wardrobe against the north wall, ordered with two rows of shelves and
    // `keys`; with `leaves` its sliding doors are swapped for three hinged leaves inside the
    // carcass, else it is ordered with two dividers. Null when it was not made so.
    CComposeGroup* Order(const std::string& keys, bool leaves)
    {
        if (!controller.SceneCommand(protocol::CommandWardrobe,
                                     "WallNodeID=" + IdOf(wall) + "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&PosType=1"
                                     "&Distance=0&CountY=2&CountX=" + (leaves ? "0&" : "2&") + keys))
            return nullptr;
        CComposeGroup& c = *Lists().compositions.back();
        const std::vector<CGuiGroup*> sliding = ChildrenOfKind(c, "移门");
        if (!leaves || sliding.empty())
            return sliding.empty() ? nullptr : &c;
        ui.AnswerModal([](QDialog& shown) {
            shown.findChild<QRadioButton*>("1130")->click();
            shown.findChild<QLineEdit*>("1101")->setText("3");
            shown.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        const irr::core::vector3df point =
            GroupFrameToWorld(*sliding.front(), {c.placement.SizeX / 2, c.placement.SizeY, 1000});
        const std::string hinged = std::string(PROGRAM_FOLDER) + "/定制产品/柜门/掩门/掩门.xml";
        if (!PlaceDoor(Realiser(), *sliding.front(), hinged, point))
            return nullptr;
        return ChildrenOfKind(c, "掩门").size() == 3 ? &c : nullptr;
    }

    // Every part of the body, the ordered dividers and shelves and the leaves, in an order that
    // does not depend on how they were made.
    static std::vector<Laid> LaidOut(const CComposeGroup& c)
    {
        std::vector<Laid> laid;
        const auto add = [&laid](std::string what, const ObjectPlacement& p, const ObjectPlacement& in) {
            laid.push_back({std::move(what), in.PositionX + p.PositionX, in.PositionY + p.PositionY,
                            in.PositionZ + p.PositionZ, p.SizeX, p.SizeY, p.SizeZ});
        };
        const CGuiGroup& body = *AsGroup(c.Child(0));
        for (std::size_t i = 0; i < body.ChildCount(); ++i)
            add(body.Child(i)->placement.ObjectName, body.Child(i)->placement, body.placement);
        const ObjectPlacement origin;
        for (const char* kind : {"中竖板", "层板", "掩门"})
            for (const CGuiGroup* group : ChildrenOfKind(c, kind))
                add(kind, group->placement, origin);
        std::ranges::sort(laid, {}, [](const Laid& l) { return std::tie(l.what, l.z, l.x); });
        return laid;
    }

    void ClearWardrobes()
    {
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        ui.ClearRecords();
    }

    // The message boxes shown, "caption:text".
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : ui.Records())
            if (record.kind == ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    static double Var(const CComposeGroup& c, std::string_view nick)
    {
        double value = -1;
        EXPECT_TRUE(c.GetVarValue(nick, value)) << nick;
        return value;
    }

};

TEST_F(WardrobeCarcassTest, TheInsideFollowsEveryChangeOfTheCarcassAsIfOrderedSo)
{
    struct Case {
        const char* name;
        bool leaves;  // with inset leaves, else with dividers
        int command;
        bool onLeaf;  // a leaf's node names the wardrobe, else a board of its body
        std::string text;
        std::string ordered;  // the same wardrobe ordered at the new values
    };
    const Case cases[] = {
        {"thicker boards from the body's parameters", true, protocol::CommandSetGroupValue, false, "Param=T,50",
         "Width=1800&ThickNess=50"},
        {"thicker boards from a leaf's parameters", false, protocol::CommandCompositionValue, true, "Param=T,50",
         "Width=1800&ThickNess=50"},
        {"narrower from the body's parameters", false, protocol::CommandSetGroupValue, false, "Param=W,1600",
         "Width=1600"},
        {"narrower from a leaf's parameters", true, protocol::CommandCompositionValue, true, "Param=W,1600",
         "Width=1600"},
        {"thicker boards from the size dialog", true, protocol::CommandCompositionParams, false,
         "Width=1800&Height=2400&Depth=600&ThickNess=50", "Width=1800&ThickNess=50"},
        {"every size from the size dialog", false, protocol::CommandCompositionParams, false,
         "Width=1600&Height=2100&Depth=500&ThickNess=25", "Width=1600&Height=2100&Depth=500&ThickNess=25"},
        {"every size behind leaves from the size dialog", true, protocol::CommandCompositionParams, false,
         "Width=1600&Height=2100&Depth=500&ThickNess=25", "Width=1600&Height=2100&Depth=500&ThickNess=25"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        const CComposeGroup* fresh = Order(k.ordered, k.leaves);
        ASSERT_NE(fresh, nullptr);
        const std::vector<Laid> expected = LaidOut(*fresh);
        const double bays[] = {Var(*fresh, "L1"), Var(*fresh, "L2")};
        ClearWardrobes();

        CComposeGroup* changed = Order("Width=1800", k.leaves);
        ASSERT_NE(changed, nullptr);
        const CGuiGroup& picked =
            k.onLeaf ? *ChildrenOfKind(*changed, k.leaves ? "掩门" : "移门").front() : *AsGroup(changed->Child(0));
        irr::scene::ISceneNode* node = nullptr;
        for (std::size_t i = 0; !node && i < picked.ChildCount(); ++i)
            node = picked.Child(i)->sceneNode;
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(controller.SceneCommand(k.command, "NodeID=" + IdOf(node) + "&" + k.text));
        EXPECT_TRUE(Notices().empty()) << testing::PrintToString(Notices());

        EXPECT_NEAR(Var(*changed, "L1"), bays[0], 1e-3);
        EXPECT_NEAR(Var(*changed, "L2"), bays[1], 1e-3);
        const std::vector<Laid> laid = LaidOut(*changed);
        ASSERT_EQ(laid.size(), expected.size());
        for (std::size_t i = 0; i < laid.size(); ++i) {
            SCOPED_TRACE(expected[i].what + " " + std::to_string(i));
            EXPECT_EQ(laid[i].what, expected[i].what);
            EXPECT_NEAR(laid[i].x, expected[i].x, 1e-2);
            EXPECT_NEAR(laid[i].y, expected[i].y, 1e-2);
            EXPECT_NEAR(laid[i].z, expected[i].z, 1e-2);
            EXPECT_NEAR(laid[i].width, expected[i].width, 1e-2);
            EXPECT_NEAR(laid[i].depth, expected[i].depth, 1e-2);
            EXPECT_NEAR(laid[i].height, expected[i].height, 1e-2);
        }

        // Against the sides and the partition: the right bay's shelf and rod (in pieces where a
        // divider stands in the bay) run from the partition to the right side, the leaves fill
        // the opening between the sides.
        const CGuiGroup& body = *AsGroup(changed->Child(0));
        const ObjectPlacement& right = body.FindPartByName("右侧板")->placement;
        const ObjectPlacement& partition = body.FindPartByName("中侧板")->placement;
        for (const char* sized : {"右层板", "挂衣杆"}) {
            double from = 1e9;
            double to = -1e9;
            for (std::size_t i = 0; i < body.ChildCount(); ++i) {
                const ObjectPlacement& p = body.Child(i)->placement;
                if (p.ObjectName == sized) {
                    from = std::min(from, p.PositionX);
                    to = std::max(to, p.PositionX + p.SizeX);
                }
            }
            EXPECT_NEAR(from, partition.PositionX + partition.SizeX, 1e-3) << sized;
            EXPECT_NEAR(to, right.PositionX, 1e-3) << sized;
        }
        std::vector<CGuiGroup*> leaves = ChildrenOfKind(*changed, "掩门");
        std::ranges::sort(leaves, {}, [](const CGuiGroup* leaf) { return leaf->placement.PositionX; });
        if (k.leaves) {
            ASSERT_FALSE(leaves.empty());
            EXPECT_NEAR(leaves.front()->placement.PositionX, body.FindPartByName("左侧板")->placement.SizeX, 1e-3);
            EXPECT_NEAR(leaves.back()->placement.PositionX + leaves.back()->placement.SizeX, right.PositionX, 1e-3);
        }
    }
}

TEST_F(WardrobeCarcassTest, ASizeTheTemplateDoesNotTakeIsRefusedWithItsRange)
{
    struct Case {
        int command;
        std::string text;
        const char* told;
    };
    const Case cases[] = {
        {protocol::CommandCompositionParams, "Width=1000&Height=2400&Depth=600&ThickNess=18",
         "提示:宽度1000超出了模板的范围（1200 ~ 2400）。"},
        {protocol::CommandCompositionParams, "Width=1800&Height=2400&Depth=600&ThickNess=80",
         "提示:板厚80超出了模板的范围（9 ~ 50）。"},
        {protocol::CommandSetGroupValue, "Param=T,80", "提示:值超出最大值50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ClearWardrobes();
        CComposeGroup* wardrobe = Order("Width=1800", false);
        ASSERT_NE(wardrobe, nullptr);
        const std::vector<Laid> before = LaidOut(*wardrobe);
        const std::string node = IdOf(AsGroup(wardrobe->Child(0))->Child(0)->sceneNode);
        EXPECT_FALSE(controller.SceneCommand(k.command, "NodeID=" + node + "&" + k.text));
        EXPECT_EQ(Notices(), std::vector<std::string>{k.told});
        EXPECT_EQ(Var(*wardrobe, "W"), 1800);
        EXPECT_EQ(Var(*wardrobe, "T"), 18);
        const std::vector<Laid> after = LaidOut(*wardrobe);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(std::tie(after[i].x, after[i].width), std::tie(before[i].x, before[i].width)) << after[i].what;
    }
}

}  // namespace
}  // namespace lib3d::test
