// The Qt WebEngine backend in a module of its own (libquvaweb.so), loaded when the first browser
// is made: linked into a program, Qt WebEngine loads its libraries and starts before the first
// window shows, for browser windows that a session may never open.
#pragma once

#include "platform/web/WebView.h"

#include <string>

namespace platform::web {

// The module's export: a WebEngine browser on `parent` into `view`.
using MakeWebEngineViewFunction = void (*)(QWidget* parent, std::unique_ptr<WebView>& view);
inline constexpr char MakeWebEngineViewName[] = "MakeWebEngineView";

// What the module's engine needs of a program before its QApplication exists: Qt WebEngine shares
// an OpenGL context with Qt, which Qt makes as the application starts only when asked before it
// (else the engine makes one when it starts, and Qt warns that the program asked too late).
void PrepareForWebEngineModule();

// Browsers made by the module at `path`, which is loaded at the first one. When it does not
// load, each browser is a notice that says why where the page would be.
[[nodiscard]] WebViewFactory WebEngineModuleFactory(std::string path);

}  // namespace platform::web
