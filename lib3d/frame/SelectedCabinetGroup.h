// The cabinet group a cabinet command works on.
#pragma once

namespace lib3d {

class CGuiGroup;
class CSceneController;

// The group of the selected node, else of the first multi-selected node; null when neither
// belongs to a listed cabinet.
[[nodiscard]] CGuiGroup* SelectedCabinetGroup(CSceneController& c);

}  // namespace lib3d
