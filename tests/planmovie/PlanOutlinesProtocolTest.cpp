// The host drives the outline tools, the ceiling modules, the 3D updates and printing through
// its variables: the ceiling tool's variables and clicks write a ceiling and ask for its section
// (AutoSection, property), the line tool draws arcs with A and L; module tiling answers with the
// count, hiding modules is echoed; the four update variables and a 3D deletion change the plan
// one undo step each; Ctrl+P asks for the printer and prints once both answers are in, to a PDF
// whose page shows the golden flat's rooms and walls where they belong, at 1:50.
#include "tests/planmovie/RecordingHost.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

using namespace planmovie;
using test::RecordingHost;
using Commands = std::vector<std::pair<std::string, std::string>>;

class PlanOutlinesProtocolTest : public testing::Test {
protected:
    void SetUp() override
    {
        movie.resize(800, 600);
        movie.show();
    }
    QPoint At(double x, double y) { return movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint(); }
    void Click(double x, double y) { QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(x, y)); }
    void Load(const std::string& plan)
    {
        host.Set("importqvd_str", plan);
        host.Set("setsnap_command", "0");
        host.Set("setorth_command", "0");
        (void)host.Take();
    }
    std::string Record(std::string_view name) const
    {
        for (const PlanObject& object : movie.Document().Objects())
            if (object.Name() == name)
                return std::string(object.record.Text());
        return "(none)";
    }
    static std::string Flat()
    {
        std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    PlanMovieWidget movie;
    RecordingHost host{movie};
};

TEST_F(PlanOutlinesProtocolTest, OutlineToolsThroughTheHostsVariables)
{
    Load("name=地面#1&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800");
    // The ceiling button's variables, in its order.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"cancel_command", "1"}, {"hidevomb_command", "0"}, {"nullzoomp1_command", "1"}, {"thick_value", "2"},
             {"LineType", "L"}, {"colornow_command", "0xffffff"}, {"zpos_value", "2600"}, {"height_value", "200"},
             {"DrawSplineType", "1"}, {"drawline_command", "name=实多义线"}})
        host.Set(name, value);
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "实多义线");
    for (const auto& [x, y] : {std::pair{20, 20}, {180, 20}, {180, 130}, {20, 130}})
        Click(x, y);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    EXPECT_EQ(host.Take(), (Commands{{"HidetopSate", "false"}, {"AutoSection", ""}, {"endline", ""}}));
    const std::string ceiling = "name=实多义线#1&array=20,20;180,20;180,130;20,130;A&type=1&closed=1&area=17600"
                                "&zpos=2600&zheight=200&col=16777215";
    EXPECT_EQ(Record("实多义线#1"), ceiling);
    // The host answers; the section dialog is asked for, and its answer dresses the ceiling.
    host.Set("autosect_command", "1");
    EXPECT_EQ(host.Take(), (Commands{{"property", ceiling}}));
    host.Set("setzsline_command", "sectfile=C:\\sects\\s1.xml&sectw=100&secth=80&light=0");
    RecordingHost::Settle();
    EXPECT_EQ(Record("实多义线#1"), ceiling + "&sectfile=C:\\sects\\s1.xml&sectw=100&secth=80&light=0");

    // The line tool: A draws an arc through the next two clicks, L goes straight again.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"cancel_command", "1"}, {"nullzoomp1_command", "1"}, {"thick_value", "2"}, {"length_value", "2"},
             {"LineType", "L"}, {"DrawSplineType", "0"}, {"optionnow", "多义线"}, {"colornow_command", "0"}})
        host.Set(name, value);
    RecordingHost::Settle();
    Click(40, 60);
    Click(100, 60);
    QTest::keyClick(&movie.View(), Qt::Key_A);
    Click(120, 80);
    Click(100, 100);
    QTest::keyClick(&movie.View(), Qt::Key_L);
    Click(40, 100);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    const std::string line = Record("多义线#1");
    EXPECT_TRUE(line.starts_with("name=多义线#1&array=40,60;100,60;")) << line;
    EXPECT_NE(line.find(";100,100;40,100;A&type=0&closed=0&thick=0.1&col=0"), std::string::npos) << line;
    EXPECT_GT(std::count(line.begin(), line.end(), ';'), 6);  // the arc's points

    // The outline dialog: vertex 0 moved to x = 0 mm, closed, made a direction line.
    Click(70, 60);
    (void)host.Take();
    host.Set("vertfcous_command", "0");
    host.Set("vertposx_command", "0");
    host.Set("closed_command", "1");
    host.Set("arraw_command", "1");
    host.Set("plinetype_command", "9");
    const Commands said = host.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first, "showmessage");  // no such kind
    EXPECT_TRUE(Record("多义线#1").starts_with("name=多义线#1&array=0,60;100,60;"));
    EXPECT_NE(Record("多义线#1").find("&closed=1&"), std::string::npos);
    EXPECT_TRUE(Record("多义线#1").ends_with("&arrow=1"));
}

TEST_F(PlanOutlinesProtocolTest, CeilingModulesThroughTheHostsVariables)
{
    Load("name=实多义线#1&array=0,0;100,0;100,70;0,70;A&type=1&closed=1&area=7000&zpos=2600&zheight=200!"
         "name=充填矩形#1&layer=9999&xpos=50&ypos=50&width=30&length=30&zheight=10&zpos=2600&rot=0"
         "&info=PartsNumber=DD1,SubType=1");
    EXPECT_EQ(host.Get("Vomb_Object"), "");
    Click(50, 50);
    (void)host.Take();
    EXPECT_EQ(host.Get("Vomb_Object"), "充填矩形#1");
    host.Set("vomball_command", "1");
    EXPECT_EQ(host.Take(), (Commands{{"GetVemoNum", "6"}}));
    host.Set("vombalign_command", "target=充填矩形#1&type=right");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Find(movie.Selected().Ids().front())->record.Value("xpos"), "25");
    host.Set("selvomb_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Selected().Ids().size(), 6u);
    host.Set("hidevomb_command", "1");
    host.Set("hidevomb_command", "0");
    const Commands said = host.Take();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2], (std::pair<std::string, std::string>{"HidetopSate", "true"}));
    EXPECT_EQ(said.back(), (std::pair<std::string, std::string>{"HidetopSate", "false"}));
    // Without a module chosen: a message, nothing made.
    host.Set("cancel_command", "1");
    Click(200, 200);
    (void)host.Take();
    host.Set("vomball_command", "1");
    const Commands refused = host.Take();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].first, "showmessage");
}

TEST_F(PlanOutlinesProtocolTest, ChangesFrom3dComeBackOneStepEach)
{
    Load(Flat());
    const std::string before = movie.Document().Text();
    const std::pair<std::string, std::string> changes[] = {
        {"updatedel_command", "餐椅1,"},
        {"updatemap_command", "qv2dname=客厅&bitmap=maps\\地板.jpg&bmpw=1000&bmpl=500&imgw=0&imgl=0&bmpa=90"},
        {"update_command", "qv2dname=沙发&xpos=120.000000&ypos=25.000000&zpos=0.000000&rot=0.000000&width=100.000000"
                           "&length=45.000000&height=850.000000"},
        {"updatemat_command", "qv2dname=卧室门&nodetype=4&hasframe=1&framemat3d=RnI="},
        {"transform_command", "command=Transform&qv2dname=餐桌&xpos=240.000000&ypos=210.000000&zpos=0.000000"
                              "&rot=0.000000&width=80.000000&length=40.000000&height=750.000000"},
        {"delete_command", "/paper/茶几"},
    };
    for (const auto& [name, value] : changes)
        host.Set(name, value);
    RecordingHost::Settle();
    const std::string after = movie.Document().Text();
    EXPECT_EQ(after.find("qv2dname=餐椅1&"), std::string::npos);
    EXPECT_EQ(after.find("qv2dname=茶几&"), std::string::npos);
    EXPECT_NE(after.find("&bitmap=maps\\地板.jpg&bmpw=1000&bmpl=500"), std::string::npos);
    EXPECT_NE(after.find("qv2dname=沙发&file=沙发.3ds&xpos=120&"), std::string::npos);
    EXPECT_NE(after.find("qv2dname=餐桌&file=餐桌.3ds&xpos=240&"), std::string::npos);
    EXPECT_NE(after.find("&framemat3d=RnI="), std::string::npos);
    EXPECT_EQ(host.Get("saved_str"), "0");
    for (std::size_t i = 0; i < std::size(changes); ++i)
        host.Set("undo_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Text(), before);
}

TEST_F(PlanOutlinesProtocolTest, PrintsTheGoldenFlatOnceThePrinterIsKnown)
{
    Load(Flat());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath("plan.pdf");
    int prints = 0;
    movie.SetPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> {
        ++prints;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(0, 0, 0, 0));
        return printer;
    });
    QTest::keyClick(&movie.View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(host.Take(), (Commands{{"PrintDoc", ""}}));
    host.Set("printerwidth_str", "297");
    RecordingHost::Settle();
    EXPECT_EQ(prints, 0);  // the orientation is still to come
    host.Set("Orientation_str", "1");
    RecordingHost::Settle();
    ASSERT_EQ(prints, 1);
    EXPECT_TRUE(host.Take().empty());

    // The page at 50 dots an inch: landscape A4, the flat at 1:50 in its middle.
    const QString stem = folder.filePath("page");
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-png", "-r", "50", "-singlefile", pdf, stem}), 0);
    QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    QDir().mkpath("artifacts");
    (void)page.save("artifacts/planmovie-print.png");
    EXPECT_GT(page.width(), page.height());
    const double dotsPerMm = page.width() / 297.0;
    // Plan units to page millimetres: the flat's middle (175, 130) at the drawing area's middle.
    const auto dot = [&](double x, double y) {
        return QPoint(static_cast<int>((148.5 + (x - 175) * 0.4) * dotsPerMm),
                      static_cast<int>((99 + (y - 130) * 0.4) * dotsPerMm));
    };
    const auto grey = [&](QPoint p) { return qGray(page.pixel(p)); };
    EXPECT_NEAR(grey(dot(30, 130)), 192, 20);   // 客厅's floor colour, away from its label
    EXPECT_NEAR(grey(dot(300, 20)), 192, 20);   // 卧室's
    EXPECT_LT(grey(dot(30, -5)), 110);          // 北墙, beside its window
    EXPECT_LT(grey(dot(205, 40)), 110);         // 卧室隔墙
    EXPECT_GT(grey(QPoint(5, 5)), 250);         // the margin
    EXPECT_GT(grey(dot(175, 330)), 250);        // under the plan
    int footer = 0;                             // the scale under the plan
    for (int x = page.width() / 2 - 40; x < page.width() / 2 + 40; ++x)
        for (int y = static_cast<int>(188 * dotsPerMm); y < static_cast<int>(200 * dotsPerMm); ++y)
            footer += grey(QPoint(x, y)) < 128;
    EXPECT_GT(footer, 10);

    // Without a printer the user is told.
    movie.SetPrintTarget([]() -> std::unique_ptr<QPagedPaintDevice> { return nullptr; });
    host.Set("fileprint_command", "1");
    const Commands said = host.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first, "showmessage");
}

}  // namespace
