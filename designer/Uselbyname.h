// The select-by-name dialog: the number of the entry chosen from the plan's object names.
#pragma once

#include <QDialog>

namespace designer {

class TFormSelByName : public QDialog {
public:
    explicit TFormSelByName(QWidget* parent = nullptr);

    int SelectedIndex = -1;  // -1: none chosen
};

}  // namespace designer
