// A piece placed in a plan reads the same distances to the walls wherever they show: the plan
// editor's answer to 离墙距离 and the 3D library's NodeWallPos, each shown in the 离墙距离 window,
// and the guides drawn over the 3D view, all the real distances from the piece's footprint to the
// walls' inner faces. The piece is the sample flat's bed, whose mesh lies 5 mm in front of its
// position; the room is the bedroom sample's, 4000 x 3600 mm inside, a door and a window in its
// walls. The plan editor, the library's controller and the window run in this process, the view on
// the X server.
#include "designer/Uformwallpos.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/MainCommandRouting.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"
#include "quvavr/FrameOverlay.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/planmovie/RecordingHost.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <ICameraSceneNode.h>

#include <QGuiApplication>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace lib3d;

// The bedroom sample's floor and walls, in plan units of 20 mm: inner faces at x 0 and 200, y 0
// and 180; the door in the east wall, the window in the south wall.
constexpr const char* Bedroom =
    "wireState=0!name=地面#1&qv2dname=卧室&rname=卧室&array=0,0;200,0;200,180;0,180;A&area=36000&zpos=0"
    "&topzpos=2800&bitmap=.\\media\\floorwood.bmp&bmpw=1200&bmpl=1200&col=12632256"
    "!name=自由墙#1&qv2dname=墙1&pl1x=-10&pl1y=-10&pr1x=210&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0&length=10"
    "&xpos=100&ypos=-5&rot=0&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=.\\media\\wallpaint.bmp"
    "!name=自由墙#2&qv2dname=墙2&pl1x=210&pl1y=-10&pr1x=210&pr1y=190&pl2x=200&pl2y=0&pr2x=200&pr2y=180"
    "&length=10&xpos=205&ypos=90&rot=90&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=.\\media\\wallpaint.bmp"
    "&holedata=height=2100,width=900,xpos=0,inx=-1300,outx=-1300,zpos=0,qv2dname=门"
    "!name=自由墙#3&qv2dname=墙3&pl1x=210&pl1y=190&pr1x=-10&pr1y=190&pl2x=200&pl2y=180&pr2x=0&pr2y=180"
    "&length=10&xpos=100&ypos=185&rot=180&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=.\\media\\wallpaint.bmp"
    "&holedata=height=1500,width=1500,xpos=0,inx=0,outx=0,zpos=900,qv2dname=窗"
    "!name=自由墙#4&qv2dname=墙4&pl1x=-10&pl1y=190&pr1x=-10&pr1y=-10&pl2x=0&pl2y=180&pr2x=0&pr2y=0&length=10"
    "&xpos=-5&ypos=90&rot=-90&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=.\\media\\wallpaint.bmp";

// The bed, 1500 wide and 2000 long, its middle at (x, y) mm turned `rot` degrees on the plan.
std::string PlanWithBed(double x, double y, int rot)
{
    using platform::text::FormatGeneral;
    return std::string(Bedroom) + "!name=双人床#1&qv2dname=双人床&file=双人床.3ds&xpos=" + FormatGeneral(x / 20)
           + "&ypos=" + FormatGeneral(y / 20) + "&width=75&length=100&zheight=1000&zpos=0&rot="
           + platform::text::FormatInt(rot) + "&info=PartsName=双人床,PSTypeName=床,PartsNumber=B1";
}

class WallDistancesX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        (void)folder.MakeFolder("\\product");
        ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
        panel = std::make_unique<test::FakeHostPanel>([] { return Fetch(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {400, 300}));
        ASSERT_NE(CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0), 0u);
        auto overlay = std::make_unique<quvavr::RecordingOverlay>();
        guides = overlay.get();
        Controller().SetFrameOverlay(std::move(overlay));
    }
    void TearDown() override { ReleaseSceneController(); }

    static CSceneController& Controller() { return *GetSceneController(); }

    static std::string Fetch()
    {
        std::string buffer(HostTextBufferSize, '\0');
        return RunMainCommand(Controller(), 5001, buffer.data()) == 1 ? std::string(buffer.c_str()) : std::string();
    }

    // What the window shows of a record handed to it as the main window does, "B:.. F:.. L:..
    // R:..", its disabled edits left out.
    std::string InWindow(const std::string& record)
    {
        window.hide();
        window.PositionText = record;
        window.show();
        std::string shown;
        const std::pair<const char*, QSpinBox*> edits[] = {
            {"B:", window.EditBpos}, {"F:", window.EditFpos}, {"L:", window.EditLpos}, {"R:", window.EditRpos}};
        for (const auto& [prefix, edit] : edits) {
            if (edit->isEnabled())
                shown += (shown.empty() ? "" : " ") + std::string(prefix) + edit->text().toStdString();
        }
        return shown;
    }

    // The guides of a frame over the view from above the room, in the window's order.
    std::string InGuides()
    {
        irr::scene::ICameraSceneNode* camera = Controller().session.document.mainCamera;
        camera->setPosition(PlanToScene(2000, 2600, 9000));
        camera->setTarget(PlanToScene(2000, 1800, 0));
        camera->updateAbsolutePosition();
        Controller().RenderFrame();
        std::map<char, std::string> labels;
        for (const auto& item : guides->items) {
            if (item.kind == quvavr::RecordingOverlay::Kind::Text)
                labels[item.text.front()] = item.text;
        }
        std::string shown;
        for (const char side : {'B', 'F', 'L', 'R'}) {
            if (labels.contains(side))
                shown += (shown.empty() ? "" : " ") + labels[side];
        }
        return shown;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    quvavr::RecordingOverlay* guides = nullptr;
    designer::TFormWallPos window;
};

TEST_F(WallDistancesX11Test, ThePlanTheWindowAndTheGuidesReadTheSameDistances)
{
    struct Case {
        const char* name;
        double x, y;
        int rot;
        const char* distances;
    };
    const Case cases[] = {
        {"its back against the north wall", 1600, 1000, 0, "B:0 F:1600 L:850 R:1650"},
        {"turned a quarter, 800 from the west wall", 1800, 1750, 90, "B:1200 F:800 L:1000 R:1100"},
        {"facing the north wall, against it", 1000, 1000, 180, "F:0 L:2250 R:250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planmovie::PlanMovieWidget movie;
        movie.resize(800, 600);
        movie.show();
        planmovie::test::RecordingHost host(movie);
        host.Set("importqvd_str", PlanWithBed(c.x, c.y, c.rot));
        (void)host.Take();
        const QPoint bed = movie.View().Viewport().ToControl().map(QPointF(c.x / 20, c.y / 20)).toPoint();
        QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, bed);
        (void)host.Take();
        host.Set("getobjpos_command", "1");
        std::string planRecord;
        for (const auto& [command, text] : host.Take())
            if (command == "objroompos")
                planRecord = text;
        host.Set("all3d_command", "1");
        const auto handed = host.Take();
        ASSERT_EQ(handed.size(), 2u);
        ASSERT_EQ(handed[1].first, "ToQv3d");

        ASSERT_TRUE(ShowHostScene(Controller(), handed[1].second, 0, 0));
        irr::scene::ISceneNode* bedNode = nullptr;
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == "双人床")
                bedNode = node;
        ASSERT_NE(bedNode, nullptr);
        Controller().session.selection.node = bedNode;
        panel->received.clear();
        std::string none;
        (void)RunMainCommand(Controller(), protocol::CommandWallPositionReport, none.data());
        ASSERT_FALSE(panel->received.empty());
        const std::string sceneRecord = panel->received.back().text;
        EXPECT_EQ(GetRecordValue("command", sceneRecord), "NodeWallPos");

        EXPECT_EQ(InWindow(planRecord), c.distances) << planRecord;
        EXPECT_EQ(InWindow(sceneRecord), c.distances) << sceneRecord;
        EXPECT_EQ(InGuides(), c.distances);
    }
}

}  // namespace
