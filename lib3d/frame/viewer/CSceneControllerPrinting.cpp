// The scene controller: the view printed on one page, put on the clipboard and saved as a
// picture file, all from the picture the 3D window shows after a frame.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/viewer/ViewPictures.h"
#include "lib3d/frame/viewer/ViewPrinting.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"
#include "platform/win/MessageDispatch.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QWidget>

#include <memory>

namespace lib3d {

namespace {

void CopyViewToClipboard(CSceneController& c, int mode);

}  // namespace

namespace {

// A printer that names no device and no file is no printer.
bool NamesAPrinter(const QPrinter& printer)
{
    return !printer.printerName().isEmpty() || !printer.outputFileName().isEmpty();
}

}  // namespace

void CSceneController::SetUpPrinter()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    {
        QPrintDialog dialog(printer.get());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        printerDC.reset();
        static_cast<void>(platform::ui::ShowModal(dialog));
    }
    // Whatever the button: the printer the dialog stands on.
    if (NamesAPrinter(*printer))
        printerDC = std::move(printer);
    FocusEngineWindow();
}

void CSceneController::PrintView(std::string_view title)
{
    if (!printerDC) {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull())
            return;
        printerDC = std::make_shared<QPrinter>(standard, QPrinter::HighResolution);
    }
    if (QWidget* active = QApplication::activeWindow())
        active->raise();
    QPrinter& printer = *printerDC;
    printer.setDocName("QUVA3D");
    const int resolution = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    const PrintLayout layout = LayOutPrintedView(session.hostChannel.hostWidth, session.hostChannel.hostHeight, printer.logicalDpiX(),
                                                 printer.logicalDpiY(), page.width(), page.height());
    QPainter painter;
    // A job that cannot start prints nothing.
    if (!painter.begin(&printer))
        return;
    RenderFrame();
    painter.drawRect(layout.titleBox);
    QFont font(QStringLiteral("黑体"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.drawText(layout.titleBox, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    PrintBitmapFile(painter, layout.logo.x(), layout.logo.y(), layout.logo.width(), layout.logo.height(),
                    platform::fs::ProgramPath("\\media\\ui/logo.bmp"));
    PrintViewImage(*this, painter, layout.view.x(), layout.view.y(), layout.view.width(), layout.view.height());
    painter.end();
}

namespace {

// `CopyViewToClipboard`: the view's picture on the clipboard; mode 0 then sends the host
// window a left-button-down, the sign that it is there. Nothing without a picture.
void CopyViewToClipboard(CSceneController& c, int mode)
{
    const QImage picture = GrabViewPicture(c);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (picture.isNull() || !clipboard)
        return;
    clipboard->setImage(picture);
    // Sent, not posted: the host has taken the picture when the copy returns.
    if (mode == 0)
        platform::win::SendMessage(c.session.hostChannel.hostWindow, platform::win::WM_LBUTTONDOWN, 0, 0);
}

}  // namespace

void CSceneController::CopyViewWithoutMap(int mode)
{
    const int mapBefore = session.viewOptions.mapMode;
    session.viewOptions.mapMode = 0;
    RenderFrame();
    CopyViewToClipboard(*this, mode);
    session.viewOptions.mapMode = mapBefore;
}

void CSceneController::SaveViewPicture(std::string_view path)
{
    // The map inset carries the plan camera's help text: neither is in the picture.
    const int mapBefore = session.viewOptions.mapMode;
    session.viewOptions.mapMode = 0;
    RenderFrame();
    if (const EngineWindow* window = GetEngineWindow())
        SaveWindowImage(GrabWindowPicture(*this, window->width(), window->height()), path, PictureMimeType(path));
    else
        SaveWindowImage(GrabWindowPicture(*this, session.hostChannel.hostWidth, session.hostChannel.hostHeight), path,
                        PictureMimeType(path));
    session.viewOptions.mapMode = mapBefore;
}

}  // namespace lib3d
