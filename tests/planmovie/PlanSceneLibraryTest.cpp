// The plan the host's gestures drew goes, as the editor hands it over for the 3D view and with
// the scene-setting records the host puts in front, through Show3dScene type 0 of the built
// libquva3d.so; the library's material report (5023) then names every floor and both faces of
// every straight wall by its plan name.
#include "platform/win/WindowHandle.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "planmovie/model/PlanNames.h"
#include "tests/planmovie/RecordingHost.h"
#include "tests/support/Quva3dHost.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

using namespace planmovie;
using lib3d::test::Quva3d;
using test::RecordingHost;

// The host's 3D panel: the library signals an event text with a mouse move, the panel fetches it.
class HostPanel : public QWidget {
public:
    HostPanel() { setMouseTracking(true); }
    std::vector<std::string> events;

protected:
    void mouseMoveEvent(QMouseEvent*) override
    {
        const int length = Quva3d().GetHostCommandText(nullptr, 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        Quva3d().GetHostCommandText(text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        events.push_back(std::move(text));
    }
};

// How often each plan name is reported: "!"-led records with "qv2dname=" first.
std::map<std::string, int> ReportedNames(const std::string& report)
{
    std::map<std::string, int> names;
    std::size_t at = 0;
    while ((at = report.find("!qv2dname=", at)) != std::string::npos) {
        at += 10;
        const std::size_t end = report.find_first_of("&!", at);
        ++names[report.substr(at, end - at)];
    }
    return names;
}

TEST(PlanSceneLibraryTest, MaterialReportNamesEveryFloorAndBothFacesOfEveryWall)
{
    ASSERT_TRUE(Quva3d().Complete());
    tests::support::TempProgramFolder folder;
    ASSERT_TRUE(lib3d::test::WriteFlatFiles(folder));

    PlanMovieWidget movie;
    movie.resize(800, 600);
    movie.show();
    RecordingHost host(movie);
    const auto at = [&](double x, double y) { return movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint(); };

    // The wizard's rooms, a room drawn wall by wall and closed with C, its floor found by a click,
    // one of its walls split, an arc wall, dimensions and a property answer.
    host.Set("thick_value", "120");
    host.Set("wizardroom_command", "height=2800&length=5000&width=4000");
    host.Set("wizardlroom_command", "height=2800&sidea=5000&sideb=4000&sidec=5000&sided=2000&rot=90");
    host.Set("freewall_command", "2800");
    host.Set("zoomall_command", "1");
    RecordingHost::Settle();
    for (const QPointF p : {QPointF(0, 300), QPointF(200, 300), QPointF(200, 450), QPointF(0, 450)})
        QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, at(p.x(), p.y()));
    QTest::keyClick(&movie.View(), Qt::Key_C);
    host.Set("autofloor_command", "1");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, at(100, 380));
    host.Set("breakwalla_command", "1");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, at(80, 300));
    host.Set("arcwall_command", "1");
    RecordingHost::Settle();
    for (const QPointF p : {QPointF(700, 0), QPointF(760, 60), QPointF(700, 120)})
        QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, at(p.x(), p.y()));
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    host.Set("roomdata_command", "地面#1");
    host.Set("roombz_command", "1");
    host.Set("autowallbz_str", "2&1");
    host.Set("property_str", "name=roomobj_1&tjxian=1&wallthick=6&rname=客厅");
    host.Set("all3d_command", "1");
    const auto commands = host.Take();
    ASSERT_FALSE(commands.empty());
    ASSERT_EQ(commands.back().first, "ToQv3d");
    const std::string plan = commands.back().second;

    std::map<std::string, int> expected;
    for (const PlanObject& object : movie.Document().Objects()) {
        if (object.kind == PlanKind::Room)
            expected[std::string(object.PlanName())] = 1;
        else if (object.kind == PlanKind::FreeWall)
            expected[std::string(object.PlanName())] = 2;
    }
    ASSERT_EQ(expected.size(), 3u + 4 + 6 + 5);  // three floors; the walls, one of them split in two

    // The host's records in front: three rooms, the template dialog's starting options.
    const std::string scene = "RoomCount=3!wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!" + plan;
    HostPanel panel;
    panel.resize(640, 480);
    panel.show();
    ASSERT_NE(Quva3d().CreateD3dNew(platform::win::HandleOf(&panel), folder.Path().c_str(), 0), 0u);
    ASSERT_EQ(Quva3d().Show3dScene(scene.c_str(), 0, 1), 1);
    panel.events.clear();
    std::string none;
    ASSERT_EQ(Quva3d().MainCommand(5023, none.data()), 1);
    const auto report = std::find_if(panel.events.begin(), panel.events.end(),
                                     [](const std::string& e) { return e.starts_with("command=AllMatData&"); });
    ASSERT_NE(report, panel.events.end());
    std::map<std::string, int> reported = ReportedNames(*report);
    for (const auto& [name, count] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reported[name], count);
    }
}

// A door and a window dropped on the wizard room's walls, a column and a picture block: the
// library builds them from the editor's text, and its material report names the door as an
// opening with the casing its dialog answer gave it.
TEST(PlanSceneLibraryTest, DoorAndWindowReachTheSceneAsOpenings)
{
    ASSERT_TRUE(Quva3d().Complete());
    tests::support::TempProgramFolder folder;
    ASSERT_TRUE(lib3d::test::WriteFlatFiles(folder));
    (void)folder.MakeFolder("\\product\\models");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.OnDisk("\\product\\models"), folder.OnDisk("\\media")));
    (void)folder.MakeFolder("\\elements\\buildings");
    QImage rug(64, 32, QImage::Format_RGB32);
    rug.fill(QColor(0x30, 0x90, 0x40));
    ASSERT_TRUE(rug.save(QString::fromStdString(folder.OnDisk("\\elements\\buildings\\地毯.png").string())));
    const std::string buildings = folder.Path().string() + "\\elements\\buildings\\";

    PlanMovieWidget movie;
    movie.resize(800, 600);
    movie.show();
    RecordingHost host(movie);
    host.Set("thick_value", "120");
    host.Set("wizardroom_command", "height=2800&length=5000&width=4000");
    RecordingHost::Settle();
    const auto stage = [&](double x, double y) {
        const QPointF control = movie.View().Viewport().ToControl().map(QPointF(x, y));
        const StageFit& fit = movie.View().Viewport().Fitted();
        return "xpos=" + std::to_string((control.x() - fit.offsetX) * fit.scale)
               + "&ypos=" + std::to_string((control.y() - fit.offsetY) * fit.scale);
    };
    const auto drop = [&](const std::string& part, double x, double y) {
        host.Set("createparts_command", part);
        host.Set("dragmove_command", stage(x, y));
        host.Set("dragdrop_command", "1");
        RecordingHost::Settle();
    };
    drop("name1=木门&width1=45&length1=10&file1=" + buildings + "木门\\木门&zheight1=2100&xpos1=0&ypos1=0&rot1=0&zpos1=0",
         100, 4);
    host.Set("objprop_command", "1");
    host.Set("windoorprop_command", "target=木门#1&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=1&framewidth=60");
    drop("name1=推拉窗&width1=75&length1=10&file1=" + buildings + "推拉窗\\推拉窗&zheight1=1500&xpos1=0&ypos1=0&rot1=0"
         "&zpos1=900", 150, 196);
    drop("name1=方柱&width1=20&length1=20&file1=" + buildings + "方柱\\方柱&zheight1=2800&xpos1=0&ypos1=0&rot1=0&zpos1=0",
         200, 150);
    drop("name1=地毯&width1=80&length1=40&file1=" + buildings + "地毯.png&bmpfw1=64&bmpfh1=32&zheight1=10&xpos1=0&ypos1=0"
         "&rot1=0&zpos1=0", 120, 100);
    host.Set("all3d_command", "1");
    const auto commands = host.Take();
    ASSERT_EQ(commands.back().first, "ToQv3d");
    const std::string plan = commands.back().second;
    for (const char* placed : {"name=木门#1&", "name=推拉窗#1&", "name=方柱#1&", "name=PNG图块#1&"})
        EXPECT_NE(plan.find(placed), std::string::npos) << placed;
    EXPECT_NE(plan.find("qv2dname=木门#1"), std::string::npos);   // the top wall's hole text
    EXPECT_NE(plan.find("qv2dname=推拉窗#1"), std::string::npos);  // the bottom wall's

    HostPanel panel;
    panel.resize(640, 480);
    panel.show();
    ASSERT_NE(Quva3d().CreateD3dNew(platform::win::HandleOf(&panel), folder.Path().c_str(), 0), 0u);
    ASSERT_EQ(Quva3d().Show3dScene(plan.c_str(), 0, 1), 1);
    panel.events.clear();
    std::string none;
    ASSERT_EQ(Quva3d().MainCommand(5023, none.data()), 1);
    const auto find = [&](std::string_view start) {
        const auto found = std::find_if(panel.events.begin(), panel.events.end(),
                                        [&](const std::string& e) { return e.starts_with(start); });
        return found == panel.events.end() ? std::string() : *found;
    };
    const std::string materials = find("command=AllMatData&");
    EXPECT_NE(materials.find("!qv2dname=木门#1&nodetype=4&hasframe=1&framemat3d="), std::string::npos) << materials;
    EXPECT_NE(materials.find("!qv2dname=推拉窗#1&nodetype=4&hasframe=0"), std::string::npos) << materials;
    const std::string objects = find("command=AllQv2Data&");
    EXPECT_NE(objects.find("方柱#1"), std::string::npos) << objects;
}

}  // namespace

namespace {

// The golden flat goes into 3D and straight back, as the host hands the library's reports to
// the editor: every object keeps its place, size and turn (units and angles agree both ways),
// and the floors, walls and doors carry the materials the library reported for them.
TEST(PlanSceneLibraryTest, GoldenFlatComesBackFrom3dAsItWent)
{
    ASSERT_TRUE(Quva3d().Complete());
    tests::support::TempProgramFolder folder;
    ASSERT_TRUE(lib3d::test::WriteFlatFiles(folder));
    (void)folder.MakeFolder("\\product\\models");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.OnDisk("\\product\\models"), folder.OnDisk("\\media")));
    std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
    std::stringstream flat;
    flat << file.rdbuf();

    PlanMovieWidget movie;
    movie.resize(800, 600);
    movie.show();
    RecordingHost host(movie);
    host.Set("importqvd_str", flat.str());
    host.Set("all3d_command", "1");
    const auto commands = host.Take();
    ASSERT_EQ(commands.back().first, "ToQv3d");
    const std::string before = movie.Document().Text();

    HostPanel panel;
    panel.resize(640, 480);
    panel.show();
    ASSERT_NE(Quva3d().CreateD3dNew(platform::win::HandleOf(&panel), folder.Path().c_str(), 0), 0u);
    const std::string scene = "RoomCount=3!wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!"
                              + commands.back().second;
    ASSERT_EQ(Quva3d().Show3dScene(scene.c_str(), 0, 1), 1);
    panel.events.clear();
    std::string none;
    ASSERT_EQ(Quva3d().MainCommand(5023, none.data()), 1);

    // The host's side: each report into its variable.
    std::map<std::string, std::string> reports;
    for (const std::string& event : panel.events) {
        const std::size_t end = event.find('&');
        reports[event.substr(8, end - 8)] = event;
    }
    const auto afterBang = [](const std::string& text) {
        const std::size_t bang = text.find('!');
        return bang == std::string::npos ? std::string() : text.substr(bang + 1);
    };
    const auto records = [&](const std::string& text) {
        std::string list = afterBang(text);
        if (!list.empty())
            list.pop_back();  // the list's closing "!"
        return list;
    };
    const std::string deleted = reports["AllDelData"].substr(reports["AllDelData"].find("namelist=") + 9);
    const std::string maps = records(reports["AllFloorMap"]);
    const std::string objects = records(reports["AllQv2Data"]);
    const std::string materials = afterBang(reports["AllMatData"]);
    ASSERT_FALSE(objects.empty());
    ASSERT_FALSE(materials.empty());
    EXPECT_TRUE(deleted.empty());
    for (const auto& [name, value] : {std::pair{"updatedel_command", deleted}, {"updatemap_command", maps},
                                      {"update_command", objects}, {"updatemat_command", materials}})
        if (!value.empty())
            host.Set(name, value);
    RecordingHost::Settle();

    PlanDocument was;
    std::string error;
    ASSERT_TRUE(was.Load(before, error));
    ASSERT_EQ(was.Objects().size(), movie.Document().Objects().size()) << objects;  // nothing added or lost
    int placed = 0;
    for (std::size_t i = 0; i < was.Objects().size(); ++i) {
        const protocol::PlanRecord& old = was.Objects()[i].record;
        const protocol::PlanRecord& now = movie.Document().Objects()[i].record;
        SCOPED_TRACE(old.Text());
        for (const char* key : {"xpos", "ypos", "zpos", "rot", "width", "length", "zheight", "array", "pl1x", "pr2y"})
            EXPECT_EQ(now.Value(key), old.Value(key)) << key;
        placed += was.Objects()[i].kind == PlanKind::Model;
    }
    EXPECT_EQ(placed, 16);
    // Each reported material is on its object: floors and walls (both faces) and the casings.
    std::map<std::string, int> faces;
    int dressed = 0;
    for (std::size_t at = 0; at < materials.size();) {
        const std::size_t end = std::min(materials.find('!', at), materials.size());
        const protocol::PlanRecord report = protocol::PlanRecord::Parse(std::string_view(materials).substr(at, end - at));
        at = end + 1;
        const auto id = FindByPlanName(movie.Document(), report.Value("qv2dname"));
        ASSERT_TRUE(id) << report.Text();
        const PlanObject& object = *movie.Document().Find(*id);
        SCOPED_TRACE(object.record.Text());
        if (object.kind == PlanKind::Room) {
            EXPECT_EQ(object.record.Value("material3d"), report.Value("material3d"));
            ++dressed;
        } else if (object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall) {
            const char* key = faces[std::string(report.Value("qv2dname"))]++ == 0 ? "material3d" : "material3d1";
            EXPECT_EQ(object.record.Value(key), report.Value("material3d")) << key;
            ++dressed;
        } else if (report.Value("hasframe") == "1") {
            EXPECT_EQ(object.record.Value("framemat3d"), report.Value("framemat3d"));
            ++dressed;
        }
    }
    EXPECT_EQ(dressed, 3 + 8 + 5);  // three floors, both faces of the four free walls, five casings
    // Once more through 3D: nothing moves.
    const std::string back = movie.Document().Text();
    host.Set("update_command", objects);
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Text(), back);
}

}  // namespace
