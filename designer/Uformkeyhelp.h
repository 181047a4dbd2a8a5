// The window with the 3D view's short-cut keys, shown non-modally.
#pragma once

#include <QDialog>

namespace designer {

class TFormKeyHelp : public QDialog {
public:
    explicit TFormKeyHelp(QWidget* parent = nullptr);
};

}  // namespace designer
