// Remembering what model names found during one load.
#include "lib3d/scene/ModelFileCache.h"

#include "lib3d/scene/ModelFileLookup.h"

namespace lib3d {

std::string ModelFileCache::Resolve(std::string_view name)
{
    // The side folders take part in the look-up, so they are part of the key.
    std::string key = std::string(name) + '\n' + SceneResourceFolder;
    if (const auto known = found_.find(key); known != found_.end())
        return known->second;
    std::string found = ResolveModelFile(name);
    found_.emplace(std::move(key), found);
    return found;
}

}  // namespace lib3d
