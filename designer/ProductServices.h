// What the object panels use of the online services: the web product chooser, product
// downloads and the insertion of a downloaded product. The online services fill the slots; an
// empty slot is a service not there: the chooser counts as cancelled, a download as failed and
// an insertion does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace designer {

// Download kinds the completion handlers act on.
enum class DownloadKind { PlanModel = 0, Model3d = 1, Picture = 3, MaterialPicture = 4 };

struct ProductServices {
    // Shows the chooser modally on the page; the chosen product record, or nothing when the user
    // did not end it with OK.
    std::function<std::optional<std::string>(const std::string& url)> ChooseProduct;
    // Sends the chooser's browser to the page (no post data).
    std::function<void(const std::string& url)> NavigateChooser;
    // Fetches `url` into the file; returns when the transfer ended: true when the file arrived.
    // For a package download the completion handler acts on the product afterwards.
    std::function<bool(const std::string& url, const std::string& path, DownloadKind kind)> StartHttpDownload;
    // The main form's current product.
    std::function<void(const std::string& product)> SetCurrentProduct;
    // The part record of a product (the 3D library's placeholder while its package downloads).
    std::function<std::string(const std::string& product)> BuildPartRecord;
    // The product whose package is on disk, put into the plan as a drawing block or into 3D.
    std::function<void(const std::string& partsNumber)> InsertBlockPart;
    std::function<void(const std::string& partsNumber)> InsertModelPart;

    [[nodiscard]] std::optional<std::string> Choose(const std::string& url) const
    {
        return ChooseProduct ? ChooseProduct(url) : std::nullopt;
    }
    [[nodiscard]] bool Download(const std::string& url, const std::string& path, DownloadKind kind) const
    {
        return StartHttpDownload && !url.empty() && StartHttpDownload(url, path, kind);
    }
};

}  // namespace designer
