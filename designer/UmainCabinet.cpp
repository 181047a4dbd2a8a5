// The 定制 menu of the 3D page: one item per cabinet command row, each asking its answers and
// sending its command with the selection kept from the last 3D pick (the cabinet's parameters and
// sizes as the library reports its own pick); and the 定制产品 palette.
#include "designer/Umain.h"

#include "designer/CabinetCommandRules.h"
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/DesignDocumentSave.h"
#include "designer/ExceptionDisplay.h"
#include "designer/FrameSetDialog.h"
#include "designer/RoomSizeDialog.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

namespace designer {

void TFormMain::CreateCabinetMenus()
{
    for (const CabinetCommandRow& row : CabinetCommandRows()) {
        QAction* action = MenuItemCabinet->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        connect(action, &QAction::triggered, this, [this, &row] { Guarded([&] { CabinetItemClick(row); }); });
    }
}

void TFormMain::CabinetItemClick(const CabinetCommandRow& row)
{
    WardrobeWaitsForWall = false;
    std::string refusal = CabinetSelectionRefusal(row, FormToolBtn->SelectionText);
    // The parameters and the sizes come from the library's report of its own pick, which the kept
    // selection may name no more: then nothing is picked, and the item says what it needs.
    const bool reported = row.ask == CabinetAsk::SizeDialog || row.command == protocol::CommandReportGroup;
    std::string report;
    if (refusal.empty() && reported) {
        report = AskCabinetReport();
        if (report.empty()) {
            ForgetViewPick();
            refusal = CabinetSelectionRefusal(row, {});
        }
    }
    if (!refusal.empty()) {
        // The wardrobe asks for its wall and comes back when one is clicked.
        WardrobeWaitsForWall = row.ask == CabinetAsk::WardrobeDialog;
        SetHelpText(refusal);
        (void)platform::ui::MessageBox(refusal, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
        return;
    }
    if (row.command == protocol::CommandReportGroup) {
        ShowCabinetParams(report);
        return;
    }
    CabinetAnswers answers;
    switch (row.ask) {
    case CabinetAsk::WardrobeDialog: {
        WardrobeDialog dialog(WardrobeTemplates(), this);
        if (WardrobeKept)
            dialog.SetChoice(*WardrobeKept);
        const bool accepted = platform::ui::ShowModal(dialog) == platform::ui::ModalResult::Ok;
        WardrobeKept = dialog.Choice();
        if (!accepted)
            return;
        answers = WardrobeAnswers(*WardrobeKept);
        break;
    }
    case CabinetAsk::FrameSetDialog: {
        FrameSetDialog dialog(FrameSetNames(FormToolBtn->SelectionText), this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = FrameSetAnswers(dialog.Choice());
        break;
    }
    case CabinetAsk::SizeDialog: {
        // The sizes as they are now, which the parameter panel may have changed since the pick;
        // a refused size leaves the dialog open to be corrected.
        const std::string selection = FormToolBtn->SelectionText;
        CabinetSizeDialog dialog(selection, report, this);
        dialog.Apply = [this, &row, &selection](const CabinetAnswers& sizes) {
            return Run3dCommand(row.command, row.text(selection, sizes));
        };
        if (platform::ui::ShowModal(dialog) == platform::ui::ModalResult::Ok)
            RefreshCabinetPalette();
        return;
    }
    case CabinetAsk::RoomSizeDialog: {
        RoomSizeDialog dialog(this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = dialog.Choice();
        break;
    }
    case CabinetAsk::Nothing:
        break;
    case CabinetAsk::OrderFolder:
        WriteOrderFiles(row);
        return;
    case CabinetAsk::BomFile:
    case CabinetAsk::ProjectFile:
    case CabinetAsk::CompositionFile: {
        const CabinetFileAsk ask = CabinetFileRequest(row.ask);
        platform::ui::SaveDialog save;
        platform::ui::OpenDialog open;
        platform::ui::FileDialog& dialog = ask.save ? static_cast<platform::ui::FileDialog&>(save) : open;
        dialog.Filter = ask.filter;
        dialog.DefaultExt = "xml";
        if (*ask.folder)
            dialog.InitialDir = platform::fs::ProgramPath(ask.folder);
        bool chosen = dialog.Execute();
        // A file the user has already is replaced only after the question; No brings the dialog back.
        while (chosen && ask.save && !platform::ui::MayReplace({{dialog.FileName}, {}}, "软件提示"))
            chosen = dialog.Execute();
        if (!chosen)
            return;
        if (ask.save) {
            WriteCabinetFile(row, CabinetFileAnswers(row.ask, dialog.FileName), dialog.FileName);
            return;
        }
        answers = CabinetFileAnswers(row.ask, dialog.FileName);
        break;
    }
    }
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, answers));
    // A save may have added to the library: the palette shows it at once.
    RefreshCabinetPalette();
}

void TFormMain::WriteCabinetFile(const CabinetCommandRow& row, const CabinetAnswers& answers, const std::string& file)
{
    // The library writes without a word either way: the file itself says whether it was written.
    const FileStamp before = StampOf(file);
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, answers));
    const std::string what = CabinetFileRequest(row.ask).kind;
    if (WrittenSince(file, before))
        (void)platform::ui::MessageBox(SavedMessage(what, file), "软件提示", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Information);
    else
        platform::ui::ShowMessage(what + CannotSaveFileMessage(file));
}

void TFormMain::WriteOrderFiles(const CabinetCommandRow& row)
{
    const CabinetFileAsk ask = CabinetFileRequest(row.ask);
    platform::ui::SaveDialog dialog;
    dialog.Title = "订单文件保存位置";
    dialog.Filter = ask.filter;
    dialog.DefaultExt = "xml";
    dialog.FileName = "bom.xml";
    // The next order starts where the last one went, not on one fixed bill every time.
    const std::string lastFolder(platform::fs::FolderOf(LastOrderFile));
    const bool lastThere = !lastFolder.empty() && platform::fs::IsFolder(lastFolder);
    dialog.InitialDir = lastThere ? lastFolder : platform::fs::ProgramPath(ask.folder);
    if (!dialog.Execute())
        return;
    // The library writes into the program folder: what it wrote this time goes where the user chose.
    for (const OrderFile& file : OrderFileCopies(dialog.FileName))
        (void)platform::fs::DeleteFile(platform::fs::ProgramPath(file.written));
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, {}));
    // The bill takes the chosen name and the others theirs beside it: any of them may be the
    // user's own. One question names all that are there; No brings the dialog back.
    std::vector<OrderFile> files;
    for (;;) {
        files.clear();
        platform::ui::SaveTargets targets;
        for (const OrderFile& file : OrderFileCopies(dialog.FileName)) {
            if (platform::fs::Exists(platform::fs::ProgramPath(file.written))) {
                files.push_back(file);
                targets.files.push_back(file.copy);
            }
        }
        if (platform::ui::MayReplace(targets, "软件提示"))
            break;
        if (!dialog.Execute())
            return;
    }
    std::string written;
    std::string failed;
    for (const OrderFile& file : files) {
        const std::string from = platform::fs::ProgramPath(file.written);
        if (platform::fs::CopyFile(from, file.copy, platform::fs::IfExists::Overwrite))
            written += "\n" + platform::fs::DisplayPath(file.copy);
        else
            failed += "\n" + platform::fs::DisplayWritePath(file.copy);
    }
    if (!written.empty())
        LastOrderFile = dialog.FileName;
    // The copies all go to the chosen folder, which tells why one failed. Nothing written at all:
    // the library has said why.
    if (!failed.empty()) {
        const platform::fs::WriteProblem problem =
            FolderWriteProblem(std::string(platform::fs::FolderOf(dialog.FileName)),
                               platform::fs::ProbeDepth::WriteBlock);
        platform::ui::ShowMessage("订单文件保存失败：" + failed + platform::fs::ReasonLine(problem));
    } else if (!written.empty()) {
        (void)platform::ui::MessageBox("订单文件已保存：" + written, "软件提示", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Information);
    }
}

void TFormMain::WardrobeWallPicked(const std::string& selection)
{
    if (!WardrobeWaitsForWall)
        return;
    WardrobeWaitsForWall = false;
    if (!SelectsWall(selection)) {
        SetHelpText("未点击墙体，整体衣柜已取消。");
        return;
    }
    // After the click has been handled: the dialog is modal.
    QTimer::singleShot(0, this, [this] {
        for (const CabinetCommandRow& row : CabinetCommandRows())
            if (row.ask == CabinetAsk::WardrobeDialog)
                Guarded([&] { CabinetItemClick(row); });
    });
}

void TFormMain::RefreshCabinetPalette()
{
    const QVariant current = ComboBoxCabinetType->currentData();
    FillCabinetCategories();
    if (const int index = ComboBoxCabinetType->findData(current); index > 0)
        ComboBoxCabinetType->setCurrentIndex(index);
}

std::string TFormMain::AskCabinetReport()
{
    std::string report;
    CabinetReportTaken = &report;
    Send3dCommand(protocol::CommandReportGroup, "");
    CabinetReportTaken = nullptr;
    return report;
}

void TFormMain::ShowCabinetParams(const std::string& report)
{
    if (!FormCabinetParams) {
        FormCabinetParams = new CabinetParamPanel(this);
        FormCabinetParams->setWindowFlag(Qt::Tool);
        // A change, then the library's report of the group as it now is.
        FormCabinetParams->Send = [this](int command, const std::string& text) {
            Guarded([&] {
                Send3dCommand(command, text);
                Send3dCommand(protocol::CommandReportGroup, "");
            });
        };
    }
    FormCabinetParams->ShowReport(report);
}

void TFormMain::FillCabinetCategories()
{
    const QSignalBlocker blocker(ComboBoxCabinetType);
    ComboBoxCabinetType->clear();
    for (const std::string& folder : CabinetPaletteFolders())
        ComboBoxCabinetType->addItem(QString::fromStdString(CabinetFolderCaption(folder)), QString::fromStdString(folder));
    ComboBoxCabinetTypeChange();
}

void TFormMain::ComboBoxCabinetTypeChange()
{
    ListViewCabinets->clear();
    if (ComboBoxCabinetType->count() == 0)
        return;
    const QSize imageSize = ListViewCabinets->iconSize();
    for (const CabinetElement& element : CabinetPaletteElements(ComboBoxCabinetType->currentData().toString().toStdString())) {
        // Without a picture the element shows its name alone, on a blank tile of the list's size.
        QImage bitmap(imageSize, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        const auto bytes = element.picture.empty() ? std::nullopt : platform::fs::ReadFile(AppDir + element.picture);
        QImage picture;
        if (bytes && picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()))) {
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(PalettePicturePlace(picture.width(), picture.height(), imageSize.width(), imageSize.height()),
                              picture);
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(bitmap)), QString::fromStdString(element.caption));
        item->setData(Qt::UserRole, QString::fromStdString(element.file));
        ListViewCabinets->addItem(item);
    }
}

}  // namespace designer
