// The model files that names found during one load, and the names that found none: records of
// a design name the same few models thousands of times, and each look-up walks a dozen
// candidate paths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lib3d {

// Lives as long as one load. A file that appears or goes during the load is not seen for a
// name looked up before.
class ModelFileCache {
public:
    // ResolveModelFile(name), answered from memory when the name was looked up before with the
    // same scene side folders.
    [[nodiscard]] std::string Resolve(std::string_view name);

    // How many names were looked up on disk (the others were answered from memory).
    [[nodiscard]] std::size_t Lookups() const { return found_.size(); }

private:
    std::unordered_map<std::string, std::string> found_;  // "" for a name that found nothing
};

}  // namespace lib3d
