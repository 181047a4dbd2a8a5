// The browser of the programs' windows: Qt WebEngine behind WebView. A program that uses it
// sets Qt::AA_ShareOpenGLContexts before it creates its application object.
#pragma once

#include "platform/web/WebView.h"

namespace platform::web {

[[nodiscard]] std::unique_ptr<WebView> CreateWebEngineView(QWidget* parent);

}  // namespace platform::web
