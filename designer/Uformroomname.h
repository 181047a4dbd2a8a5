// The room-name dialog: a name chosen or typed in its list; OK refuses an empty name.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;

namespace designer {

class TFormRoomName : public QDialog {
public:
    explicit TFormRoomName(QWidget* parent = nullptr);

    QComboBox* ComboBoxSType;
    std::string RoomName;  // the name confirmed last
};

}  // namespace designer
