// The about window (modal from the help menu), also the start-up splash: one picture, the window its size, its grey corners
// masked out.
#pragma once

#include <QDialog>
#include <QImage>

namespace designer {

class TFormAbout : public QDialog {
public:
    explicit TFormAbout(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
};

}  // namespace designer
