// The 3D window: a native child window of the host panel that the engine draws into. Qt keeps
// the input (the device ignores it) and the window hands every mouse, wheel and key event to the
// device as an engine event, after telling the key state which modifier keys the keyboard holds.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;

namespace irr {
class IrrlichtDevice;
struct SEvent;
}  // namespace irr

namespace lib3d {

class EngineWindow : public QWidget {
    Q_OBJECT

public:
    // A native child of `host` that covers it (geometry 0, 0 and the host's size); owned by the
    // host like any child widget.
    explicit EngineWindow(QWidget& host);
    // Runs the closing handler first, while the native window still exists.
    ~EngineWindow() override;
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;

    // The device whose receiver gets the input (postEventFromUser); null: input is dropped.
    void SetEventTarget(irr::IrrlichtDevice* device);
    // Draws the view again when the window was exposed.
    void SetFrameHandler(std::function<void()> handler);
    // Runs when the window is being destroyed, before its native window goes.
    void SetClosingHandler(std::function<void()> handler);

    // The view's context menu, a child of this window; null before one is set.
    [[nodiscard]] QMenu* ContextMenu() const { return contextMenu; }
    void SetContextMenu(QMenu* menu);

    // The engine draws the window; Qt paints nothing into it.
    [[nodiscard]] QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Post(const irr::SEvent& event);

    irr::IrrlichtDevice* target = nullptr;
    std::function<void()> frameHandler;
    std::function<void()> closingHandler;
    QMenu* contextMenu = nullptr;  // a child of the window
};

// The scene controller's hold on its 3D window: destroys the window with the holder, unless the
// host panel has destroyed it already or the holder was told to forget it.
class EngineWindowHolder {
public:
    explicit EngineWindowHolder(EngineWindow* window) : window(window) {}
    ~EngineWindowHolder();
    EngineWindowHolder(const EngineWindowHolder&) = delete;
    EngineWindowHolder& operator=(const EngineWindowHolder&) = delete;

    // Null once the window is gone.
    [[nodiscard]] EngineWindow* Get() const { return window.data(); }
    void Forget() { window.clear(); }

private:
    QPointer<EngineWindow> window;
};

}  // namespace lib3d
