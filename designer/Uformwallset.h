// The wall dialog: length and thickness in mm and the side to which the wall grows.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace designer {

class TFormWallSet : public QDialog {
public:
    explicit TFormWallSet(QWidget* parent = nullptr);

    QLineEdit* EditLength;     // mm
    QLineEdit* EditThickness;  // mm
    QComboBox* ComboBoxDir;    // item index: the side the wall grows to
};

}  // namespace designer
