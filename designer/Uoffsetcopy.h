// The offset dialog "偏移复制": the offset of a free wall in mm.
#pragma once

#include <QDialog>

class QLineEdit;

namespace designer {

class TFormOffset : public QDialog {
public:
    explicit TFormOffset(QWidget* parent = nullptr);

    double OffsetDistance = 240;  // the last valid distance
    QLineEdit* Edit1;             // mm

    // Reads the edit; a text that is no number is refused and the last distance shown again.
    bool Edit1Exit();
    // Only with a valid distance.
    void accept() override;
};

}  // namespace designer
