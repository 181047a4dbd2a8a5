/*
 * Shows a render from start to end in one window: a status line, a progress bar and a scrollable
 * picture. The constructor builds the widgets, ShowProgress updates bar and text while the render
 * runs, and ShowResult loads the picture or puts the error in the status line.
 */
#include "platform/raytracer/RenderWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace platform::raytracer {

RenderWindow::RenderWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("渲染"));
    setObjectName(QStringLiteral("RenderWindow"));
    auto* rows = new QVBoxLayout(this);
    status = new QLabel(QStringLiteral("正在渲染..."), this);
    status->setObjectName(QStringLiteral("LabelStatus"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBarRender"));
    progressBar->setRange(0, 100);
    pictureArea = new QScrollArea(this);
    picture = new QLabel(pictureArea);
    picture->setObjectName(QStringLiteral("LabelPicture"));
    picture->setAlignment(Qt::AlignCenter);
    pictureArea->setWidget(picture);
    // The label fills the area, so a small picture is centred; a larger one scrolls.
    pictureArea->setWidgetResizable(true);
    pictureArea->setAlignment(Qt::AlignCenter);
    rows->addWidget(status);
    rows->addWidget(progressBar);
    rows->addWidget(pictureArea, 1);
    resize(480, 400);
}

void RenderWindow::ShowProgress(int percent)
{
    progressBar->setValue(percent);
    // Only %1 is replaced; the last percent sign stays, so 40 shows as "40%".
    status->setText(QStringLiteral("正在渲染... %1%").arg(percent));
}

void RenderWindow::ShowResult(bool succeeded, const QString& message, const QString& picturePath)
{
    // The picture file is not touched on failure, so one left by an earlier render is not shown.
    if (!succeeded) {
        progressBar->hide();
        status->setText(message);
        return;
    }
    progressBar->setValue(100);
    const QPixmap pixmap(picturePath);
    picture->setPixmap(pixmap);
    status->setText(message.isEmpty() ? QStringLiteral("渲染完成。") : QStringLiteral("渲染完成。") + message);
    // A picture that cannot be loaded leaves the size alone; one of 640 by 480 gives 680 by 580.
    if (!pixmap.isNull())
        resize(std::max(320, pixmap.width() + 40), std::max(240, pixmap.height() + 100));
}

}  // namespace platform::raytracer
