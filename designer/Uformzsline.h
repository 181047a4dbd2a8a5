// The section line (moulding) dialog: OK (1) keeps the chosen profile, No (7) removes it.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

namespace designer {

class TFormZsline : public QDialog {
public:
    explicit TFormZsline(QWidget* parent = nullptr);

    std::string SectionFile;    // the chosen profile file
    std::string SectionFolder;  // the folder of the profiles, set by the caller
    QLineEdit* EditEdgeWidth;   // mm
    QLineEdit* EditEdgeHeight;  // mm
    QCheckBox* CheckBoxLight;
};

}  // namespace designer
