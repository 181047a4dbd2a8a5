// The distance dialog "复制间距": module spacing and offsets in mm for moving an object and for
// row and column copies; the caller sets its caption and which controls are enabled or visible.
// The edits always hold whole numbers: a text that is no number gives way to the last one.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace designer {

class TFormDistence : public QDialog {
public:
    explicit TFormDistence(QWidget* parent = nullptr);

    int ModuleSpacing = 0;
    int OffsetX = 0;
    int OffsetY = 0;

    QLabel* LabelX;
    QLineEdit* EditX;
    QLabel* LabelY;
    QLineEdit* EditY;
    QLabel* Label1;
    QLineEdit* Edit1;

    // The change handler of the three edits.
    void EditDistChange(QLineEdit* edit);

    // Puts the last whole numbers back into edits left empty or at a lone sign while typing.
    void accept() override;
};

}  // namespace designer
