// The editor started by the main program: the command line, the surface it opens, "应用到场景"
// handing the picture and design to a copy-data receiver, and "打开"/"保存" of design files.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/Umainform.h"

#include "tests/paving/BytesRead.h"
#include "tests/paving/CanvasFixture.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/CopyData.h"
#include "platform/win/WindowHandle.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace paving;

using tests::paving::BytesReadSoFar;

// Each test works in a temporary program folder holding an outline of 600 x 400 mm with node 12. A
// form started with a window handle and that outline opens the surface; applying writes the design
// and picture below the program folder and then tells the window. Dialogs go through the scripted
// ui, which supplies file names and records the messages the tests read.
class ResultChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is shared by the whole process and has to be set before a form is
        // made, so that results land in the temporary folder.
        platform::fs::SetProgramFolder(program.path().toStdString());
        // The folder name holds a blank and Chinese characters, so every test that opens the
        // outline also tries such a path.
        outline = program.filePath(QStringLiteral("temp 轮廓/outerboundary.xml")).toStdString();
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("temp 轮廓")));
        // The file is local to SetUp, so it is flushed and closed when SetUp returns, before a
        // test opens it.
        QFile file(QString::fromStdString(outline));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<outerboundary nodeid=\"12\" width=\"600\" height=\"400\"><shape>"
                   "<vertex pos=\"0,0,0\"/><vertex pos=\"600,0,0\"/><vertex pos=\"600,400,0\"/>"
                   "<vertex pos=\"0,400,0\"/></shape></outerboundary>");
    }

    // Reset for the tests that follow, which would otherwise keep a path into a folder that is
    // deleted together with this fixture.
    void TearDown() override { platform::fs::SetProgramFolder({}); }

    std::string Pavork(const char* name) const
    {
        return program.filePath(QStringLiteral("temp/pavork/") + QString::fromLatin1(name)).toStdString();
    }

    // Lays a rectangle of 90 x 70 pixels directly, without the drawing tool. The path and bounds
    // are made from the corners, so both calls have to come after the corners are set and before
    // the object is used.
    static void LayRectangle(TMainForm& form)
    {
        auto region = std::make_shared<TRegion>(form.Canvas());
        region->TopLeft = {10, 10};
        region->BottomRight = {100, 80};
        region->BuildPath();
        region->UpdateBounds();
        form.Canvas().AddObject(region);
    }

    QTemporaryDir program;
    std::string outline;
    platform::ui::ScriptedUi ui;
};

TEST_F(ResultChannelTest, CommandLineChoosesStandAloneOrTheSurface)
{
    // A handle without an outline is not enough: the second case ends up with handle 0 and the
    // same stand-alone canvas as no words at all. With both, 600 x 400 mm at 2 mm a pixel gives
    // 300 x 200, and clipping and the apply button are switched on.
    const struct {
        std::vector<std::string> words;
        std::uint64_t handle;
        bool started;
        QSize canvasSize;
        std::string customer;
    } cases[] = {
        {{}, 0, false, {1000, 1000}, ""},
        {{"4242"}, 0, false, {1000, 1000}, ""},
        {{"4242", "OUTLINE"}, 4242, true, {300, 200}, ""},
        {{"4242", "OUTLINE", "c-77"}, 4242, true, {300, 200}, "c-77"},
    };
    for (const auto& c : cases) {
        // The table cannot hold the real path, which is known only once SetUp has run, so the
        // second word is replaced in a copy.
        std::vector<std::string> words = c.words;
        if (words.size() > 1)
            words[1] = outline;  // its folder holds a blank
        TMainForm form(words);
        EXPECT_EQ(form.MainWindowHandle, c.handle);
        EXPECT_EQ(form.inputbtn->isEnabled(), c.started);
        EXPECT_EQ(form.NMenuClip->isChecked(), c.started);
        EXPECT_EQ(form.Canvas().ClipEnabled, c.started);
        EXPECT_EQ(form.Canvas().CanvasBitmap.size(), c.canvasSize);
        EXPECT_EQ(form.CustomerId, c.customer);
    }
    EXPECT_EQ(TMainForm({"4242", outline}).Canvas().NodeId, 12);
}

TEST_F(ResultChannelTest, ABrokenOutlineGivesAMessageAndTheDefaultScene)
{
    TMainForm form({"4242", program.filePath(QStringLiteral("missing.xml")).toStdString()});
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "表面轮廓文件无效，已打开默认场景。");
    // The fallback scene is 500 x 500 pixels, not the 1000 x 1000 of a stand-alone start, and the
    // apply button stays enabled because a main window handle was given.
    EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(500, 500));
    EXPECT_TRUE(form.inputbtn->isEnabled());
}

TEST_F(ResultChannelTest, AMapThatIsNoPictureIsSaidOnceAndTheSurfaceOpensPlain)
{
    // A relative map name is read beside the outline, not in the folder the editor started in.
    QFile map(program.filePath(QStringLiteral("temp 轮廓/map.png")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("root:$6$salt$hash:19000:0:99999:7:::\n");
    // Closed here so that the content is on disk before the form reads it; the same goes for the
    // rewritten outline below.
    map.close();
    QFile file(QString::fromStdString(outline));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<outerboundary nodeid=\"12\" width=\"600\" height=\"400\" mapfile=\"map.png\"><shape>"
               "<vertex pos=\"0,0,0\"/><vertex pos=\"600,0,0\"/><vertex pos=\"600,400,0\"/>"
               "<vertex pos=\"0,400,0\"/></shape></outerboundary>");
    file.close();

    TMainForm form({"4242", outline});
    form.show();
    // Showing and drawing after the start gives a second message the chance to appear; exactly one
    // record proves that the bad map is not tried and reported again.
    form.Canvas().Render();
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "表面贴图文件无法作为图片使用（缺失、过大或不是图片），已改用纯色背景。");
    EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(300, 200));
    EXPECT_EQ(form.Canvas().HasBackgroundMap, 0);
    // The rejected bytes are dropped as well, so the surface keeps its own size but has no trace
    // of a background map.
    EXPECT_EQ(form.Canvas().BackgroundBytes, nullptr);
}

TEST_F(ResultChannelTest, ApplySendsTheExactTextAndWritesTheResult)
{
    QWidget mainWindow;
    std::vector<std::string> received;
    // The receiver stands in for the main program on a real window. The bytes are copied into a
    // string at once, since copy-data memory is valid only while the message is being handled.
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t dwData, std::string_view bytes) {
                                                       EXPECT_EQ(dwData, 0u);
                                                       received.emplace_back(bytes);
                                                       return platform::win::LResult(0);
                                                   });
    // The handle travels as text in the first command-line word, just as the main program would
    // pass it.
    TMainForm form({platform::win::FormatHandle(platform::win::HandleOf(&mainWindow)), outline});
    form.show();
    LayRectangle(form);
    QTest::mouseClick(form.inputbtn, Qt::LeftButton);

    const std::string folder = platform::fs::ProgramPath("\\temp\\pavork");
    ASSERT_EQ(received.size(), 1u);
    // Both file names come from the node number 12, and every field, the last one included, ends
    // with &.
    EXPECT_EQ(received[0], "comm=ExportImage&mapfile=" + folder + "\\12.jpg&binfile=" + folder +
                               "\\12.pa&nodeid=12&matindex=0&");
    EXPECT_FALSE(form.isVisible());

    QImageReader picture(QString::fromStdString(Pavork("12.jpg")));
    EXPECT_EQ(picture.format(), "jpeg");
    EXPECT_EQ(picture.size(), QSize(300, 200));  // 600 x 400 mm at 2 mm a pixel
    // A stand-alone form starts at 1000 x 1000, so the size checked below can only come from the
    // design file.
    TMainForm reopened;
    ASSERT_TRUE(reopened.Canvas().LoadDesignFile(Pavork("12.pa")));
    EXPECT_EQ(reopened.Canvas().Objects.size(), 1u);
    EXPECT_EQ(reopened.Canvas().CanvasBitmap.size(), QSize(300, 200));
}

TEST_F(ResultChannelTest, ApplyListsTheLaidProductsWithTheirAreas)
{
    QWidget mainWindow;
    std::string received;
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t, std::string_view bytes) {
                                                       received = bytes;
                                                       return platform::win::LResult(0);
                                                   });
    TMainForm form({platform::win::FormatHandle(platform::win::HandleOf(&mainWindow)), outline});
    form.show();
    LayRectangle(form);
    LayRectangle(form);
    // Only the first of the two equal rectangles gets a product, so the second shows that an
    // unassigned one is left out of the list.
    form.Canvas().Objects[0]->ProductRecord = "PartsNumber=PD1001&PartsName=米黄,抛光砖&PartsPrice=85";
    QTest::mouseClick(form.inputbtn, Qt::LeftButton);

    // 90 x 70 px at 2 mm a pixel; the region without a product is not listed.
    const std::string folder = platform::fs::ProgramPath("\\temp\\pavork");
    // Inside the laid field the record's own & turns into $, because & separates the fields of the
    // message, and the comma in the name is escaped as $%2C. The area is 0.18 m x 0.14 m = 0.0252
    // square metres.
    EXPECT_EQ(received, "comm=ExportImage&mapfile=" + folder + "\\12.jpg&binfile=" + folder +
                            "\\12.pa&nodeid=12&matindex=0&laid=PartsNumber=PD1001$PartsName=米黄$%2C抛光砖"
                            "$PartsPrice=85$area=0.0252&");
    TMainForm reopened;
    ASSERT_TRUE(reopened.Canvas().LoadDesignFile(Pavork("12.pa")));
    // The escaping belongs to the message only: the design file gives the record back exactly as
    // it was.
    EXPECT_EQ(reopened.Canvas().Objects[0]->ProductRecord, form.Canvas().Objects[0]->ProductRecord);
}

// Started again on the surface it laid, the editor goes on with the material laid last: the
// thumbnail shows that region's picture (not "无贴图") and the fill edits its size and turn, so
// that "铺贴" lays it again.
TEST_F(ResultChannelTest, ReopenedOnItsSurfaceTheLaidMaterialIsCurrent)
{
    {
        // The first form lives in its own block, so it is gone before the second one starts on the
        // same surface.
        TMainForm form({"2113929471", outline});
        LayRectangle(form);
        LayRectangle(form);
        const PictureBlock first = tests::paving::HalvesPicture(8, 8, Qt::blue, Qt::blue);
        const PictureBlock last = tests::paving::HalvesPicture(8, 8, Qt::red, Qt::yellow);
        // The two materials differ in colour, size and angle, so each check below can tell which
        // of them was taken up as current.
        form.Canvas().Objects[0]->TakeMaterial(first, 600, 600, 0, FillTile);
        form.Canvas().Objects[1]->TakeMaterial(last, 300, 150, 45, FillTile, "PartsNumber=PD1001");
        // No receiver is set up in this test, but applying still writes 12.pa, which is all the
        // second start needs.
        form.inputbtnClick();
    }
    QFile file(QString::fromStdString(outline));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same outline is written again, now with a binfile attribute that names the saved design;
    // this is what makes the second start load the objects.
    file.write(("<outerboundary nodeid=\"12\" width=\"600\" height=\"400\" binfile=\"" + Pavork("12.pa")
                + "\"><shape><vertex pos=\"0,0,0\"/><vertex pos=\"600,0,0\"/><vertex pos=\"600,400,0\"/>"
                  "<vertex pos=\"0,400,0\"/></shape></outerboundary>")
                   .c_str());
    file.close();

    TMainForm reopened({"2113929471", outline});
    reopened.show();
    ASSERT_EQ(reopened.Canvas().Objects.size(), 2u);
    // Pointer equality: the current material is the very block held by the last object, not a
    // second copy of it.
    EXPECT_EQ(reopened.Canvas().MaterialBytes, reopened.Canvas().Objects[1]->PictureBytes);
    EXPECT_EQ(reopened.Canvas().MaterialRecord, "PartsNumber=PD1001");
    EXPECT_TRUE(reopened.Image2->text().isEmpty());
    ASSERT_FALSE(reopened.Image2->pixmap().isNull());
    const QImage thumbnail = reopened.Image2->pixmap().toImage();
    EXPECT_GT(thumbnail.width(), 20);
    // Both colours of the last picture have full red and the first picture has none, so a
    // thumbnail of the wrong region fails here.
    EXPECT_GT(qRed(thumbnail.pixel(thumbnail.width() / 4, thumbnail.height() / 2)), 200) << "the red half";
    EXPECT_EQ(reopened.fillwidth->text(), QStringLiteral("300"));
    EXPECT_EQ(reopened.fillheight->text(), QStringLiteral("150"));
    EXPECT_EQ(reopened.fillangle->text(), QStringLiteral("45"));
}

TEST_F(ResultChannelTest, WithoutAReceiverTheEditorClosesAndKeepsTheFiles)
{
    TMainForm form({"2113929471", outline});
    form.show();
    // With nobody to take the message, applying still counts as finished: the form closes and both
    // files stay on disk.
    form.inputbtnClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pavork("12.pa"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pavork("12.jpg"))));
}

TEST_F(ResultChannelTest, UnwritableResultIsReportedAndNothingSent)
{
    QWidget mainWindow;
    int calls = 0;
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t, std::string_view) {
                                                       ++calls;
                                                       return platform::win::LResult(0);
                                                   });
    // A plain file named temp keeps the temp/pavork folder from being created. The outline is not
    // affected, as it lies in another folder whose name merely starts the same way.
    QFile blocker(program.filePath(QStringLiteral("temp")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    TMainForm form({platform::win::FormatHandle(platform::win::HandleOf(&mainWindow)), outline});
    form.show();
    form.inputbtnClick();
    // Writing comes before sending, so a failed write means the main program is never told of
    // files that do not exist, and the form stays open for another try.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.Records().back().message.text, "无法写入铺贴结果，请检查程序文件夹。\n原因：文件夹不存在");

    // A form started without a handle has no window to send to, so the same click only explains
    // how the program must be started.
    TMainForm alone;
    alone.inputbtnClick();
    EXPECT_EQ(ui.Records().back().message.text, "请用场景主程序启动本程序。");
}

TEST_F(ResultChannelTest, SaveWritesDesignAndJpegAndOpenReadsItBack)
{
    TMainForm form;
    LayRectangle(form);
    const std::string stem = program.filePath(QStringLiteral("地面")).toStdString();
    // The answer has to be given before the click, because the dialog asks for it during the
    // click. The name has no suffix here, and the picture is written beside it as the name plus
    // .jpg.
    ui.AnswerFileDialog(stem);
    form.NSaveFileClick();
    EXPECT_EQ(ui.Records().back().file.filter, "pa文件(*.pa)|*.pa");
    EXPECT_EQ(QImageReader(QString::fromStdString(stem + ".jpg")).format(), "jpeg");
    // A name that ends in ".pa" keeps the dot of its picture's name.
    const std::string back = program.filePath(QStringLiteral("back")).toStdString();
    ui.AnswerFileDialog(back + ".pa");
    form.NSaveFileClick();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(back + ".pa")));
    EXPECT_EQ(QImageReader(QString::fromStdString(back + ".jpg")).format(), "jpeg");

    TMainForm other;
    // The same name without a suffix that was used for saving must also find the design when
    // opening.
    ui.AnswerFileDialog(stem);
    other.N6Click();
    EXPECT_EQ(other.Canvas().Objects.size(), 1u);
    EXPECT_EQ(other.ListLines(), form.ListLines());

    QFile damaged(program.filePath(QStringLiteral("damaged.pa")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is passed because the text contains zero bytes; without it, writing would stop
    // after the first byte.
    damaged.write("\x10\x00\x00", 3);
    damaged.close();
    ui.AnswerFileDialog(damaged.fileName().toStdString());
    other.N6Click();
    EXPECT_EQ(ui.Records().back().message.text, "文件无效");
    // A file that cannot be read leaves the open design as it was: the one object loaded before is
    // still there.
    EXPECT_EQ(other.Canvas().Objects.size(), 1u);

    // A huge file is refused by its size, before a byte of it is read.
    QFile huge(program.filePath(QStringLiteral("huge.pa")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 2 << 30 is 2,147,483,648 bytes, one more than a signed 32-bit number holds, hence the 64-bit
    // operand.
    ASSERT_TRUE(huge.resize(qint64{2} << 30));  // sparse
    huge.close();
    const long long readBefore = BytesReadSoFar();
    ASSERT_GE(readBefore, 0);
    ui.AnswerFileDialog(huge.fileName().toStdString());
    other.N6Click();
    // The counter is compared before and after the click. The limit of 1 MiB leaves room for other
    // small reads but is far below the size of the file.
    EXPECT_LT(BytesReadSoFar() - readBefore, 1 << 20);
    EXPECT_EQ(ui.Records().back().message.text, "文件无效");
    EXPECT_EQ(other.Canvas().Objects.size(), 1u);

    // The folder "none" does not exist, and saving reports that with its reason instead of
    // creating the folder.
    ui.AnswerFileDialog(program.filePath(QStringLiteral("none/地面")).toStdString());
    form.NSaveFileClick();
    EXPECT_EQ(ui.Records().back().message.text, "保存失败\n原因：文件夹不存在");
}

}  // namespace
