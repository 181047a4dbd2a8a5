// The library-wide objects behind the exports: the program folder handed in by the host, the one
// scene controller, and the view widget picture of the 3D window. GUI thread only.
#pragma once

#include "lib3d/session/ModuleFolder.h"
#include "platform/win/WindowHandle.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

class CSceneController;

// ModuleFolder + "\media\view.png" as loaded with the 3D window; null when the file is missing.
extern QImage ViewWidgetBitmap;

// The scene controller; null before the first CreateD3dNew and after its 3D window went with
// the host panel.
[[nodiscard]] CSceneController* GetSceneController();

// The scene controller; one without a device or window is made when there is none (the
// stand-alone viewer opened before any CreateD3dNew).
[[nodiscard]] CSceneController& GetOrCreateSceneController();

// CreateD3dNew: 0 at once for host 0. Otherwise a new controller replaces the old one (and its
// device and window), takes the host panel's handle and the software-device flag, the folder
// becomes ModuleFolder and the program folder, and the controller makes the device and the 3D
// window. Returns the window's handle, 0 when no device could be made (the controller stays,
// without a window). When the host panel is destroyed, the controller goes first, while the
// window still exists.
[[nodiscard]] platform::win::WindowHandle CreateSceneView(platform::win::WindowHandle hostWindow,
                                                          std::string_view programFolder,
                                                          std::uint8_t softwareDevice);

// Destroys the controller with its device and its 3D window.
void ReleaseSceneController();

}  // namespace lib3d
