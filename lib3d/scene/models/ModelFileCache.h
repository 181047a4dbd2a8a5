// The model names that found no file during one scene load, so that records naming the same
// missing model do not repeat the look-up's case-insensitive folder scans.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace lib3d {

// Lives as long as one load. A file that appears during the load is not seen for a name that
// missed before it.
class MissingModelCache {
public:
    // ResolveModelFile(name), or "" at once when the name found nothing before with the same
    // scene side folders.
    [[nodiscard]] std::string Resolve(std::string_view name);

private:
    std::unordered_set<std::string> missing_;
};

}  // namespace lib3d
