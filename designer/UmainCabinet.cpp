// The 定制 menu of the 3D page: one item per cabinet command row, each asking its answers and
// sending its command with the selection kept from the last 3D pick; and the 定制产品 palette.
#include "designer/Umain.h"

#include "designer/CabinetCommandRules.h"
#include "designer/ExceptionDisplay.h"
#include "designer/FrameSetDialog.h"
#include "designer/RoomSizeDialog.h"
#include "designer/Uformtoolbtn.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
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
    case CabinetAsk::RoomSizeDialog: {
        RoomSizeDialog dialog(this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = dialog.Choice();
        break;
    }
    case CabinetAsk::Nothing:
        break;
    }
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, answers));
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
