// The window with the 3D view's short-cut keys, shown non-modally: one picture filling it.
#pragma once

#include <QDialog>

namespace designer {

class TFormKeyHelp : public QDialog {
public:
    explicit TFormKeyHelp(QWidget* parent = nullptr);
};

}  // namespace designer
