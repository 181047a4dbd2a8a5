// On a real X server with OpenGL, the view printed onto a page is the picture the engine
// presented, the host's size less 2 pixels each way, stretched onto the rectangle: on a PDF page
// the picture keeps the view's size, and so its aspect ratio.
#include "X11ViewFixture.h"
#include "lib3d/frame/viewer/ViewPrinting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace {

using namespace lib3d;

// Puts a red box in the middle of the view and follows its picture onto an image page and into PDF
// files. Each test starts with ShowRedBox, which places the camera and the box and draws one
// frame, so that there is a picture to print. The image page is checked pixel by pixel; a PDF
// cannot be read that way, so its bytes are searched for the entries of the embedded pictures.
class PrintViewX11Test : public test::X11ViewFixture {
protected:
    void ShowRedBox()
    {
        // The camera stands at height 1 and looks level along +z, which brings the box to the
        // middle of the picture, where the tests sample it.
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1, -8}, {0, 1, 0});
        Scene().setActiveCamera(camera);
        AddLitBox({-1, 0, -1}, {1, 2, 1}, irr::video::SColor(255, 255, 0, 0));
        (void)Grab();
    }
};

TEST_F(PrintViewX11Test, ViewPictureIsTheHostSizeLessTwoStretchedOntoTheRectangle)
{
    ShowRedBox();
    const QImage picture = GrabViewPicture(Controller());
    ASSERT_EQ(picture.size(), QSize(398, 298));
    // The sampled square covers x 190 to 209 and y 140 to 159, about the middle of the 398 x 298
    // picture.
    EXPECT_GT(test::Share(picture, QRect(190, 140, 20, 20), test::Reddish), 0.9) << "the box in the middle";

    QImage page(900, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in a block of its own, so that it has ended before the page's pixels
        // are read.
        QPainter printer(&page);
        // 796 x 596 is exactly twice 398 x 298, so each pixel of the picture covers 2 x 2 pixels
        // of the page.
        PrintViewImage(Controller(), printer, 50, 40, 796, 596);
    }
    const QRect target(50, 40, 796, 596);
    EXPECT_GT(test::Share(page, QRect(target.center() - QPoint(20, 20), QSize(40, 40)), test::Reddish), 0.9);
    // At double size the picture's pixel (1, 1) covers the target's columns and rows 2 and 3,
    // hence the offset of 2 against 1.
    EXPECT_EQ(page.pixel(target.left() + 2, target.top() + 2), picture.pixel(1, 1));
    // QRect::right() is the last column inside, 50 + 796 - 1 = 845, so column 847 lies outside and
    // must still be white; the same goes for bottom() below.
    EXPECT_EQ(page.pixel(target.right() + 2, target.center().y()), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(target.center().x(), target.bottom() + 2), qRgb(255, 255, 255));
}

TEST_F(PrintViewX11Test, ViewPrintedToPdfKeepsTheViewsAspectRatio)
{
    ShowRedBox();
    const QString file = QString::fromStdString((folder.Path() / "view.pdf").string());
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    {
        // Destroying the painter ends the print job and completes the PDF, so the file is opened
        // only after this block.
        QPainter printer(&pdf);
        // The page's width, the height that keeps the view's aspect (as the print command does).
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        // A host of 400 x 300 gives 298 / 398, about 0.749; the 2 pixels come off each side before
        // dividing, since the picture lacks them too.
        const double aspect = (Controller().session.hostChannel.hostHeight - 2.0) / (Controller().session.hostChannel.hostWidth - 2.0);
        PrintViewImage(Controller(), printer, 0, 0, page.width(), static_cast<int>(page.width() * aspect));
    }
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the view is on the page as a picture";
    // The picture is embedded with its own pixel count and only scaled by the page, so its size
    // does not depend on the printer's resolution.
    EXPECT_TRUE(bytes.contains("/Width 398")) << "of the view's width";
    EXPECT_TRUE(bytes.contains("/Height 298")) << "and height";
}

TEST_F(PrintViewX11Test, PrintCommandPutsTitleLogoAndViewOnOnePage)
{
    ShowRedBox();
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "BMP"));
    folder.WriteBytes("\\media\\ui\\logo.bmp", bmp.toStdString());
    const QString file = QString::fromStdString((folder.Path() / "page.pdf").string());
    auto pdf = std::make_shared<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(file);
    // The printer is handed over already set to write a PDF file, and must be in place before the
    // command runs.
    Controller().printerDC = pdf;

    EXPECT_TRUE(Controller().SceneCommand(4103, "客厅效果图"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The widths tell the two pictures apart in the file: 398 can only be the view, 200 the logo
    // made above.
    EXPECT_TRUE(bytes.contains("/Width 398")) << "the view";
    EXPECT_TRUE(bytes.contains("/Width 200")) << "the logo";
    QDir().mkpath("artifacts");
    // QFile::copy does not overwrite, so a page left by an earlier run has to go first.
    QFile::remove("artifacts/printed-view.pdf");
    EXPECT_TRUE(written.copy("artifacts/printed-view.pdf"));
}

}  // namespace
