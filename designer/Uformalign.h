// The object alignment window, shown non-modally.
#pragma once

#include <QDialog>

namespace designer {

class TFormAlign : public QDialog {
public:
    explicit TFormAlign(QWidget* parent = nullptr);
};

}  // namespace designer
