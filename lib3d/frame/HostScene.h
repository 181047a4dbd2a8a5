// `Show3dScene` inside the library: the host's scene text of a type and mode loaded into the
// scene controller.
#pragma once

#include <string_view>

namespace lib3d {

class CSceneController;

// Stores the type, the mode and the text (blanks trimmed at both ends) in the controller and
// loads the scene. A failed load (nothing built, no device, an exception from a builder) shows
// "数据有误，请检查文件的合法性和显卡对OpenGL的兼容性!" titled "提示" and gives false; a model
// file (type 2) that cannot be read gives false after its reader's own message; no exception
// leaves.
[[nodiscard]] bool ShowHostScene(CSceneController& controller, std::string_view text, int type, int mode);

}  // namespace lib3d
