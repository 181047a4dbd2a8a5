// Merging two wardrobes of the four-wall room and taking the merge back: a second wardrobe left
// of the first is refused with the message, a closed options dialog merges nothing; a merge
// lists one new composition in place of both (one shared middle side drops the second's left
// side panel and reads its TL as 0), leaves the furniture standing inside them, and one undo
// gives both back whole with the notice. Shift + left click on the second wardrobe while the
// first is selected is the gesture; without Shift the click only selects.
#include "CabinetTrees.h"

#include "lib3d/commands/selection/Undo.h"
#include "lib3d/frame/input/CompositionMerge.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/KeyState.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace lib3d::test {
namespace {

using irr::core::vector3df;
namespace ui = platform::ui;

constexpr const char* kRefused = "软件提示:合并柜体必须在原柜体右侧。";
constexpr const char* kRestored = "软件提示:合并柜已恢复为两个独立柜体。";

class ComposeMergingTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        Place();
    }

    void Place()
    {
        quvavr::GetKeyState().Reset();
        // Two 1200 wide wardrobes side by side against the north wall, 100 mm apart.
        BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0) + tests::support::WardrobeRecord("衣柜2", 2300, 0));
        ASSERT_EQ(Lists().compositions.size(), 2u);
        left = Lists().compositions[0].get();
        right = Lists().compositions[1].get();
        // Which of the two stands left as a wardrobe sees it: the other lies at its positive x.
        if (left->WorldToLocal(right->LocalToWorld({})).x < 0)
            std::swap(left, right);
    }

    void TearDown() override
    {
        quvavr::GetKeyState().Reset();
        CabinetTreeTest::TearDown();
    }

    // The options dialog answered with the radio of that id and OK.
    void AnswerOptions(const char* radio)
    {
        ui.AnswerModal([radio](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(radio)->click();
            dialog.findChild<QPushButton*>("1")->click();
            return dialog.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
        });
    }

    static CGuiGroup* Body(const CComposeGroup& composition)
    {
        for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
            CGuiGroup* group = AsGroup(composition.Child(i));
            if (group && group->GoodsType == "柜体")
                return group;
        }
        return nullptr;
    }

    // The x of the body's parts of that name, in the body's frame, ascending.
    static std::vector<double> PlacesOf(const CComposeGroup& composition, std::string_view name)
    {
        std::vector<double> xs;
        const CGuiGroup* body = Body(composition);
        for (std::size_t i = 0; body && i < body->ChildCount(); ++i) {
            if (body->Child(i)->placement.ObjectName == name)
                xs.push_back(body->Child(i)->placement.PositionX);
        }
        std::ranges::sort(xs);
        return xs;
    }

    static int PartsNamed(const CGuiGroup& group, std::string_view name)
    {
        std::vector<CCabinetPart*> parts;
        group.CollectParts(parts, "");
        return static_cast<int>(std::ranges::count_if(parts, [name](CCabinetPart* p) { return p->placement.ObjectName == name; }));
    }

    static int GroupsNamed(const CComposeGroup& composition, std::string_view name)
    {
        int count = 0;
        for (std::size_t i = 0; i < composition.ChildCount(); ++i)
            count += AsGroup(composition.Child(i)) && composition.Child(i)->placement.ObjectName == name ? 1 : 0;
        return count;
    }

    // A chair standing in the middle of the wardrobe's lower half.
    irr::scene::ISceneNode* AddChair(const CComposeGroup& composition)
    {
        const Vec3d at = composition.LocalToWorld({600, 300, 500});
        const vector3df centre = PlanToScene(at.x, at.y, at.z);
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), centre - vector3df(1), centre + vector3df(1));
        irr::scene::ISceneNode* chair = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        chair->setName("餐椅.3ds");
        chair->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(chair);
        return chair;
    }

    // The message boxes shown, "caption:text".
    std::vector<std::string> Told() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records()) {
            if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        }
        return texts;
    }

    std::size_t Modals() const
    {
        return static_cast<std::size_t>(std::ranges::count_if(
            ui.Records(), [](const platform::ui::UiRecord& r) { return r.kind == platform::ui::UiRecord::Kind::Modal; }));
    }

    CComposeGroup* left = nullptr;
    CComposeGroup* right = nullptr;
};

TEST_F(ComposeMergingTest, ASecondWardrobeLeftOfTheFirstOrAClosedDialogMergesNothing)
{
    const std::size_t nodes = controller.session.document.nodeList.size();
    const std::size_t texts = controller.session.undo.texts.size();
    EXPECT_EQ(AttachCompose(Realiser(), *right, *left), nullptr);
    EXPECT_EQ(Told(), std::vector<std::string>{kRefused});
    EXPECT_EQ(Modals(), 0u) << "refused before the options are asked";

    ui.ClearRecords();
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    EXPECT_EQ(AttachCompose(Realiser(), *left, *right), nullptr);
    EXPECT_EQ(Modals(), 1u);
    EXPECT_TRUE(Told().empty());

    EXPECT_EQ(Lists().compositions.size(), 2u);
    EXPECT_TRUE(Lists().detachedCompositions.empty());
    EXPECT_EQ(controller.session.document.nodeList.size(), nodes);
    EXPECT_EQ(controller.session.undo.texts.size(), texts);
}

TEST_F(ComposeMergingTest, MergeReplacesBothAndOneUndoGivesThemBackWhole)
{
    const struct {
        const char* radio;
        int leftSides;
        double secondMiddleFromItsRight;  // the second's 中侧板 reads TL
    } cases[] = {
        {"1134", 2, 1182 - 50},
        {"1135", 1, 1182 - 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        Place();
        // The second's middle side stands at TL, so that the merge shows what it read.
        CGuiGroup* secondBody = Body(*right);
        ASSERT_NE(secondBody, nullptr);
        secondBody->FindPartByName("中侧板")->fx = "TL";
        right->SetVarValue("TL", 50);
        right->EvaluateFormulas();
        ASSERT_EQ(PlacesOf(*right, "中侧板"), std::vector<double>{50});
        irr::scene::ISceneNode* chair = AddChair(*left);
        const std::size_t nodes = controller.session.document.nodeList.size();
        const std::string firstId = PartNodeIDText(*left);
        const std::string secondId = PartNodeIDText(*right);
        CComposeGroup* const first = left;
        CComposeGroup* const second = right;

        AnswerOptions(c.radio);
        CComposeGroup* merged = AttachCompose(Realiser(), *first, *second);
        ASSERT_NE(merged, nullptr);
        ASSERT_EQ(Lists().compositions.size(), 1u);
        EXPECT_EQ(Lists().compositions.front().get(), merged);
        ASSERT_EQ(Lists().detachedCompositions.size(), 2u);
        EXPECT_EQ(Lists().detachedCompositions[0].get(), first);
        EXPECT_EQ(Lists().detachedCompositions[1].get(), second);
        EXPECT_EQ(controller.session.undo.texts.back(), "command=AttachCompose&handle=" + PartNodeIDText(*merged)
                                                   + "&First=" + firstId + "&Second=" + secondId);
        EXPECT_EQ(PartsNamed(*merged, "左侧板"), c.leftSides);
        // The first's trim lines run round the whole merged wardrobe: the second's are not
        // taken a second time, shifted past its end.
        EXPECT_EQ(GroupsNamed(*merged, "顶角线"), 1);
        EXPECT_EQ(GroupsNamed(*merged, "贴脚线"), 1);
        const std::vector<double> rights = PlacesOf(*merged, "右侧板");
        const std::vector<double> middles = PlacesOf(*merged, "中侧板");
        ASSERT_EQ(rights.size(), 2u);
        ASSERT_EQ(middles.size(), 2u);
        EXPECT_NEAR(rights[1] - middles[1], c.secondMiddleFromItsRight, 1e-3);
        // The merged wardrobe is in the scene; the two are not, the chair stands.
        EXPECT_NE(Body(*merged)->nodeGroup, nullptr);
        EXPECT_EQ(Body(*first)->nodeGroup, nullptr);
        EXPECT_TRUE(Listed(controller.session.document.nodeList, chair));
        EXPECT_TRUE(Told().empty());

        UndoLastOperation(controller.session);
        ASSERT_EQ(Lists().compositions.size(), 2u);
        EXPECT_EQ(Lists().compositions[0].get(), second);
        EXPECT_EQ(Lists().compositions[1].get(), first);
        EXPECT_TRUE(Lists().detachedCompositions.empty());
        EXPECT_EQ(Told(), std::vector<std::string>{kRestored});
        EXPECT_EQ(PartsNamed(*second, "左侧板"), 1) << "the second comes back whole";
        double tl = 0;
        EXPECT_TRUE(second->GetVarValue("TL", tl));
        EXPECT_EQ(tl, 50);
        EXPECT_NE(Body(*first)->nodeGroup, nullptr);
        EXPECT_NE(Body(*second)->nodeGroup, nullptr);
        EXPECT_TRUE(Listed(controller.session.document.nodeList, chair));
        EXPECT_EQ(controller.session.document.nodeList.size(), nodes);
        ui.ClearRecords();
    }
}

TEST_F(ComposeMergingTest, UndoWithTooFewKeptCompositionsChangesNothing)
{
    AnswerOptions("1134");
    CComposeGroup* merged = AttachCompose(Realiser(), *left, *right);
    ASSERT_NE(merged, nullptr);
    Lists().detachedCompositions.pop_back();
    const std::size_t texts = controller.session.undo.texts.size();
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.undo.texts.size(), texts - 1);
    ASSERT_EQ(Lists().compositions.size(), 1u);
    EXPECT_EQ(Lists().compositions.front().get(), merged);
    EXPECT_TRUE(Told().empty());
}

// The gesture through the controller's events, seen by a camera in the room looking at the
// second wardrobe.
class MergeGestureTest : public ComposeMergingTest {
protected:
    void Press(const vector3df& at)
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, PlanToScene(2000, 2800, 1200), at);
        Scene().setActiveCamera(camera);
        controller.session.document.mainCamera = camera;
        camera->updateAbsolutePosition();
        camera->render();
        const irr::core::position2di point = Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(at, camera);
        irr::SEvent event{};
        event.EventType = irr::EET_MOUSE_INPUT_EVENT;
        event.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
        event.MouseInput.X = point.X;
        event.MouseInput.Y = point.Y;
        (void)controller.OnEvent(event);
    }

    void Shift(irr::EKEY_CODE key, bool down)
    {
        irr::SEvent event{};
        event.EventType = irr::EET_KEY_INPUT_EVENT;
        event.KeyInput.Key = key;
        event.KeyInput.PressedDown = down;
        (void)controller.OnEvent(event);
    }

    vector3df Middle(const CComposeGroup& composition)
    {
        const Vec3d at = composition.LocalToWorld({600, 0, 1200});
        return PlanToScene(at.x, at.y, at.z);
    }
};

TEST_F(MergeGestureTest, LeftShiftClickOnTheSecondWardrobeMergesIt)
{
    const struct {
        const char* name;
        irr::EKEY_CODE key;  // held during the click; KEY_KEY_CODES_COUNT: none
        bool onFirst;
        std::size_t compositions;
    } cases[] = {
        {"left Shift on the second", irr::KEY_LSHIFT, false, 1},
        {"no Shift", irr::KEY_KEY_CODES_COUNT, false, 2},
        {"right Shift", irr::KEY_RSHIFT, false, 2},
        {"left Shift on the first itself", irr::KEY_LSHIFT, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place();
        MoveObjectsEnabled = 1;
        ASSERT_GT(controller.session.SelectNodeGroup(*Body(*left)->nodeGroup), 0);
        if (c.key != irr::KEY_KEY_CODES_COUNT)
            Shift(c.key, true);
        AnswerOptions("1134");
        Press(Middle(c.onFirst ? *left : *right));
        EXPECT_EQ(Lists().compositions.size(), c.compositions);
        if (c.compositions == 1) {
            // The merged wardrobe's body is the selection.
            EXPECT_EQ(controller.session.selection.nodes, Body(*Lists().compositions.front())->nodeGroup->nodes);
        }
        if (c.key != irr::KEY_KEY_CODES_COUNT)
            Shift(c.key, false);
        ui.ClearRecords();
    }
}

}  // namespace
}  // namespace lib3d::test
