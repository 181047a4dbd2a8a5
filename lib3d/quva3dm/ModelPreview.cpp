// The preview's window, device, model and camera.
#include "lib3d/quva3dm/ModelPreview.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/ModelNodeSetup.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "quvavr/MeshNode.h"
#include "quvavr/MeshType.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace lib3d::preview {

namespace {

using irr::core::vector3df;

const irr::video::SColor Background(0xFF, 0xE4, 0xE8, 0xEE);

bool IsNamed(std::string_view lowerName, std::string_view extension)
{
    return lowerName.size() > extension.size() && lowerName.ends_with(extension);
}

bool HasNormals(const irr::scene::IMesh& mesh)
{
    for (irr::u32 b = 0; b < mesh.getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh.getMeshBuffer(b);
        for (irr::u32 v = 0; v < buffer.getVertexCount(); ++v) {
            if (buffer.getNormal(v) != vector3df(0, 0, 0))
                return true;
        }
    }
    return false;
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget& host) : QWidget(&host)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, host.width(), host.height());
}

PreviewWindow::~PreviewWindow()
{
    if (closingHandler) {
        const auto handler = std::move(closingHandler);
        closingHandler = nullptr;
        handler();
    }
}

void PreviewWindow::paintEvent(QPaintEvent*)
{
    if (preview)
        preview->Draw();
}

void PreviewWindow::mousePressEvent(QMouseEvent* event)
{
    last = event->position().toPoint();
    setFocus();
}

void PreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() != Qt::NoButton && preview)
        preview->Drag(at.x() - last.x(), at.y() - last.y(), event->buttons());
    last = at;
    // The host sees the pointer move over its panel, as over a window of its own.
    if (QWidget* host = parentWidget()) {
        QMouseEvent moved(QEvent::MouseMove, mapTo(host, at), event->globalPosition(), event->button(),
                          event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(host, &moved);
    }
}

void PreviewWindow::wheelEvent(QWheelEvent* event)
{
    if (preview)
        preview->Wheel(event->angleDelta().y() / 120);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (preview)
        preview->Key(event->key());
}

ModelPreview::ModelPreview(QWidget& host) : window(new PreviewWindow(host))  // owned by the host panel
{
    const auto nativeWindow = static_cast<std::uintptr_t>(window->winId());
    window->show();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;  // no X window to draw into
    // The engine talks to the X server over a connection of its own: the window must be there.
    QGuiApplication::sync();
    quvavr::DeviceParams params;
    params.softwareDevice = true;
    params.windowSize = {static_cast<irr::u32>(std::max(1, window->width())),
                         static_cast<irr::u32>(std::max(1, window->height()))};
    params.bits = 32;
    params.parentWindow = nativeWindow;
    engine = quvavr::CreateEngineDevice(params);
    if (!engine)
        return;
    irr::scene::ISceneManager& scene = engine->Scene();
    camera = scene.addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    // Burning's Video adds the scene's ambient light unweighted by the material and brightens a
    // point light well past its colour: both washed the colours out. A directional light along
    // the view with an ambient share of its own keeps every part at most its own colour.
    light = scene.addLightSceneNode();
    irr::video::SLight& data = light->getLightData();
    data.Type = irr::video::ELT_DIRECTIONAL;
    data.AmbientColor = irr::video::SColorf(0.45f, 0.45f, 0.45f);
    data.DiffuseColor = irr::video::SColorf(0.6f, 0.6f, 0.6f);
    data.SpecularColor = irr::video::SColorf(0, 0, 0);

    window->preview = this;
    Draw();
}

ModelPreview::~ModelPreview()
{
    ReleaseDevice();
    delete window.data();  // the host panel's child; null when the panel took it already
}

void ModelPreview::ReleaseDevice()
{
    if (window)
        window->preview = nullptr;
    model = nullptr;
    camera = nullptr;
    light = nullptr;
    engine.reset();
}

void ModelPreview::ForgetWindow()
{
    ReleaseDevice();
    window.clear();
}

bool ModelPreview::ShowModel(std::string_view path)
{
    if (!engine)
        return false;
    irr::scene::ISceneManager& scene = engine->Scene();
    if (model) {
        model->remove();
        model = nullptr;
    }
    turn = 0;
    distance = 1;
    liftX = liftY = 0;

    quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh;
    const std::string lowerName = LowerAscii(std::string(path));
    if (IsNamed(lowerName, ".c3d") || IsNamed(lowerName, ".z3d")) {
        MeshReadContext context;
        context.services.driver = &engine->Driver();
        mesh = IsNamed(lowerName, ".c3d") ? ReadBinaryMesh(path, context) : ReadBinaryMeshZ3d(path, context);
    } else if (const auto file = platform::fs::Resolve(path); file && std::filesystem::is_regular_file(*file)) {
        mesh = quvavr::IrrPtr<irr::scene::IAnimatedMesh>::Grab(scene.getMesh(file->string().c_str()));
    }
    if (!mesh) {
        Draw();
        return false;
    }
    irr::scene::IMesh* shown = dynamic_cast<quvavr::SystemMesh*>(mesh.get()) ? mesh.get() : mesh->getMesh(0);
    // Mesh text may come without normals: the light would not shade its faces.
    if (!HasNormals(*shown))
        scene.getMeshManipulator()->recalculateNormals(shown, true);
    // The pivot turns; the mesh node sits in it with its centre on the pivot's axis.
    irr::scene::ISceneNode* pivot = scene.addEmptySceneNode();
    quvavr::MeshNode* node = quvavr::AddMeshNode(scene, shown, pivot);
    if (!node) {
        pivot->remove();
        Draw();
        return false;
    }
    SetUpModelNode(*node, shown);
    // The scene's floor of self-light lifts shadows in a room; alone here it only greys the
    // colours, so each part keeps its own.
    const std::vector<quvavr::SMaterial> records = quvavr::MeshMaterialRecords(shown);
    const std::span<quvavr::SMaterial> materials = node->Materials();
    for (std::size_t i = 0; i < materials.size() && i < records.size(); ++i)
        materials[i].EmissiveColor = records[i].EmissiveColor;
    node->updateAbsolutePosition();
    const vector3df centre = node->getTransformedBoundingBox().getCenter();
    node->setPosition(node->getPosition() - centre);
    model = pivot;
    PlaceCamera();
    Draw();
    return true;
}

void ModelPreview::PlaceCamera()
{
    if (!camera || !model)
        return;
    float radius = 1;
    for (irr::scene::ISceneNode* child : model->getChildren())
        radius = std::max(radius, child->getTransformedBoundingBox().getExtent().getLength() * 0.5f);
    const float away = radius * 2.4f * distance;
    const vector3df target(liftX * radius, liftY * radius, 0);
    camera->setPosition(target + vector3df(0, away * 0.35f, -away));
    camera->setTarget(target);
    if (light)
        light->setRotation((target - camera->getPosition()).getHorizontalAngle());
    camera->setNearValue(std::max(0.01f, away - radius * 2) * 0.5f);
    camera->setFarValue(away + radius * 4);
}

void ModelPreview::TurnStep(int step)
{
    // The host's timer sends 0 until a turn button was pressed: the model still turns slowly.
    constexpr float IdleDegrees = 0.3f;
    if (step != 0)
        idleDirection = step > 0 ? 1.0f : -1.0f;
    Turn(step != 0 ? static_cast<float>(step) : IdleDegrees * idleDirection);
}

void ModelPreview::Turn(float degrees)
{
    turn = std::fmod(turn + degrees, 360.0f);
    if (model)
        model->setRotation(vector3df(0, turn, 0));
}

void ModelPreview::Drag(int dx, int dy, Qt::MouseButtons buttons)
{
    if (buttons & (Qt::LeftButton | Qt::RightButton))
        Turn(static_cast<float>(dx) * 0.5f);
    if (buttons & Qt::MiddleButton)
        distance = std::clamp(distance * (1.0f + static_cast<float>(dy) * 0.01f), 0.2f, 5.0f);
    PlaceCamera();
    Draw();
}

void ModelPreview::Wheel(int steps)
{
    distance = std::clamp(distance * std::pow(0.9f, static_cast<float>(steps)), 0.2f, 5.0f);
    PlaceCamera();
    Draw();
}

void ModelPreview::Key(int key)
{
    const float step = 0.05f;
    if (key == Qt::Key_Left)
        liftX -= step;
    else if (key == Qt::Key_Right)
        liftX += step;
    else if (key == Qt::Key_Up)
        liftY += step;
    else if (key == Qt::Key_Down)
        liftY -= step;
    else
        return;
    PlaceCamera();
    Draw();
}

void ModelPreview::Draw()
{
    if (!engine)
        return;
    irr::video::IVideoDriver& driver = engine->Driver();
    driver.beginScene(true, true, Background);
    engine->Scene().drawAll();
    driver.endScene();
    engine->Device().run();
}

}  // namespace lib3d::preview
