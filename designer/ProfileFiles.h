// The section profiles a moulding picker lists: for each style an XML file and a JPEG picture of
// the same title in one folder; the XML's root `qvshapes` gives the profile's size in mm.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace designer {

struct ProfileEntry {
    std::string title;    // the file name up to its first "."
    std::string xmlPath;  // system paths
    std::string jpgPath;
};

// The profiles of `folder` matching `mask`, newest first; files without a picture beside them,
// and those whose picture or XML file is empty, are left out.
[[nodiscard]] std::vector<ProfileEntry> ListProfiles(std::string_view folder, std::string_view mask);

struct ProfileSize {
    std::string width;
    std::string height;
};

// The root's `width` and `height` ("100" for one that is missing); nothing when the file cannot
// be read or its root is no `qvshapes`.
[[nodiscard]] std::optional<ProfileSize> ReadProfileSize(std::string_view path);

}  // namespace designer
