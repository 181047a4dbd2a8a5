// The render program's window: the render's progress, then the picture, or POV-Ray's error
// in words.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QScrollArea;

namespace platform::raytracer {

class RenderWindow : public QWidget {
    Q_OBJECT

public:
    explicit RenderWindow(QWidget* parent = nullptr);

    void ShowProgress(int percent);
    // The picture at `picturePath` when the render succeeded; `message` below it when not empty.
    void ShowResult(bool succeeded, const QString& message, const QString& picturePath);

private:
    QLabel* status;
    QProgressBar* progressBar;
    QScrollArea* pictureArea;
    QLabel* picture;
};

}  // namespace platform::raytracer
