// The sample flat with a bundled two-door wardrobe against the living room's wall, through the
// exports of libquva3d.so as the design program calls them, on a real X server: its frame is
// saved as an artifact ("artifacts/wardrobe-plan.png"), scene command 4216 saves the scene,
// and a fresh process opens the saved file as the design program does (type 1 behind
// "qv3dfilepath="), shows it ("artifacts/wardrobe-reopened.png") and saves it again. Both saved
// texts hold the same composition record and both composition files the same parts; the two
// frames match region by region.
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/Quva3dHost.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lib3d::test::Quva3d;

// The wardrobe: 1800 wide against the living room's north wall, 1 m from its west end.
constexpr const char* kWardrobe = "name=整体衣柜#1&qv2dname=主卧衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                  "&xpos=50&ypos=0&zpos=0&width=90&length=30&zheight=2400&rot=0";

std::filesystem::path Artifacts()
{
    const std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ReadUtf8(const std::filesystem::path& file)
{
    const auto bytes = platform::fs::ReadFile(file.string());
    return bytes ? lib3d::TextFromGbk(*bytes) : std::string();
}

// The "ComposeGroup" record of a saved text up to its wall, whose handle is the saving run's,
// and its file (a new one each save).
std::string CompositionRecord(const std::string& text, std::string* wall, std::string* xmlFile)
{
    const std::size_t start = text.find("name=ComposeGroup");
    if (start == std::string::npos)
        return {};
    const std::string record = text.substr(start, text.find('!', start) - start);
    *wall = lib3d::GetRecordValue("WallNodeID", record);
    *xmlFile = lib3d::GetRecordValue("XmlFile", record);
    return record.substr(0, record.find("&WallNodeID="));
}

// The composition files are UTF-8.
int CountParts(const std::string& xmlFile)
{
    const std::string text = platform::fs::ReadFile(xmlFile).value_or(std::string());
    int count = 0;
    for (std::size_t at = text.find("<Object "); at != std::string::npos; at = text.find("<Object ", at + 1))
        ++count;
    return count;
}

// The mean colour of each cell of an 8 x 6 grid.
std::vector<QRgb> Regions(const QImage& frame)
{
    std::vector<QRgb> means;
    const int columns = 8, rows = 6;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = row * frame.height() / rows; y < (row + 1) * frame.height() / rows; ++y) {
                for (int x = column * frame.width() / columns; x < (column + 1) * frame.width() / columns; ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    r += qRed(pixel);
                    g += qGreen(pixel);
                    b += qBlue(pixel);
                    ++n;
                }
            }
            means.push_back(n ? qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)) : 0);
        }
    }
    return means;
}

class WardrobeX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(Quva3d().Complete());
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        (void)folder.MakeFolder("\\product");
        ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
        const std::filesystem::path program = PROGRAM_FOLDER;
        std::filesystem::copy(program / "定制产品", folder.Path() / "定制产品", std::filesystem::copy_options::recursive);
        std::filesystem::copy(program / "sects", folder.Path() / "sects", std::filesystem::copy_options::recursive);
        panel = std::make_unique<QWidget>();
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {640, 480}));
        window = Quva3d().CreateD3dNew(platform::win::HandleOf(panel.get()), folder.Path().c_str(), 0);
        ASSERT_NE(window, 0u);
    }

    QImage Frame()
    {
        std::string text;
        QImage frame;
        QElapsedTimer waited;
        waited.start();
        do {
            panel->raise();
            (void)Quva3d().MainCommand(4000, text.data());  // a command without a case: one frame
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        } while (frame.isNull() && waited.elapsed() < 5000);
        return frame;
    }

    // Scene command 4216 with a path, as the host saves a design.
    static bool Save(const std::filesystem::path& file)
    {
        std::string path = file.string();
        return Quva3d().MainCommand(4216, path.data()) == 1 && std::filesystem::exists(file);
    }

    tests::support::TempProgramFolder folder;
    std::unique_ptr<QWidget> panel;
    std::uint64_t window = 0;
};

TEST_F(WardrobeX11Test, ASavedWardrobeReopensInAFreshProcessAsItWasSaved)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    const std::string plan = *flat + "!" + kWardrobe + "!";
    ASSERT_EQ(Quva3d().Show3dScene(plan.c_str(), 0, 0), 1);
    const QImage planned = Frame();
    ASSERT_FALSE(planned.isNull());
    EXPECT_TRUE(planned.save(QString::fromStdString((Artifacts() / "wardrobe-plan.png").string())));

    const std::filesystem::path saved = folder.Path() / "qvd" / "卧室设计.qv3d";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_TRUE(Save(saved));
    std::string firstWall, firstXml;
    const std::string first = CompositionRecord(ReadUtf8(saved), &firstWall, &firstXml);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("&qv2dname=主卧衣柜&"), std::string::npos);
    EXPECT_NE(first.find("&width=1800&length=600&height=2400&xpos=-10&ypos=0&zpos=0&rot=0"), std::string::npos);
    EXPECT_GT(std::atoi(firstWall.c_str()), 0);
    EXPECT_GT(CountParts(firstXml), 20);

    // The fresh process: this test program again, running only the reopening case.
    const std::filesystem::path again = folder.Path() / "qvd" / "再存.qv3d";
    const std::filesystem::path reopened = Artifacts() / "wardrobe-reopened.png";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUVA_REOPEN_SCENE", QString::fromStdString(saved.string()));
    environment.insert("QUVA_REOPEN_SAVE", QString::fromStdString(again.string()));
    environment.insert("QUVA_REOPEN_FRAME", QString::fromStdString(reopened.string()));
    environment.insert("QUVA_REOPEN_FOLDER", QString::fromStdString(folder.Path().string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=WardrobeReopenX11Test.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    std::string secondWall, secondXml;
    const std::string second = CompositionRecord(ReadUtf8(again), &secondWall, &secondXml);
    EXPECT_EQ(second, first);
    EXPECT_GT(std::atoi(secondWall.c_str()), 0);
    EXPECT_EQ(CountParts(secondXml), CountParts(firstXml));

    const QImage shown(QString::fromStdString(reopened.string()));
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), planned.size());
    const std::vector<QRgb> a = Regions(planned);
    const std::vector<QRgb> b = Regions(shown);
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(qRed(a[i]) - qRed(b[i])) + std::abs(qGreen(a[i]) - qGreen(b[i]))
                      + std::abs(qBlue(a[i]) - qBlue(b[i]));
        differing += d > 24 ? 1 : 0;
    }
    EXPECT_LE(differing, 2);
}

// Run only by the case above, in its own process: the saved scene opened, shown and saved.
class WardrobeReopenX11Test : public testing::Test {};

TEST_F(WardrobeReopenX11Test, OpensTheSavedScene)
{
    const char* scene = std::getenv("QUVA_REOPEN_SCENE");
    if (!scene || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "run by ASavedWardrobeReopensInAFreshProcessAsItWasSaved";
    ASSERT_TRUE(Quva3d().Complete());
    QWidget panel;
    ASSERT_TRUE(tests::support::ShowExposedPanel(panel, {640, 480}));
    const std::uint64_t window =
        Quva3d().CreateD3dNew(platform::win::HandleOf(&panel), std::getenv("QUVA_REOPEN_FOLDER"), 0);
    ASSERT_NE(window, 0u);
    const std::string text = "qv3dfilepath=" + std::string(scene) + "!" + ReadUtf8(scene) + "!";
    ASSERT_EQ(Quva3d().Show3dScene(text.c_str(), 1, 1), 1);

    std::string none;
    QImage frame;
    QElapsedTimer waited;
    waited.start();
    do {
        panel.raise();
        (void)Quva3d().MainCommand(4000, none.data());
        QGuiApplication::sync();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        frame = panel.screen()->grabWindow(static_cast<WId>(window)).toImage();
    } while (frame.isNull() && waited.elapsed() < 5000);
    ASSERT_TRUE(frame.save(std::getenv("QUVA_REOPEN_FRAME")));
    std::string path = std::getenv("QUVA_REOPEN_SAVE");
    EXPECT_EQ(Quva3d().MainCommand(4216, path.data()), 1);
}

}  // namespace
