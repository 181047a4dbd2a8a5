// The floor-plan picture preview.
#include "designer/Uformhxpreview.h"

#include "designer/FormParts.h"
#include "designer/Uhxresize.h"

#include "platform/ui/ModalForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace designer {

namespace {

// Shows a floor-plan picture that can be zoomed, panned and measured, and yields its scale.
// PictureCanvas paints the picture fitted into its own size, so zooming and panning resize and
// move that widget; MeasureOverlay lies above it, draws the line and passes mouse events to
// TFormHxPreview. ViewToPicture and PictureToView convert between overlay and picture pixels.
// MeasureState steers the measuring: one left click stores the start, mouse moves drag the end,
// and a second click opens scaleDialog, whose OK sets PictureScale and closes this window.
constexpr char MeasureHint[] = "操作提示：请选取图中可确定距离的两点";

}  // namespace

// The angle runs from -180 to 180 degrees and is cut to a whole number for the horizontal test, so
// 100 across and 8 down (4.6 degrees) snaps, while 100 across and 9 down (5.1 degrees) does not.
// Snapping replaces one coordinate by the start's and keeps the other from the mouse.
QPoint SnapLineEnd(QPoint start, QPoint mouse)
{
    const double angle = std::atan2(double(mouse.y() - start.y()), double(mouse.x() - start.x())) * 180
                         * 0.31831015504887655;
    const int whole = std::abs(static_cast<int>(angle));
    if (whole < 5 || whole > 175)
        return {mouse.x(), start.y()};
    if ((angle > 85 && angle < 95) || (angle > -95 && angle < -85))
        return {start.x(), mouse.y()};
    return mouse;
}

// Takes the smaller of the two ratios so that both sides fit, then halves the space left over. A
// 1000 by 500 picture in a 500 by 400 control has ratios 0.5 and 0.8, so it is shown as 500 by 250
// with offsets 0 and 75.
PictureFit FitPicture(QSize picture, QSize control)
{
    PictureFit fit;
    // Factor 1 and zero offsets remain for an empty picture, whose sides must not become divisors
    // below.
    if (picture.isEmpty())
        return fit;
    fit.factor = float(control.width()) / float(picture.width());
    if (float(control.height()) / float(picture.height()) < fit.factor)
        fit.factor = float(control.height()) / float(picture.height());
    const int shownW = static_cast<int>(float(picture.width()) * fit.factor);
    const int shownH = static_cast<int>(float(picture.height()) * fit.factor);
    fit.offsetX = (control.width() - shownW) / 2;
    fit.offsetY = (control.height() - shownH) / 2;
    return fit;
}

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {}

void PictureCanvas::SetPicture(QImage newPicture)
{
    picture = std::move(newPicture);
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    if (picture.isNull())
        return;
    // Computed anew at each paint, so resizing the widget is enough to rescale the picture.
    const PictureFit fit = FitPicture(picture.size(), size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(fit.offsetX, fit.offsetY, static_cast<int>(float(picture.width()) * fit.factor),
                            static_cast<int>(float(picture.height()) * fit.factor)),
                      picture);
}

MeasureOverlay::MeasureOverlay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves must arrive with no button held too, because the line follows the mouse between the
    // two clicks.
    setMouseTracking(true);
}

void MeasureOverlay::SetLine(QPoint lineFrom, QPoint lineTo)
{
    hasLine = true;
    from = lineFrom;
    to = lineTo;
    update();
}

void MeasureOverlay::Clear()
{
    hasLine = false;
    update();
}

void MeasureOverlay::paintEvent(QPaintEvent*)
{
    if (!hasLine)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(from, to);
}

void MeasureOverlay::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(*event);
}

void MeasureOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(*event);
}

void MeasureOverlay::wheelEvent(QWheelEvent* event)
{
    if (onWheel)
        onWheel(*event);
}

// scaleDialog is kept as a reference, so it must outlive this window.
TFormHxPreview::TFormHxPreview(TFormHxresize& scaleDialog, QWidget* parent) : QDialog(parent), scaleDialog(scaleDialog)
{
    setObjectName(QStringLiteral("FormHxPreview"));
    setWindowTitle(QStringLiteral("户型图预览"));
    setWindowState(Qt::WindowMaximized);
    auto* rows = new QVBoxLayout(this);
    PanelImage = Named(new QFrame(this), "PanelImage");
    PanelImage->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PanelImage->setMinimumSize(320, 240);
    // The three children of PanelImage overlap and stack in order of creation: picture, line
    // layer, tools. No layout places them; FillImageArea does.
    ImageMat = Named(new PictureCanvas(PanelImage), "ImageMat");
    ImageDraw = Named(new MeasureOverlay(PanelImage), "ImageDraw");
    PanelTool = Named(new QWidget(PanelImage), "PanelTool");
    auto* tools = new QVBoxLayout(PanelTool);
    SpeedButtonStart = Named(new QToolButton(PanelTool), "SpeedButtonStart");
    SpeedButtonStart->setText(QStringLiteral("比例测定"));
    SpeedButtonPan = Named(new QToolButton(PanelTool), "SpeedButtonPan");
    SpeedButtonPan->setText(QStringLiteral("移动图像"));
    for (QToolButton* button : {SpeedButtonStart, SpeedButtonPan}) {
        button->setCheckable(true);
        tools->addWidget(button);
    }
    PanelTool->adjustSize();
    rows->addWidget(PanelImage, 1);
    auto* status = new QHBoxLayout;
    StatusZoom = Named(new QLabel(QStringLiteral("缩放倍数"), this), "StatusZoom");
    StatusSize = Named(new QLabel(QStringLiteral("图像大小"), this), "StatusSize");
    StatusHint = Named(new QLabel(QStringLiteral("操作提示:请选择操作命令"), this), "StatusHint");
    StatusZoom->setFixedWidth(150);
    StatusSize->setFixedWidth(150);
    status->addWidget(StatusZoom);
    status->addWidget(StatusSize);
    status->addWidget(StatusHint, 1);
    rows->addLayout(status);

    // The two buttons are a group in which both may be up.
    QObject::connect(SpeedButtonStart, &QToolButton::clicked, this, [this](bool down) {
        // setChecked does not emit clicked, so releasing the other button this way does not run
        // its handler.
        if (down)
            SpeedButtonPan->setChecked(false);
        MeasureState = 0;
        ImageDraw->Clear();
        ImageDraw->setCursor(down ? Qt::CrossCursor : Qt::ArrowCursor);
        if (down)
            StatusHint->setText(QString::fromUtf8(MeasureHint));
    });
    QObject::connect(SpeedButtonPan, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            SpeedButtonStart->setChecked(false);
        ImageDraw->setCursor(down ? Qt::SizeAllCursor : Qt::ArrowCursor);
        if (down)
            StatusHint->setText(QStringLiteral("操作提示：按住鼠标右键移动图像"));
    });
    PanelTool->installEventFilter(this);
    ImageDraw->onPress = [this](QMouseEvent& event) { OverlayPress(event); };
    ImageDraw->onMove = [this](QMouseEvent& event) { OverlayMove(event); };
    ImageDraw->onWheel = [this](QWheelEvent& event) { OverlayWheel(event); };
}

void TFormHxPreview::SetPicture(const QImage& picture)
{
    ImageMat->SetPicture(picture);
    Restart();
}

PictureFit TFormHxPreview::Fit() const { return FitPicture(ImageMat->Picture().size(), ImageMat->size()); }

// Takes off the canvas position, then the margin of the fitted picture, then the zoom. With the
// canvas at (10, 0), factor 0.5 and offsets 0 and 75, overlay point (210, 175) gives picture point
// (400, 200).
QPoint TFormHxPreview::ViewToPicture(QPoint overlay) const
{
    const PictureFit fit = Fit();
    const QPoint m = overlay - ImageMat->pos();
    return {static_cast<int>(float(m.x() - fit.offsetX) / fit.factor),
            static_cast<int>(float(m.y() - fit.offsetY) / fit.factor)};
}

// The same steps in reverse order. Both directions cut to whole pixels, so a round trip can be a
// pixel off.
QPoint TFormHxPreview::PictureToView(QPoint picture) const
{
    const PictureFit fit = Fit();
    return QPoint(static_cast<int>(float(picture.x()) * fit.factor + float(fit.offsetX)),
                  static_cast<int>(float(picture.y()) * fit.factor + float(fit.offsetY)))
           + ImageMat->pos();
}

// The overlay always covers the whole panel, but the canvas follows it only while imageFills is
// set; otherwise a window resize would undo the user's zoom and pan.
void TFormHxPreview::FillImageArea()
{
    ImageDraw->setGeometry(PanelImage->rect());
    if (imageFills)
        ImageMat->setGeometry(PanelImage->rect());
    // Below the overlay the tools would get no clicks.
    PanelTool->raise();
}

void TFormHxPreview::ShowZoom()
{
    StatusZoom->setText(QStringLiteral("视图缩放:%1%").arg(static_cast<int>(Fit().factor * 100)));
}

// Runs for a new picture and at each showing. The clicked handlers do not run for setChecked, so
// the cursor, the hint and the measuring state are set here by hand.
void TFormHxPreview::Restart()
{
    SpeedButtonStart->setChecked(true);
    SpeedButtonPan->setChecked(false);
    MeasureState = 0;
    ImageDraw->Clear();
    PanelTool->move(0, 0);
    imageFills = true;
    FillImageArea();
    const QSize size = ImageMat->Picture().size();
    // Must follow FillImageArea, since the factor is worked out from the canvas size.
    ShowZoom();
    StatusSize->setText(QStringLiteral("宽度:%1  高度:%2").arg(size.width()).arg(size.height()));
    StatusHint->setText(QString::fromUtf8(MeasureHint));
    ImageDraw->setCursor(Qt::CrossCursor);
}

void TFormHxPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FillImageArea();
    ShowZoom();
}

void TFormHxPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Restart();
}

// Lets the user drag the tool panel by its free area. Positions are relative to the panel itself:
// grabbed at (10, 5) and now at (14, 5), it moves 4 to the right, which brings the cursor back to
// (10, 5) inside it.
bool TFormHxPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PanelTool && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            ToolDragAnchor = at;
        // The grabbed point stays under the cursor.
        else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            PanelTool->move(PanelTool->pos() + at - ToolDragAnchor);
        else
            return false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormHxPreview::OverlayPress(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (event.button() == Qt::LeftButton && SpeedButtonStart->isChecked()) {
        if (MeasureState == 0) {
            // Kept in picture pixels, so the point can be mapped to the view again after a zoom.
            MeasureStart = ViewToPicture(at);
            MeasureState = 1;
            return;
        }
        if (MeasureState != 1)
            return;
        // Snapping is done in view pixels, as in OverlayMove, so the measured end agrees with the
        // line on screen.
        MeasureEnd = ViewToPicture(SnapLineEnd(PictureToView(MeasureStart), at));
        MeasureState = 2;
        const double dx = MeasureEnd.x() - MeasureStart.x();
        const double dy = MeasureEnd.y() - MeasureStart.y();
        // Rounded to the nearest whole pixel: 300 across and 400 down gives 500.
        const auto distance = static_cast<long long>(std::floor(float(std::sqrt(dx * dx + dy * dy)) + 0.5f));
        scaleDialog.EditViewsize->setText(QString::number(distance));
        if (platform::ui::ShowModal(scaleDialog) == platform::ui::ModalResult::Ok) {
            PictureScale = scaleDialog.Ratio;
            accept();
            return;
        }
        // The scale was not confirmed, so the next left click sets a new start.
        MeasureState = 0;
        ImageDraw->Clear();
    } else if (event.button() == Qt::RightButton) {
        MeasureState = 0;
        ImageDraw->Clear();
    }
}

void TFormHxPreview::OverlayMove(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (SpeedButtonStart->isChecked() && MeasureState == 1) {
        const QPoint start = PictureToView(MeasureStart);
        const QPoint end = SnapLineEnd(start, at);
        ImageDraw->SetLine(start, end);
        MeasureEnd = ViewToPicture(end);
    } else if (!SpeedButtonStart->isChecked() && (event.buttons() & Qt::LeftButton)) {
        // The first move of a drag only releases the canvas from the panel size. Later moves shift
        // it by the distance from LastMouse, which is updated on each move whether or not a button
        // is down.
        if (imageFills)
            imageFills = false;
        else
            ImageMat->move(ImageMat->pos() + at - LastMouse);
    }
    LastMouse = at;
}

void TFormHxPreview::OverlayWheel(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    // From here on FillImageArea leaves the canvas geometry alone, until Restart sets the flag
    // again.
    imageFills = false;
    if (delta == 0 || ImageMat->Picture().isNull())
        return;
    const QSize picture = ImageMat->Picture().size();
    const QPoint q = event.position().toPoint();
    const QPoint m = q - ImageMat->pos();
    // The cursor's share of the canvas is kept across the resize. With a canvas 1000 wide at x = 0
    // and the cursor at 250, zooming in gives a width of 1100 and puts that spot at 275, so the
    // canvas moves to x = -25.
    const float gx = float(picture.width()) * float(m.x()) / float(ImageMat->width());
    const float gy = float(picture.height()) * float(m.y()) / float(ImageMat->height());
    const double step = delta > 0 ? 1.1 : 0.9;
    const QSize size(static_cast<int>(ImageMat->width() * step), static_cast<int>(ImageMat->height() * step));
    ImageMat->resize(size);
    ShowZoom();
    // The picture point under the cursor stays under it.
    const QPoint p(static_cast<int>(float(size.width()) * gx / float(picture.width())),
                   static_cast<int>(float(size.height()) * gy / float(picture.height())));
    ImageMat->move(q - p);
    if (MeasureState >= 1)
        ImageDraw->SetLine(PictureToView(MeasureStart), PictureToView(MeasureEnd));
}

}  // namespace designer
