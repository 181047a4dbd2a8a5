// The template dialog of the scene hand-over: the plan's room list and the scene options.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QRadioButton;

namespace designer {

class TFormTemple : public QDialog {
public:
    explicit TFormTemple(QWidget* parent = nullptr);

    std::string RoomList;  // the movie's rooms joined by "!"
    QCheckBox* CheckBoxLast;
    QCheckBox* CheckBoxQuick;
    QCheckBox* CheckBoxWire;
    QRadioButton* RadioButtonDay;
    QRadioButton* RadioButtonNight;
};

}  // namespace designer
