// The editor's web product picker: the design program's product window on the product site's
// catalogue page, given to the main window when webconfig.ini names a product site.
#pragma once

#include "platform/web/WebView.h"

namespace paving {

class TMainForm;

// Reads the program folder's webconfig.ini; without a product site nothing is connected and
// "材料产品" stays off. The window belongs to the form.
void ConnectWebProductPicker(TMainForm& form, const platform::web::WebViewFactory& browserFactory);

}  // namespace paving
