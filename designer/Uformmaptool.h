// The image tool that prepares pictures for material textures, shown modally.
#pragma once

#include <QDialog>

namespace designer {

class TFormMaptool : public QDialog {
public:
    explicit TFormMaptool(QWidget* parent = nullptr);
};

}  // namespace designer
