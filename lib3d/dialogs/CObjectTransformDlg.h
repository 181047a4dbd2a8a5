// `CObjectTransformDlg` ("物体空间属性"): size, rotation, position and shadow of one object,
// each change applied to the object at once while the dialog is open; neither button undoes
// anything. The user's axes are the plan's: its Y is the engine's z, its Z (height) the
// engine's y; lengths are millimetres (scene units x 100), angles degrees.
#pragma once

#include "platform/ui/UiTypes.h"
#include "platform/win/WindowHandle.h"

#include <ISceneNode.h>

#include <string>

namespace lib3d {

class CObjectTransformDlg {
public:
    // `node` is edited (it must outlive the dialog); `view` is the 3D window that redraws after
    // each change (0: none). The fields are read from the node at once.
    CObjectTransformDlg(irr::scene::ISceneNode& node, platform::win::WindowHandle view);

    // The base name of the node's name, or its PartsName when it has one.
    std::string name;
    // Width along the engine's x; length and height along its z and y, or y and z for a mesh
    // stored with z up (MeshTypeZUp).
    float length = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // (-rx, rz, ry - 180) of the node's rotation.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
    // (px, pz, py) x 100 of the node's position.
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;

    // The fields onto the node. An axis whose box extent is 0 keeps scale 1.
    void ApplySize();
    void ApplyRotation();
    void ApplyPosition();

    // Edits "1109" (name), "1039"-"1041" (size), "1042"-"1044" (rotation), "1045"-"1047"
    // (position) with spins "1048"-"1056"; shadow radios "1093" (矩形), "1094" (圆形), "1095"
    // (无阴影); buttons "1" (确定) and "2" (关闭). Leaving an edit applies its group; a spin
    // step changes its field by 1 (a rotation stays within -360 and 360) and applies it.
    platform::ui::ModalResult DoModal();

private:
    void ReadNode();

    irr::scene::ISceneNode& node;
    platform::win::WindowHandle view;
    bool zUp = false;
};

}  // namespace lib3d
