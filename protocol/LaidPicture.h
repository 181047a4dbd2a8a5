// The material-laying editor's result, which it sends to the main window as one copy-data text
// and the main window hands on to the 3D library: the picture laid on a surface slot of a node.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// The "comm" value that tells the editor's result from any other copy-data text.
inline constexpr std::string_view LaidPictureComm = "ExportImage";

struct LaidPicture {
    int node = 0;        // the surface's node handle in the 3D library
    int slot = 0;        // its material slot
    std::string picture;  // the laid picture's path
    std::string design;   // the laying design's path
    // The laid catalogue products, as paving's LaidProductsText lists them; none when nothing
    // laid carries a product (and never from an older editor).
    std::optional<std::string> laid;

    friend bool operator==(const LaidPicture&, const LaidPicture&) = default;
};

// "comm=ExportImage&mapfile=..&binfile=..&nodeid=..&matindex=..&", then "laid=..&" when there is
// a list. The paths go as they stand.
[[nodiscard]] std::string WriteLaidPicture(const LaidPicture& result);

// A copy-data text as the editor's result: nothing when its "comm" is not exactly
// LaidPictureComm (another program's text, which the main window shows instead). The keys may
// stand in any order; a missing one reads empty, 0 or none.
[[nodiscard]] std::optional<LaidPicture> ReadLaidPicture(std::string_view text);

// The result's fields whatever "comm" says: the 3D library takes them from the main window, which
// routed the text by its "comm" already. A number reads as C's atoi reads it.
[[nodiscard]] LaidPicture ReadLaidPictureFields(std::string_view text);

}  // namespace protocol
