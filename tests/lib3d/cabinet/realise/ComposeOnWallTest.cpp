// Scene command 5141 on the null-driver room, the cursor in the middle of the view: over the north
// wall the host is told the wall, the hit point in scene units and the wall's free run and height
// in millimetres, with the template file; a wardrobe at the wall's first end moves the run's start
// to its side. Over the floor the user is told that no wall was found and the host nothing.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/win/MessageDispatch.h"
#include "protocol/HostProtocol.h"

#include <ICameraSceneNode.h>

#include <cstdlib>
#include <tuple>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

constexpr platform::win::WindowHandle ComposeHostHandle = 0x5141;
constexpr const char* ComposeTemplate = "\\定制产品\\整体衣柜\\两门衣柜.xml";

class ComposeOnWallTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        controller.session.hostChannel.hostWindow = ComposeHostHandle;
        // The view's centre is the cursor: on the null driver the screen is 800 x 600.
        controller.cursorInView = irr::core::position2di(400, 300);
        wall = PickWallAlongLine(controller.session.document, {PlanToScene(2000, 1500, 1000), PlanToScene(2000, -500, 1000)});
        ASSERT_NE(wall, nullptr);
        std::tie(first, second) = GetWallFloorEnds(Realiser(), *wall);
        length = (second - first).getLength() * 100.0;
    }

    // The camera in the room's middle, 1.5 m up, looking at a plan point.
    void LookAt(double x, double y, double z)
    {
        irr::scene::ICameraSceneNode* camera =
            Scene().addCameraSceneNode(nullptr, PlanToScene(2000, 1500, 1500), PlanToScene(x, y, z));
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        camera->render();
    }

    [[nodiscard]] std::string Id(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    [[nodiscard]] static double Number(const std::string& text, const char* key)
    {
        return std::atof(GetRecordValue(key, text).c_str());
    }

    irr::scene::ISceneNode* wall = nullptr;
    vector3df first, second;
    double length = 0;
    std::vector<std::string> hostTexts;
    platform::win::MessageHandlerRegistration host{
        ComposeHostHandle,
        [this](platform::win::MessageId, platform::win::WParam, platform::win::LParam)
            -> std::optional<platform::win::LResult> {
            hostTexts.push_back(controller.session.hostChannel.hostCommandText);
            return 0;
        }};
};

TEST_F(ComposeOnWallTest, TheHostIsToldTheWallTheHitPointAndTheFreeRunAroundIt)
{
    LookAt(2000, -500, 1500);
    struct Case {
        const char* name;
        double wardrobeWidth;  // at the wall's first end; 0 for none
        double start;
    };
    const Case cases[] = {{"empty wall", 0, 0}, {"a wardrobe at the first end", 1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.wardrobeWidth > 0) {
            ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, "WallNodeID=" + Id(wall) + "&XmlFile=" + ComposeTemplate +
                                                                     "&PosType=1&Distance=0&Width=1000"));
        }
        hostTexts.clear();
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandComposeOnWall, ComposeTemplate));
        ASSERT_EQ(hostTexts.size(), 1u);
        const std::string& text = hostTexts.front();
        EXPECT_EQ(text.rfind("command=ComposeGroup&WallNodeID=" + Id(wall) + "&xpos=", 0), 0u) << text;
        // The inner face of the north wall, straight ahead: scene units.
        const vector3df hit = PlanToScene(2000, 0, 1500);
        EXPECT_NEAR(Number(text, "xpos"), hit.X, 1e-3) << text;
        EXPECT_NEAR(Number(text, "ypos"), hit.Y, 1e-3) << text;
        EXPECT_NEAR(Number(text, "zpos"), hit.Z, 1e-3) << text;
        // The run and the height: millimetres, the height up to the room's ceiling.
        EXPECT_NEAR(Number(text, "start"), c.start, 0.5) << text;
        EXPECT_NEAR(Number(text, "width"), length - c.start, 0.5) << text;
        EXPECT_NEAR(Number(text, "height"), 2800, 0.5) << text;
        EXPECT_EQ(GetRecordValue("XmlFile", text), ComposeTemplate);
        EXPECT_EQ(text.substr(text.size() - std::string(ComposeTemplate).size()), ComposeTemplate);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ComposeOnWallTest, OverTheFloorTheUserIsToldThatNoWallWasFound)
{
    LookAt(2000, 1400, 0);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandComposeOnWall, ComposeTemplate));
    EXPECT_TRUE(hostTexts.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"软件提示:未找到附着墙体。"});
}

}  // namespace
}  // namespace lib3d::test
