// The offset dialog: the offset of a free wall in mm.
#pragma once

#include <QDialog>

class QLineEdit;

namespace designer {

class TFormOffset : public QDialog {
public:
    explicit TFormOffset(QWidget* parent = nullptr);

    QLineEdit* Edit1;  // mm
};

}  // namespace designer
