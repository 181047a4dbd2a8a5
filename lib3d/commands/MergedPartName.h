// The material name a part keeps in a piece merged from several: the piece it came from first,
// so that two pieces' "腿" in one material list tell which is which.
#pragma once

#include <string>

namespace lib3d {

// "<source>-<material>"; either alone when the other is empty.
[[nodiscard]] inline std::string MergedPartName(const std::string& source, const std::string& material)
{
    if (source.empty() || material.empty())
        return source + material;
    return source + "-" + material;
}

}  // namespace lib3d
