// The model preview window and its calls into the model viewer library.
#include "designer/Uformmodel3d.h"

#include "designer/FormParts.h"

#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace designer {

namespace {

// Runs a preview window around a viewer library that is loaded at run time. The first showing or
// the first timer tick loads the library and hands it the panel's window handle, and each showing
// then passes it ModelPath. While the window is visible a 10 ms timer sends the turn step; a mouse
// move over the panel stops it, and hiding the window pauses it. Exports are looked up by name at
// each use, and an exception out of a call ends in a message instead of leaving the handler.
constexpr char FunctionCallFailed[] = "函数调用失败。";
constexpr char ViewerFailed[] = "3D意外退出！\n可能是你的显示系统不兼容或执行了非法操作。";
constexpr int PanelHeight = 410;

}  // namespace

TFormModel3d::TFormModel3d(const std::string& folder, QWidget* parent)
    : QDialog(parent), programFolder(folder)
{
    setObjectName(QStringLiteral("FormModel3d"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setFixedSize(534, 439);
    Panel3D = Named(new QWidget(this), "Panel3D");
    Panel3D->setGeometry(0, 0, 534, PanelHeight);
    // The viewer's window passes mouse moves on to the panel.
    Panel3D->setMouseTracking(true);
    Panel3D->installEventFilter(this);
    SButtonRotL = Named(new QToolButton(this), "SButtonRotL");
    SButtonRotR = Named(new QToolButton(this), "SButtonRotR");
    SButtonRotL->setArrowType(Qt::LeftArrow);
    SButtonRotR->setArrowType(Qt::RightArrow);
    SButtonRotL->setGeometry(2, PanelHeight + 2, 25, 25);
    SButtonRotR->setGeometry(534 - 27, PanelHeight + 2, 25, 25);
    connect(SButtonRotL, &QToolButton::clicked, this, [this] { SButtonRotRClick(-1); });
    connect(SButtonRotR, &QToolButton::clicked, this, [this] { SButtonRotRClick(1); });
    TimerView = new QTimer(this);
    TimerView->setInterval(10);
    connect(TimerView, &QTimer::timeout, this, [this] { TimerViewTimer(); });
    // move() takes the top left corner, so half the window's own size is taken off the screen's
    // centre: on a free area of 1920 x 1040 at 0,0 that is 959-266 and 519-219, so 693,300.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void TFormModel3d::FormCreate()
{
    if (created)
        return;
    // Set before the load, so a library that fails to load is tried once. TimerViewTimer calls
    // this method at each tick and would otherwise repeat the attempt up to a hundred times a
    // second.
    created = true;
    Viewer.Load(programFolder + "/libquva3dm.so");
    if (!Viewer.Loaded())
        return;
    const auto create = Viewer.Find<CreateD3devFunction>("CreateD3dev");
    if (!create) {
        platform::ui::ShowMessage(FunctionCallFailed);
        return;
    }
    try {
        (void)create(platform::win::HandleOf(Panel3D));
    } catch (...) {
        platform::ui::ShowMessage(ViewerFailed);
    }
}

// Runs from showEvent alone, so a new ModelPath reaches the viewer only when the window goes from
// hidden to shown.
void TFormModel3d::FormShow()
{
    if (!Viewer.Loaded())
        return;
    const auto show = Viewer.Find<Show3dModelFunction>("Show3dModel");
    if (!show) {
        platform::ui::ShowMessage(FunctionCallFailed);
        return;
    }
    try {
        (void)show(ModelPath.c_str());
    } catch (...) {
        platform::ui::ShowMessage(ViewerFailed);
    }
}

void TFormModel3d::SButtonRotRClick(int direction)
{
    TurnDirection = direction;
    // Undoes the stop made by a mouse move. When the window is hidden only the switch is set, and
    // showEvent starts the timer later.
    timerEnabled = true;
    if (isVisible())
        TimerView->start();
}

void TFormModel3d::TimerViewTimer()
{
    FormCreate();
    if (!Viewer.Loaded())
        return;
    const auto command = Viewer.Find<PreviewCommandFunction>("MainCommand");
    if (!command) {
        TimerView->stop();  // one message, not a hundred a second
        platform::ui::ShowMessage(FunctionCallFailed);
        return;
    }
    // Stays "0" until a turn button has been clicked, then "-1" or "1".
    const std::string step = std::to_string(TurnDirection);
    try {
        (void)command(protocol::CommandRotate, step.c_str());
    } catch (...) {
        // Stopped so the next ticks cannot raise the same message again. timerEnabled stays true,
        // so a turn button or the next showing starts the timer anew.
        TimerView->stop();
        platform::ui::MessageBox("3D发生意外！系统尝试继续运行。", "操作提示：", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information);
    }
}

void TFormModel3d::Panel3DMouseMove()
{
    // The switch is cleared along with the timer; otherwise hiding and showing the window would
    // start the turning again. A turn button or closing the window sets it back.
    timerEnabled = false;
    TimerView->stop();
}

void TFormModel3d::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewer must have its host window before it is given a model, so FormCreate comes first.
    FormCreate();
    FormShow();
    if (timerEnabled)
        TimerView->start();
}

void TFormModel3d::hideEvent(QHideEvent* event)
{
    // Nobody sees a hidden preview turn: the viewer is left alone until it shows again.
    TimerView->stop();
    QDialog::hideEvent(event);
}

void TFormModel3d::closeEvent(QCloseEvent* event)
{
    // The next model shown turns from the start.
    timerEnabled = true;
    QDialog::closeEvent(event);
}

bool TFormModel3d::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel3D && event->type() == QEvent::MouseMove)
        Panel3DMouseMove();
    return QDialog::eventFilter(watched, event);
}

}  // namespace designer
