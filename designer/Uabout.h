// The about window, also the start-up splash: one picture, the window its size, its grey corners
// masked out.
#pragma once

#include <QWidget>

namespace designer {

class TFormAbout : public QWidget {
public:
    explicit TFormAbout(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
};

}  // namespace designer
