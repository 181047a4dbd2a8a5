// The records of a catalogue product, free of windows: the product text built from the product
// service's answer or taken from a dropped link, the link's query, a product's sizes and the part
// records through which a product enters the plan movie and the 3D library.
#pragma once

#include "designer/UpubfuntionKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace designer {

namespace online {
struct PInfo;
}

// The product id of a catalogue link ("http://" or "https://", any case): `PartsID`, else `pid`,
// of the query behind the first "?" of its last path segment (the whole segment without one).
struct DroppedLink {
    std::string query;
    std::string id;
};
[[nodiscard]] std::optional<DroppedLink> ReadDroppedLink(std::string_view link);

// The product record of the service's answer, in the order the insertion and the 3D library read
// it; numbers in the general format of single-precision values (0.1 gives "0.100000001490116").
[[nodiscard]] std::string BuildProductText(std::string_view partsId, const online::PInfo& info);

// A product record taken from a link or a chooser page: every "ImgPath=" becomes "PicPath=" when
// the record has no `PicPath` but an `ImgPath`.
[[nodiscard]] std::string ProductTextFromQuery(std::string query);

// True for a product number that names one file in its folder: no separator, not "." or "..".
[[nodiscard]] bool IsPlainFileTitle(std::string_view number);

// Width, length, height and mounting height in mm: 1000, 1000, 1000 and 0, then the fourth part
// of the quva3d.ini line of the product's `PSTypeName`, then the parts of its `PartsSpecs` that
// are numbers.
[[nodiscard]] std::array<double, 4> ProductSizes(std::string_view product, const StringList& iniSettings);

// The part record of a product without a file (the placeholder of a downloading model): name,
// sizes in plan units (mm x 0.05), `IconNumber` moved out of the product text, `info1`.
[[nodiscard]] std::string BuildPartRecord(std::string_view product, const StringList& iniSettings);
// The same for a model on disk: `name1` is the number and `file1` its path.
[[nodiscard]] std::string ModelPartRecord(std::string_view number, std::string_view modelPath, std::string_view product,
                                          const StringList& iniSettings);
// A drawing block: `extra` is "&bmpfw1=..&bmpfh1=.." or "&data1=..", the product text kept whole.
[[nodiscard]] std::string BlockPartRecord(std::string_view number, std::string_view blockPath, std::string_view extra,
                                          std::string_view product, const StringList& iniSettings);

}  // namespace designer
