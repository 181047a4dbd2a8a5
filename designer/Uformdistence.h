// The distance dialog: offsets and module spacing in mm; the caller sets its caption and
// which controls are enabled or visible.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace designer {

class TFormDistence : public QDialog {
public:
    explicit TFormDistence(QWidget* parent = nullptr);

    QLabel* LabelX;
    QLineEdit* EditX;
    QLabel* LabelY;
    QLineEdit* EditY;
    QLabel* Label1;
    QLineEdit* Edit1;
};

}  // namespace designer
