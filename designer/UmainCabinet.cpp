// The 定制 menu of the 3D page: one item per cabinet command row, each asking its answers and
// sending its command with the selection kept from the last 3D pick; and the 定制产品 palette.
#include "designer/Umain.h"

#include "designer/CabinetCommandRules.h"
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/ExceptionDisplay.h"
#include "designer/FrameSetDialog.h"
#include "designer/RoomSizeDialog.h"
#include "designer/Uformtoolbtn.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ModalForm.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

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
    CabinetAnswers answers;
    switch (row.ask) {
    case CabinetAsk::WardrobeDialog: {
        WardrobeDialog dialog(WardrobeTemplates(), this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = WardrobeAnswers(dialog.Choice());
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
        // A door's or board's sizes would resize its whole cabinet to them.
        if (!SelectsWholeCabinet(FormToolBtn->SelectionText))
            return;
        CabinetSizeDialog dialog(FormToolBtn->SelectionText, this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = dialog.Answers();
        break;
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
        if (!dialog.Execute())
            return;
        answers = CabinetFileAnswers(row.ask, dialog.FileName);
        break;
    }
    }
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, answers));
    // A save may have added to the library: the palette shows it at once.
    RefreshCabinetPalette();
}

void TFormMain::RefreshCabinetPalette()
{
    const QString current = ComboBoxCabinetType->currentText();
    FillCabinetCategories();
    if (const int index = ComboBoxCabinetType->findText(current); index > 0)
        ComboBoxCabinetType->setCurrentIndex(index);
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
                Send3dCommand(lib3d::CommandReportGroup, "");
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
        ComboBoxCabinetType->addItem(QString::fromStdString(folder));
    ComboBoxCabinetTypeChange();
}

void TFormMain::ComboBoxCabinetTypeChange()
{
    ListViewCabinets->clear();
    if (ComboBoxCabinetType->count() == 0)
        return;
    const QSize imageSize = ListViewCabinets->iconSize();
    for (const CabinetElement& element : CabinetPaletteElements(ComboBoxCabinetType->currentText().toStdString())) {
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
