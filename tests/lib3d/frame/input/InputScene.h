// A scene controller on the null driver with a main camera looking along +z from the origin,
// boxes to pick, and the engine events a user's hand would make.
#pragma once

#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/win/MessageDispatch.h"
#include "quvavr/KeyState.h"
#include "tests/support/ControllerScene.h"

#include <ICameraSceneNode.h>

#include <string>
#include <vector>

namespace lib3d::test {

// A mouse event of the engine's, as a user's hand makes it, handed to the controller.
inline void SendMouse(CSceneController& controller, irr::EMOUSE_INPUT_EVENT kind, int x, int y, bool leftDown = false)
{
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    event.MouseInput.ButtonStates = leftDown ? irr::EMBSM_LEFT : 0;
    static_cast<void>(controller.OnEvent(event));
}

inline void SendKey(CSceneController& controller, irr::EKEY_CODE key, bool down)
{
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = down;
    static_cast<void>(controller.OnEvent(event));
}

class InputScene : public ControllerScene {
protected:
    static constexpr platform::win::WindowHandle HostHandle = 0x5150;
    static constexpr int CentreX = 400;
    static constexpr int CentreY = 300;

    void SetUp() override
    {
        ControllerScene::SetUp();
        quvavr::GetKeyState().Reset();
        controller.session.selection.nodes.clear();
        MoveObjectsEnabled = 1;
        RedrawEnabled = 1;
        controller.session.hostChannel.hostWindow = HostHandle;
        controller.session.document.mainCamera = Scene().addCameraSceneNode(nullptr, {0, 1, -10}, {0, 1, 0});
        controller.session.document.mainCamera->setName("主相机");  // a camera without a name tilts instead of walking
        Scene().setActiveCamera(controller.session.document.mainCamera);
        RefreshCamera();
    }

    void TearDown() override
    {
        controller.session.selection.nodes.clear();
        quvavr::GetKeyState().Reset();
    }

    // The camera's view as the next frame would have it (picks use the camera's view frustum).
    void RefreshCamera()
    {
        irr::scene::ICameraSceneNode* camera = Scene().getActiveCamera();
        camera->updateAbsolutePosition();
        camera->render();
    }

    // A listed plain model (kind 0) with an id, so that it can be selected.
    quvavr::MeshNode* AddModel(irr::core::vector3df min, irr::core::vector3df max, const char* name = "model.3ds")
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(name);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // A flat floor (kind 1) at height y over x in [-5, 5] and z in [z0, z1], listed.
    quvavr::MeshNode* AddFloor(float y, float z0, float z1)
    {
        quvavr::MeshNode* floor = AddBox({-5, y, z0}, {5, y, z1});
        quvavr::SetNodeKind(floor, NodeKindFloor);
        floor->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(floor);
        return floor;
    }

    void Mouse(irr::EMOUSE_INPUT_EVENT kind, int x, int y, bool leftDown = false)
    {
        SendMouse(controller, kind, x, y, leftDown);
    }

    void Key(irr::EKEY_CODE key, bool down) { SendKey(controller, key, down); }

    void Tap(irr::EKEY_CODE key)
    {
        Key(key, true);
        Key(key, false);
    }

    void Click(int x, int y)
    {
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, x, y);
    }

    std::string IdOf(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // The texts the host window is signalled with, in order ("event:" or "selection:" first).
    std::vector<std::string> hostTexts;
    platform::win::MessageHandlerRegistration host{HostHandle, [this](platform::win::MessageId message,
                                                                      platform::win::WParam, platform::win::LParam)
                                                       -> std::optional<platform::win::LResult> {
        hostTexts.push_back((message == platform::win::WM_LBUTTONUP ? "selection:" : "event:")
                            + controller.session.hostChannel.hostCommandText);
        return 0;
    }};
};

}  // namespace lib3d::test
