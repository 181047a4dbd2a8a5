// The object position window, shown non-modally: the position record it shows.
#pragma once

#include <QDialog>

#include <string>

namespace designer {

class TFormWallPos : public QDialog {
public:
    explicit TFormWallPos(QWidget* parent = nullptr);

    // The movie's record in the plan view, the NodeWallPos event text in the 3D view.
    std::string PositionText;
};

}  // namespace designer
