// The automatic wall dimension dialog, created per use: the side and the kind of size.
#pragma once

#include <QDialog>

namespace designer {

class TFormAutoWallBz : public QDialog {
public:
    explicit TFormAutoWallBz(QWidget* parent = nullptr);

    int Side = 4;           // 1 left, 2 below, 3 right, 4 above
    int DimensionKind = 1;  // 1 inner wall size, 2 axis size
};

}  // namespace designer
