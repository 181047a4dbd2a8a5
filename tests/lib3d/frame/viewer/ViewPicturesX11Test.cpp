// On a real X server with OpenGL: the view goes to the clipboard without the map inset, and
// the host is told (4216) only once the picture is there, or not at all (5037); a loaded scene's
// view is saved as a picture whose type follows the extension (cabinet command 5156). The
// saved picture is kept as "artifacts/view-picture.png".
#include "X11ViewFixture.h"
#include "platform/win/MessageDispatch.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <optional>

namespace {

using namespace lib3d;
namespace win = platform::win;

// Drives the view's copy and save commands through SceneCommand, as a host would, and looks at
// what comes out: the clipboard, the messages the host window receives, or the files written. The
// clipboard tests use a red box drawn by ShowRedBox, while the saving test loads a sample flat
// from generated media files. Where a test turns the map on first, it checks that the command
// leaves the option as it found it.
class ViewPicturesX11Test : public test::X11ViewFixture {
protected:
    void ShowRedBox()
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1, -8}, {0, 1, 0});
        Scene().setActiveCamera(camera);
        AddLitBox({-1, 0, -1}, {1, 2, 1}, irr::video::SColor(255, 255, 0, 0));
        (void)Grab();
    }
};

TEST_F(ViewPicturesX11Test, ViewIsOnTheClipboardWhenTheHostIsTold)
{
    ShowRedBox();
    Controller().session.viewOptions.mapMode = 1;
    for (const char* text : {"", "0"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        // Emptied on each round, so that the picture of the round before cannot pass for a new
        // one.
        QGuiApplication::clipboard()->clear();
        std::optional<QImage> seen;
        // The handler takes the clipboard's image at the moment the message arrives, which is what
        // proves the order: a picture copied after the message would be missing from it. The
        // registration is declared after `seen` and so destroyed before it, which keeps the
        // captured reference valid.
        win::MessageHandlerRegistration host(Controller().session.hostChannel.hostWindow,
                                             [&seen](win::MessageId message, win::WParam, win::LParam) {
                                                 if (message == win::WM_LBUTTONDOWN)
                                                     seen = QGuiApplication::clipboard()->image();
                                                 return std::optional<win::LResult>(0);
                                             });
        EXPECT_TRUE(Controller().SceneCommand(4216, text));
        // An assertion that stops the test, since the lines below dereference the optional, which
        // stays empty if no message came.
        ASSERT_TRUE(seen) << "the host got its left-button-down before the command returned";
        EXPECT_EQ(seen->size(), QSize(398, 298));
        // The picture's centre is at (199, 149), so this square of 20 pixels from (189, 139) lies
        // right around it.
        EXPECT_GT(test::Share(*seen, QRect(189, 139, 20, 20), test::Reddish), 0.9);
        EXPECT_EQ(Controller().session.viewOptions.mapMode, 1) << "the map comes back";
    }
}

TEST_F(ViewPicturesX11Test, ViewCopyForTheReportTellsTheHostNothingButTheCounts)
{
    ShowRedBox();
    QGuiApplication::clipboard()->clear();
    int presses = 0;
    win::MessageHandlerRegistration host(Controller().session.hostChannel.hostWindow,
                                         [&presses](win::MessageId message, win::WParam, win::LParam) {
                                             // Only left-button presses are counted; the host may
                                             // receive other messages without failing the test.
                                             presses += message == win::WM_LBUTTONDOWN ? 1 : 0;
                                             return std::optional<win::LResult>(0);
                                         });
    EXPECT_TRUE(Controller().SceneCommand(5037, "客厅"));
    EXPECT_EQ(presses, 0);
    // The picture is copied although the host gets no press, so here the clipboard is read after
    // the command has returned.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(398, 298));
    // No products in the room: the user is told, and the host gets the empty report.
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "没有产品数据。");
}

TEST_F(ViewPicturesX11Test, LoadedScenesViewIsSavedByTheTypeOfItsExtension)
{
    (void)folder.MakeFolder("\\media");
    // The media files come first; the sample models written next are given the same media folder.
    ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
    (void)folder.MakeFolder("\\product");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
    QFile sample(SAMPLE_FLAT);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // The scene's text and type have to be in the settings before LoadHostScene, which is called
    // without arguments.
    Controller().session.settings.sceneText = sample.readAll().toStdString();
    Controller().session.settings.sceneType = 0;
    ASSERT_EQ(Controller().LoadHostScene(), CSceneController::HostSceneLoad::Loaded);
    (void)Grab();
    // Switched on once for all rounds: each save must put it back, or the check in that round
    // fails.
    Controller().session.viewOptions.mapMode = 1;

    // "view.jpeg" is expected to hold a BMP, because only "jpg" selects JPEG; the reader goes by
    // the file's content there, not by its name.
    const struct {
        const char* name;
        const char* format;  // as a reader finds it
    } cases[] = {
        {"view.JPG", "jpeg"},
        {"view.png", "png"},
        {"view.jpeg", "bmp"},
        {"view.tga", "tga"},
        {"view.gif", "gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path().string() + "\\" + c.name;
        EXPECT_TRUE(Controller().SceneCommand(5156, path));
        EXPECT_EQ(Controller().session.viewOptions.mapMode, 1);
        const QString file = QString::fromStdString((folder.Path() / c.name).string());
        QImageReader reader(file);
        EXPECT_EQ(reader.format().toStdString(), c.format);
        const QImage picture = reader.read();
        // Saving gives the full 400 x 300, unlike the clipboard's picture, which is 2 pixels
        // smaller each way.
        ASSERT_EQ(picture.size(), QSize(400, 300)) << "the whole 3D window";
        // The rooms, not only the background colour.
        long drawn = 0;
        // Every fourth pixel in both directions is looked at, 100 * 75 = 7500 samples.
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4)
                drawn += qGray(picture.pixel(x, y)) > 60 ? 1 : 0;
        }
        // Each sample stands for 4 * 4 = 16 pixels, so more than 2500 of the 7500 samples, a third
        // of the picture, must be brighter than 60.
        EXPECT_GT(drawn * 16, 400 * 300 / 3);
        // Compared as a string_view, because == on two char pointers would compare addresses.
        if (std::string_view(c.format) == "png") {
            QDir().mkpath("artifacts");
            EXPECT_TRUE(picture.save("artifacts/view-picture.png"));
        }
    }
}

}  // namespace
