// The room size of the 定制 menu's "房间尺寸...": width, length and height in whole millimetres;
// a field left empty keeps that side of the room.
#pragma once

#include "designer/CabinetCommandRules.h"

#include <QDialog>

class QLineEdit;

namespace designer {

class RoomSizeDialog : public QDialog {
public:
    explicit RoomSizeDialog(QWidget* parent = nullptr);

    QLineEdit* EditRoomWidth;
    QLineEdit* EditRoomLength;
    QLineEdit* EditRoomHeight;

    // `RoomWidth`, `RoomLength`, `RoomHeight` as typed (empty ones too).
    [[nodiscard]] CabinetAnswers Choice() const;
};

}  // namespace designer
