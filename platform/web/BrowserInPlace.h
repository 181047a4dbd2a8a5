// A window's browser made at its first use, in the layout slot that held its place.
#pragma once

#include "platform/web/WebView.h"

#include <memory>

class QBoxLayout;
class QWidget;

namespace platform::web {

// Makes the browser for `owner` and puts it, stretched, in place of the item at `slot` of
// `layout`; the view gets `objectName`.
[[nodiscard]] std::unique_ptr<WebView> MakeBrowserInPlace(const WebViewFactory& factory, QWidget* owner,
                                                          QBoxLayout& layout, int slot, const char* objectName);

}  // namespace platform::web
