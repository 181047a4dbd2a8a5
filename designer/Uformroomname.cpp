// The room-name dialog.
#include "designer/Uformroomname.h"

#include "designer/FormParts.h"

#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace designer {

// Lets the user pick or type a room name and stores it in RoomName when OK is pressed; an empty
// name is refused with a message, and the dialog then stays open with RoomName unchanged.
TFormRoomName::TFormRoomName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRoomName"));
    setWindowTitle(QStringLiteral("房间名称"));
    auto* rows = new QFormLayout(this);
    // Its size is its contents': a window manager then offers no resizing edge below the buttons.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    ComboBoxSType = Named(new QComboBox(this), "ComboBoxSType");
    ComboBoxSType->setEditable(true);
    for (const char* name : {"客厅", "餐厅", "厨房", "卫生间", "大堂", "客厅(含餐厅)", "卧室", "主卧室", "书房", "儿童房",
                             "客房", "衣帽间"})
        ComboBoxSType->addItem(QString::fromUtf8(name));
    rows->addRow(QStringLiteral("输入名称"), ComboBoxSType);
    QDialogButtonBox* buttons = AddOkButton(this, rows);
    // The button box's direct link to accept() has to go: with it, an empty name would still close
    // the dialog after the message.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const std::string name = ComboBoxSType->currentText().toStdString();
        if (name.empty()) {
            platform::ui::ShowMessage("房间名称不能为空。");
            return;
        }
        // Stored before accept(), so that code reacting to the dialog's end finds the new name.
        RoomName = name;
        accept();
    });
}

}  // namespace designer
