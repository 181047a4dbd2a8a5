// `CAlignDlg` ("当前对齐选择"): the selected objects after the first are moved so that their
// minimum, centre or maximum meets the first one's minimum, centre or maximum along the ticked
// axes, live while the dialog is open. OK keeps the result; cancel puts every object back where
// it stood when the dialog opened. Boxes are world boxes of the two transformed corners.
#pragma once

#include "lib3d/mesh/NodeArray.h"
#include "platform/ui/UiTypes.h"
#include "platform/win/WindowHandle.h"

#include <vector3d.h>

#include <string>
#include <vector>

namespace lib3d {

class CAlignDlg {
public:
    // `nodes` (at least one; the first is the reference) must outlive the run; `view` is the 3D
    // window that redraws after each move (0: none).
    CAlignDlg(const NodeArray& nodes, platform::win::WindowHandle view);

    // Axis boxes "1087" (X位置: the scene's x), "1088" (Y位置: its z), "1089" (Z位置: its y,
    // the height); radios "1091"-"1093" of the reference and "1094"-"1096" of the moved
    // objects (最小, 中心, 最大); the reference's name in "1090"; buttons "1" and "2".
    // Floors, ceilings and walls never move.
    platform::ui::ModalResult DoModal();

    // The reference's name: its file's base name, or the PartsName of its Info when it has one.
    [[nodiscard]] static std::string ReferenceName(const irr::scene::ISceneNode& node);

private:
    const NodeArray& nodes;
    platform::win::WindowHandle view;
    // The positions at the opening, object for object.
    std::vector<irr::core::vector3df> saved;
};

}  // namespace lib3d
