// `CLightSettingsDlg` ("灯光设置"): the scene's lights in a list; the chosen light's type,
// colours, range, cone angles, height, shadow, on/off and outdoor flags are edited live in its
// record (the 3D view redraws after each change), and lights can be deleted. OK and "关闭"
// only end the dialog: nothing is reverted.
#pragma once

#include "lib3d/scene/SceneLights.h"
#include "platform/ui/UiTypes.h"
#include "platform/win/WindowHandle.h"

#include <ILightSceneNode.h>
#include <ISceneNode.h>

#include <string>
#include <vector>

namespace lib3d {

class CLightSettingsDlg {
public:
    // `lights` holds the records of the listed light nodes `dialogLights` (one per list name);
    // the dialog takes deleted lights out of the scene and out of `dialogLights`, not out of
    // `lights`, which the caller rebuilds. `marker` (may be null) is moved onto the chosen
    // light; `view` redraws after each change (0: none).
    CLightSettingsDlg(SceneLightList& lights, std::vector<irr::scene::ILightSceneNode*>& dialogLights,
                      irr::scene::ISceneNode* marker, platform::win::WindowHandle view);

    int selectedIndex = 0;           // list entry chosen when the dialog opens
    std::vector<std::string> names;  // one per light of dialogLights

    // The fields as last shown: range in mm, cone angles in whole degrees, height in mm.
    float range = 2.0f;
    int innerAngle = 70;
    int outerAngle = 90;
    float height = 0.0f;

    // List 1027, type combo 1009, colour button 1010 (CFlatButton), swatches 1084 and 1085,
    // edits 1024, 1025, 1026, 1031 with spins 1028, 1029, 1030, 1032, check boxes 1070, 1086,
    // 1071 (hidden), buttons 1033, 1034, 1011, "1" (确定) and "2" (关闭).
    platform::ui::ModalResult DoModal();

    // Radians as whole degrees (cut towards zero) and back.
    [[nodiscard]] static int RadiansToDegrees(float radians);
    [[nodiscard]] static float DegreesToRadians(int degrees);

private:
    friend class LightSettingsForm;

    SceneLightList& lights;
    std::vector<irr::scene::ILightSceneNode*>& dialogLights;
    irr::scene::ISceneNode* marker;
    platform::win::WindowHandle view;
};

}  // namespace lib3d
