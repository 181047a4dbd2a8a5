// `CCameraSettingsDlg` ("相机设置"): the camera's eye height, target height (millimetres) and
// view angle (degrees), each change applied to the live camera while the dialog is open; OK
// applies the fields once more, Cancel reverts nothing.
#pragma once

#include "platform/ui/UiTypes.h"
#include "platform/win/WindowHandle.h"

#include <ICameraSceneNode.h>

namespace lib3d {

class CCameraSettingsDlg {
public:
    // `camera` is edited (the scene's active camera, which must outlive the dialog); `view` is
    // the 3D window that redraws after each change (0: none).
    CCameraSettingsDlg(irr::scene::ICameraSceneNode& camera, platform::win::WindowHandle view);

    // Read from the camera when the dialog opens: scene units x 100 and radians in degrees,
    // rounded half up.
    int eyeHeight = 0;
    int targetHeight = 0;
    unsigned viewAngle = 0;

    // Edits 1052, 1054, 1083 with spins 1055, 1056, 1084; buttons "1" (确定) and "2" (取消).
    platform::ui::ModalResult DoModal();

    // The conversions: millimetres to scene units, degrees to radians (single precision).
    [[nodiscard]] static float HeightToScene(int millimetres);
    [[nodiscard]] static float AngleToRadians(unsigned degrees);

private:
    void ApplyEyeHeight();
    void ApplyTargetHeight();
    void ApplyAngle();

    irr::scene::ICameraSceneNode& camera;
    platform::win::WindowHandle view;
};

}  // namespace lib3d
