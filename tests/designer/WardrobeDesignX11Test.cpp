// A design with a whole wardrobe in the design program, on the X server with the built 3D
// library: the bundled three-room flat with the bundled two-door wardrobe against the bedroom's
// north wall opens and shows the wardrobe in 三维; a click on a sliding-door leaf hands the program
// the cabinet's text; a new picture on the leaf changes its pixels; 平面 and 三维 again keep one
// wardrobe at the same place, its leaf included, and nothing else; the design saved and opened in a
// new window shows the same wardrobe. The pictures are saved in the build tree.
#include "designer/Umain.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Upasswordnew.h"

#include "planmovie/model/PlanObject.h"
#include "planmovie/protocol/PlanMovieWidget.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace designer {
namespace {
// The helpers' own namespace keeps their names apart from the other files of a unity batch.
namespace wardrobe {

using tests::support::PumpEvents;

QString WardrobeArtifact(const char* name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

// The bedroom (x 210 to 350 units) gets a 1800 mm wardrobe on its north wall, 200 mm from its
// west end.
constexpr const char* kWardrobe = "name=整体衣柜#1&qv2dname=主卧衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                  "&xpos=220&ypos=0&zpos=0&width=90&length=30&zheight=2400&rot=0";

void ShowAndWait(TFormMain& form)
{
    form.resize(1200, 820);
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    ASSERT_TRUE(tests::support::PumpUntil([&form] { return !form.TimerStart->isActive(); }));
    PumpEvents(300);
}

void To3d(TFormMain& form)
{
    form.SButton3D->click();
    (void)tests::support::PumpUntil(
        [&form] { return form.GetViewMode() == 3 && !form.Design.CurrentSceneText.empty(); });
    ASSERT_EQ(form.GetViewMode(), 3);
    PumpEvents(800);
}

void ToPlan(TFormMain& form)
{
    form.SButton2D->click();
    PumpEvents(800);
}

QWidget* EngineWindow(TFormMain& form)
{
    return QWidget::find(static_cast<WId>(form.Exchange3d.D3dWindow));
}

// The frame without the floating tool bar that a selection brings up.
QImage View(TFormMain& form)
{
    form.FormToolBtn->hide();
    form.Send3dCommand(4000, "");  // a command without a case: one frame
    PumpEvents(200);
    QGuiApplication::sync();
    return form.screen()->grabWindow(static_cast<WId>(form.Exchange3d.D3dWindow)).toImage();
}

// A left click on the 3D view; the selection text the program was handed.
std::string ClickAt(TFormMain& form, QPoint at)
{
    QWidget* view = EngineWindow(form);
    if (!view)
        return {};
    form.FormToolBtn->SelectionText.clear();
    const QPointF point(at);
    QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    PumpEvents(60);
    return form.FormToolBtn->SelectionText;
}

// The first point of a coarse grid, from the middle outwards, whose click picks a sliding-door leaf.
std::optional<QPoint> FindDoorLeaf(TFormMain& form, const QSize& size)
{
    std::vector<QPoint> grid;
    for (int y = size.height() / 12; y < size.height(); y += size.height() / 12)
        for (int x = size.width() / 16; x < size.width(); x += size.width() / 16)
            grid.emplace_back(x, y);
    const QPoint middle(size.width() / 2, size.height() / 2);
    std::ranges::sort(grid, {}, [&middle](QPoint p) { return (p - middle).manhattanLength(); });
    const auto leafAt = [&form](QPoint point) { return GetKeyValue("ObjName", ClickAt(form, point)) == "移门"; };
    const auto hit = std::ranges::find_if(grid, leafAt);
    if (hit == grid.end())
        return std::nullopt;
    // The middle of the door's hits round the first one: away from its edges.
    QPoint sum;
    int hits = 0;
    for (int dy = -48; dy <= 48; dy += 8)
        for (int dx = -24; dx <= 24; dx += 8)
            if (leafAt(*hit + QPoint(dx, dy))) {
                sum += *hit + QPoint(dx, dy);
                ++hits;
            }
    return sum / hits;
}

// The mean colour of each cell of a 12 x 8 grid.
std::vector<QRgb> Regions(const QImage& frame)
{
    std::vector<QRgb> means;
    constexpr int columns = 12, rows = 8;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = row * frame.height() / rows; y < (row + 1) * frame.height() / rows; ++y)
                for (int x = column * frame.width() / columns; x < (column + 1) * frame.width() / columns; ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    r += qRed(pixel);
                    g += qGreen(pixel);
                    b += qBlue(pixel);
                    ++n;
                }
            means.push_back(n ? qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)) : 0);
        }
    return means;
}

// How many cells of two frames differ by more than the tolerance in some channel.
int DifferentRegions(const QImage& a, const QImage& b, int tolerance = 12)
{
    const std::vector<QRgb> first = Regions(a);
    const std::vector<QRgb> second = Regions(b);
    int different = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        different += std::abs(qRed(first[i]) - qRed(second[i])) > tolerance
                     || std::abs(qGreen(first[i]) - qGreen(second[i])) > tolerance
                     || std::abs(qBlue(first[i]) - qBlue(second[i])) > tolerance;
    return different;
}

// The mean colour of a 9 x 9 patch round the point.
QRgb Patch(const QImage& frame, QPoint at)
{
    long r = 0, g = 0, b = 0;
    for (int y = at.y() - 4; y <= at.y() + 4; ++y)
        for (int x = at.x() - 4; x <= at.x() + 4; ++x) {
            const QRgb pixel = frame.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
        }
    return qRgb(static_cast<int>(r / 81), static_cast<int>(g / 81), static_cast<int>(b / 81));
}

int ColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

std::vector<const planmovie::PlanObject*> Wardrobes(const planmovie::PlanDocument& plan)
{
    std::vector<const planmovie::PlanObject*> found;
    for (const planmovie::PlanObject& object : plan.Objects())
        if (planmovie::KindName(object.Name()) == "整体衣柜")
            found.push_back(&object);
    return found;
}

// Each object's kind and placement, the wardrobe's file left out (it is rewritten for the plan).
std::multimap<std::string, std::string> Placements(const planmovie::PlanDocument& plan)
{
    std::multimap<std::string, std::string> placements;
    for (const planmovie::PlanObject& object : plan.Objects()) {
        const protocol::PlanRecord& r = object.record;
        placements.emplace(std::string(planmovie::KindName(object.Name())),
                           std::string(r.Value("width")) + "x" + std::string(r.Value("length")) + "@"
                               + std::string(r.Value("xpos")) + "," + std::string(r.Value("ypos")));
    }
    return placements;
}

}  // namespace wardrobe

TEST(WardrobeDesignX11, AWardrobeSurvivesPlanAnd3dAndASavedDesign)
{
    using namespace wardrobe;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    const std::string folder = std::string(PROGRAM_FOLDER) + "/qvd";
    const std::string design = folder + "/wardrobe-design.qvd";
    const std::string saved = folder + "/wardrobe-design-saved.cfd";
    // The saved design has its scene, the scene's plan and side folder beside it.
    const std::string savedScene = folder + "/wardrobe-design-saved";
    std::filesystem::remove(saved);
    std::filesystem::remove(savedScene + ".qv3d");
    std::filesystem::remove(savedScene + ".qvd");
    std::filesystem::remove_all(savedScene);
    const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/elements/temples/三室.qvd");
    ASSERT_TRUE(flat);
    ASSERT_TRUE(platform::fs::WriteFile(design, *flat + "!" + platform::text::Utf8ToGbk(kWardrobe).text));

    QImage edited;
    QPoint leafAt;
    std::multimap<std::string, std::string> placements;
    {
        TFormMain form(StringList{design});
        form.CreateForms();
        ShowAndWait(form);
        auto* movie = form.findChild<planmovie::PlanMovieWidget*>();
        ASSERT_NE(movie, nullptr);
        ASSERT_EQ(Wardrobes(movie->Document()).size(), 1u);
        placements = Placements(movie->Document());

        ASSERT_NO_FATAL_FAILURE(To3d(form));
        const QImage first = View(form);
        EXPECT_TRUE(first.save(WardrobeArtifact("wardrobe-design-3d.png")));

        // The leaf's text, as the object panel receives it.
        const std::optional<QPoint> leaf = FindDoorLeaf(form, first.size());
        ASSERT_TRUE(leaf) << "no sliding-door leaf found in the view";
        leafAt = *leaf;
        const std::string text = ClickAt(form, leafAt);
        EXPECT_EQ(GetKeyValue("ClassName", text), "guigroup") << text;
        EXPECT_FALSE(GetKeyValue("FrameGroup", text).empty()) << text;
        const std::string leaves = GetKeyValue("PanelMaterials", text);
        ASSERT_FALSE(leaves.empty()) << text;
        const std::string nodeId = GetKeyValue("NodeID", text);
        ASSERT_FALSE(nodeId.empty());

        // The floor's wood on every leaf of the door: the clicked leaf turns wooden.
        const QImage before = View(form);
        const int count = static_cast<int>(std::ranges::count(leaves, ';')) + 1;
        for (int panel = 0; panel < count; ++panel)
            form.Send3dCommand(5145, "NodeID=" + nodeId + "&MatFile=" + std::string(PROGRAM_FOLDER)
                                         + "\\media\\floorwood.bmp&PanelID=" + std::to_string(panel)
                                         + "&MatWidth=600&MatHeight=600&PartsName=木纹");
        edited = View(form);
        EXPECT_TRUE(edited.save(WardrobeArtifact("wardrobe-design-leaf.png")));
        EXPECT_TRUE(before.save(WardrobeArtifact("wardrobe-design-selected.png")));
        EXPECT_GT(ColourDistance(Patch(before, leafAt), Patch(edited, leafAt)), 30) << leafAt.x() << "," << leafAt.y();

        // Plan and 3D again: one wardrobe where it stood, nothing added, the leaf as it was edited.
        ToPlan(form);
        ASSERT_EQ(Wardrobes(movie->Document()).size(), 1u);
        EXPECT_EQ(Placements(movie->Document()), placements);
        const std::string file = std::string(Wardrobes(movie->Document()).front()->record.Value("XmlFile"));
        EXPECT_NE(file.find("tempxml"), std::string::npos) << file;
        ASSERT_NO_FATAL_FAILURE(To3d(form));
        const QImage again = View(form);
        EXPECT_TRUE(again.save(WardrobeArtifact("wardrobe-design-again.png")));
        EXPECT_LE(DifferentRegions(edited, again), 2);
        EXPECT_LT(ColourDistance(Patch(edited, leafAt), Patch(again, leafAt)), 30);
        EXPECT_EQ(GetKeyValue("ObjName", ClickAt(form, leafAt)), "移门");

        ToPlan(form);
        ui.AnswerFileDialog(saved);
        form.SButtonSave->click();
        PumpEvents(200);
        ASSERT_TRUE(std::filesystem::exists(saved));
        form.close();
    }

    TFormMain reopened(StringList{saved});
    reopened.CreateForms();
    ShowAndWait(reopened);
    auto* movie = reopened.findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(Placements(movie->Document()), placements);
    ASSERT_NO_FATAL_FAILURE(To3d(reopened));
    const QImage reread = View(reopened);
    EXPECT_TRUE(reread.save(WardrobeArtifact("wardrobe-design-reopened.png")));
    EXPECT_LE(DifferentRegions(edited, reread), 2);
    EXPECT_EQ(GetKeyValue("ObjName", ClickAt(reopened, leafAt)), "移门");
    for (const std::string& text : ui.MessageTexts())
        ADD_FAILURE() << "unexpected message: " << text;
    reopened.hide();
    std::filesystem::remove(design);
    std::filesystem::remove(saved);
    std::filesystem::remove(savedScene + ".qv3d");
    std::filesystem::remove(savedScene + ".qvd");
    std::filesystem::remove_all(savedScene);
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
