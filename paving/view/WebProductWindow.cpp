// The product window as the main window's picker: shown on a page, its result record read on OK.
#include "paving/view/WebProductWindow.h"

#include "paving/view/Umainform.h"

#include "designer/WebConfig.h"
#include "designer/online/Ufromproduct.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"

namespace paving {

// Gives the main window a product picker built on one product window, created once and reused for
// each pick. Both callbacks capture a plain pointer to it, which holds because the form is its
// parent and so deletes it. Show runs the window modally at a given address, and Post sends a
// request through its browser.
void ConnectWebProductPicker(TMainForm& form, const platform::web::WebViewFactory& browserFactory)
{
    const designer::WebConfig config = designer::ReadWebConfig(platform::fs::GetProgramFolder());
    const std::string catalogue = designer::HostUrl(config.ProductHost, "/newpartsbase/partsbasem.html");
    if (catalogue.empty())
        return;
    auto* window = new designer::online::TFormProductIE(browserFactory, &form);
    window->ChooserPageUrl = catalogue;
    TMainForm::WebProductPicker picker;
    picker.Show = [window](const std::string& url) -> std::optional<std::string> {
        window->StartUrl = url;
        // A cancelled pick gives nullopt, which keeps it apart from an OK whose result text is
        // empty.
        if (platform::ui::ShowModal(*window) != platform::ui::ModalResult::Ok)
            return std::nullopt;
        return window->ResultText;
    };
    picker.Post = [window](const std::string& url) {
        designer::online::TFormProductIE::NavigatePost(window->CppWebBrowser(), url, "");
    };
    form.SetWebProductPicker(std::move(picker), catalogue);
}

}  // namespace paving
