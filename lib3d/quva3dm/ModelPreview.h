// The model preview of libquva3dm.so: one model in a window of its own inside the host's panel,
// drawn by Burning's Video (clear of any OpenGL context the host's 3D view holds), turned step by
// step. Left-button drags turn it, the wheel and middle-button drags move the camera nearer or
// farther, the arrow keys move the camera. GUI thread only.
#pragma once

#include "quvavr/EngineDevice.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

namespace irr::scene {
class ICameraSceneNode;
class ILightSceneNode;
class ISceneNode;
}  // namespace irr::scene

namespace lib3d::preview {

// The native window the engine draws into; it covers the host panel and hands mouse moves on to
// it, so that the host sees the pointer move over its panel.
class ModelPreview;

class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(QWidget& host);
    // Runs the closing handler first, while the native window still exists.
    ~PreviewWindow() override;

    // Draws and takes the input while it has a device; null: the window only shows.
    ModelPreview* preview = nullptr;
    // Lets go of the device and of the preview that holds it.
    std::function<void()> closingHandler;

    [[nodiscard]] QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint last;
};

class ModelPreview {
public:
    // Makes the window in `host` and a software device in it; without a display there is no
    // device and nothing is drawn.
    explicit ModelPreview(QWidget& host);
    ~ModelPreview();
    ModelPreview(const ModelPreview&) = delete;
    ModelPreview& operator=(const ModelPreview&) = delete;

    [[nodiscard]] bool HasDevice() const { return engine != nullptr; }
    [[nodiscard]] PreviewWindow* Window() const { return window.data(); }
    // The device goes; the window stays with its host.
    void ReleaseDevice();
    // The device goes and the window is left to its host, which is destroying it.
    void ForgetWindow();

    // Replaces the model by the file's (".c3d", ".z3d", or a format of the engine) and places the
    // camera in front of it. False when the file gives no mesh (the view is then empty).
    bool ShowModel(std::string_view path);
    // Turns the model about its vertical axis by `degrees`.
    void Turn(float degrees);
    // One step of the host's turn timer: `step` degrees, or a slow turn in the last direction
    // for 0.
    void TurnStep(int step);
    void Draw();

    // The window's input: drags turn the model (left or right button) or move the camera nearer
    // (middle), wheel steps move it nearer, the arrow keys lift it.
    void Drag(int dx, int dy, Qt::MouseButtons buttons);
    void Wheel(int steps);
    void Key(int key);

private:
    void PlaceCamera();

    QPointer<PreviewWindow> window;
    std::unique_ptr<quvavr::EngineDevice> engine;
    irr::scene::ISceneNode* model = nullptr;  // owned by the scene
    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::scene::ILightSceneNode* light = nullptr;  // owned by the scene
    float turn = 0;
    float idleDirection = 1;
    float distance = 1;  // camera distance as a share of the fitted one
    float liftX = 0, liftY = 0;
};

}  // namespace lib3d::preview
