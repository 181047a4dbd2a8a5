// Palette drops onto the 3D view, pictures of the plan and 3D views, and the material-laying
// editor's result message.
#include "designer/Umain.h"

#include "designer/CabinetCommandRules.h"
#include "designer/ExceptionDisplay.h"
#include "designer/PaletteDrag.h"
#include "designer/CatalogueRecords.h"
#include "designer/Scene3dRules.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"
#include "platform/win/CopyData.h"
#include "protocol/LaidPicture.h"
#include "protocol/NestedRecord.h"

#include <QBuffer>
#include <QComboBox>
#include <QListWidget>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedWidget>

#include <utility>

namespace designer {

namespace {

bool WritePicture(const QImage& picture, const std::string& path, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format, std::string_view(format) == "JPG" ? 100 : -1))
        return false;
    return platform::fs::WriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

bool TFormMain::Panel3DDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->acceptProposedAction();
        Guarded([&] { Panel3DDragDrop(drop->mimeData(), drop->position().toPoint()); });
        return true;
    }
    default:
        return false;
    }
}

void TFormMain::Panel3DDragDrop(const QMimeData* source, std::optional<QPoint> at)
{
    const std::optional<ElementDrag> element = ReadElementDrag(source);
    const bool cabinet = element && element->list == "ListViewCabinets";
    if (!element || (element->list != "ListViewObjects" && !cabinet) || element->caption.empty())
        return;
    if (Design.CurrentSceneType == 3) {
        platform::ui::ShowMessage("当前场景是Mobrek场景，仅能改变材料，不能修改模型。");
        return;
    }
    // The library places the model where its window last saw the pointer, and a drag over it
    // shows it none: the drop point is shown to it first, as a move of the pointer.
    if (QWidget* view = at ? QWidget::find(static_cast<WId>(Exchange3d.D3dWindow)) : nullptr) {
        const QPointF local = view->mapFromGlobal(QPointF(Panel3D->mapToGlobal(*at)));
        QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
    if (cabinet) {
        // Only an element the list shows is sent, as the file it stands for; the folder shown
        // tells which command places it on what lies under the cursor.
        const QList<QListWidgetItem*> shown =
            ListViewCabinets->findItems(QString::fromStdString(element->caption), Qt::MatchExactly);
        if (shown.isEmpty())
            return;
        const std::string file = shown.front()->data(Qt::UserRole).toString().toStdString();
        const std::string folder = ComboBoxCabinetType->currentData().toString().toStdString();
        const std::optional<int> command = CabinetDropCommandForFile(folder, file);
        // A template that does not load makes no record: nothing is sent. A handle changes on
        // the door or drawer without moving anything: the status line says it did.
        const std::string text = CabinetDropText(folder, AppDir + file);
        if (command && !text.empty() && Run3dCommand(*command, text) && *command == protocol::CommandReplaceHandle)
            SetHelpText("拉手已换为“" + element->caption + "”。");
        return;
    }
    // A piece of the bundled catalogue lies in the category shown and is sized by its product record.
    const std::string& caption = element->caption;
    const std::string inCategory = ObjectFolder + "\\" + caption;
    if (!ObjectFolder.empty() && platform::fs::Exists(inCategory + ".c3d")) {
        const StringList product = ReadTextLines(inCategory + ".info");
        std::string sizes = GetListKeyValue(caption, IniSettings);
        std::string info;
        if (!product.empty() && !product.front().empty()) {
            const auto [width, length, height, mount] = ProductSizes(product.front(), IniSettings);
            using platform::text::FormatGeneral;
            sizes = FormatGeneral(width) + "*" + FormatGeneral(length) + "*" + FormatGeneral(height) + "*"
                    + FormatGeneral(mount);
            info = protocol::PackProductRecord(product.front());
        }
        // The library keeps the record as the node's product information, for the product list.
        Send3dCommand(protocol::CommandDropModel, DropRecordAt(inCategory, sizes) + (info.empty() ? "" : "&info1=" + info));
    } else {
        Send3dCommand(protocol::CommandDropModel, DropRecord(AppDir, caption, GetListKeyValue(caption, IniSettings)));
    }
    SetHelpText("鼠标左键选择或移动物体，右键菜单切换选项");
}

void TFormMain::HideSidePanels()
{
    for (QWidget* panel : {PanelPage, PanelTab, PanelFunc, PanelHelp})
        panel->hide();
    repaint();
}

void TFormMain::ShowSidePanels()
{
    PanelFunc->show();
    PanelHelp->setVisible(HintVisible);
}

QImage TFormMain::CapturePlanBitmap()
{
    // The plan control without the zoom bar, which lies outside Panel2D here.
    return Panel2D->grab().toImage();
}

std::optional<QImage> TFormMain::Capture3dBitmap()
{
    const std::string file = AppDir + "\\temp.bmp";
    // An earlier capture must not pass for this one when the library writes nothing.
    (void)platform::fs::DeleteFile(file);
    HideSidePanels();
    Send3dCommand(protocol::CommandViewPictureFile, file);
    ShowSidePanels();
    QImage picture;
    if (const std::optional<std::string> bytes = platform::fs::ReadFile(file))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    if (picture.isNull()) {
        platform::ui::ShowMessage("三维视图获取失败。");
        return std::nullopt;
    }
    return picture;
}

std::optional<QImage> TFormMain::CaptureView()
{
    if (GetViewMode() == 2)
        return CapturePlanBitmap();
    if (GetViewMode() == 3)
        return Capture3dBitmap();
    return std::nullopt;
}

void TFormMain::SaveViewImage()
{
    HideSidePanels();
    const std::optional<QImage> picture = CaptureView();
    if (GetViewMode() == 3)
        SetHelpText("选择将当前视图保存为图像文件的路径");
    // No default extension: the chosen filter's extension is added below, so that a bare name
    // under the bitmap filter becomes ".bmp", not ".jpg.bmp".
    platform::ui::SavePictureDialog dialog;
    dialog.Filter = "Jpeg图像(*.jpg)|*.jpg|Bmp图像(*.bmp)|*.bmp";
    while (picture && dialog.Execute(platform::win::WindowHandle(winId()))) {
        const std::string name = SavedPictureName(dialog.FileName, dialog.FilterIndex);
        if (!platform::ui::MayReplace({{name}, {}}, "操作提示：", platform::win::WindowHandle(winId())))
            continue;
        if (!WritePicture(*picture, name, dialog.FilterIndex == 2 ? "BMP" : "JPG"))
            platform::ui::ShowMessage(
                "文件保存失败：" + platform::fs::DisplayPath(name)
                + platform::fs::ReasonLine(FolderWriteProblem(std::string(platform::fs::FolderOf(name)),
                                                              platform::fs::ProbeDepth::WriteBlock)));
        break;
    }
    ShowSidePanels();
}

void TFormMain::MakeSnapshotJpeg(const std::string& path)
{
    HideSidePanels();
    if (const std::optional<QImage> picture = CaptureView()) {
        const QSize size = SnapshotSize(picture->size());
        if (!size.isEmpty())
            (void)WritePicture(ResizeBitmap(*picture, size.width(), size.height()), path, "JPG");
    }
    ShowSidePanels();
}

void TFormMain::WMCopyData(std::string_view bytes)
{
    const std::string text(bytes);
    // The library reads the result itself: it gets the editor's bytes as they came.
    if (protocol::ReadLaidPicture(text)) {
        // The editor cannot raise another program's window on X11: the main window comes
        // forward itself, maximised, as the editor's result arrives.
        showMaximized();
        raise();
        activateWindow();
        Send3dCommand(protocol::CommandLaidPicture, text);
    }
    else
        platform::ui::ShowMessage(text);
}

void TFormMain::ListenForCopyData()
{
    CopyDataReceiver1 = std::make_unique<platform::win::CopyDataReceiver>(
        platform::win::HandleOf(this), [this](std::uint64_t, std::string_view bytes) -> platform::win::LResult {
            Guarded([&] { WMCopyData(bytes); });
            return 0;
        });
}

}  // namespace designer
