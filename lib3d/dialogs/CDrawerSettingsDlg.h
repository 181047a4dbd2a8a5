// `CDrawerSettingsDlg` ("抽屉设置"): how a drawer being inserted or edited covers its four sides,
// how many drawers to stack, whether their height is fixed or adapts to the bay, and its rail.
// The caller sets the fields, runs the dialog and reads them after OK; the rail chosen is left
// in the run-wide `CurrentDrawerRail` of the drawer-rail catalogue and in `rail`.
#pragma once

#include "lib3d/cabinet/groups/DrawerRails.h"
#include "platform/ui/UiTypes.h"

#include <optional>

namespace lib3d {

// How a drawer front meets one side of its bay. Board layouts code their covers otherwise
// (BoardLayoutCover): the two are never mixed.
enum DrawerCover : int { DrawerInset = 0, DrawerHalfOverlay = 1, DrawerFullOverlay = 2 };

class CDrawerSettingsDlg {
public:
    int rightCover = DrawerInset;
    int leftCover = DrawerInset;
    int lowerCover = DrawerInset;
    int upperCover = DrawerInset;
    // An existing drawer: its covers are shown and the count is not asked.
    bool editing = false;
    int railType = 1;           // 1 three-section, 2 bottom-mount
    double railLength = 400.0;  // mm; preselects the longest rail not longer than this
    bool adaptiveAllowed = true;
    int count = 1;       // drawers to stack, 1 to 50
    int heightMode = 0;  // 0 fixed ("固定"), 1 adaptive ("自适应")
    // The rail selected in the list at OK; none when the list had no selection, where the
    // run-wide rail is still the one of an earlier drawer.
    std::optional<DrawerRail> rail;

    // Cover radios "1108"/"1111"/"1110" (上部), "1109"/"1112"/"1113" (下部), "1114"/"1115"/"1116"
    // (左部), "1117"/"1118"/"1119" (右部), each "内嵌", "半盖", "全盖"; rail radios "1139" "三节"
    // and "1140" "托底" with the rail list "1142"; height radios "1102" "固定" and "1104"
    // "自适应"; count edit "1101"; check box "1141" "自动加封板" (not read); button "1" "确定".
    // Closing the window cancels: the covers and height mode keep what was last clicked, the
    // count and rail what the caller gave.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
