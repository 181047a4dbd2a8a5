// Remembering the model names that found no file.
#include "lib3d/scene/models/MissingModelCache.h"

#include "lib3d/scene/models/ModelFileLookup.h"

namespace lib3d {

std::string MissingModelCache::Resolve(std::string_view name)
{
    // The side folders take part in the look-up, so they are part of the key.
    std::string key = std::string(name) + '\n' + SceneResourceFolder;
    if (missing_.contains(key))
        return {};
    std::string found = ResolveModelFile(name);
    if (found.empty())
        missing_.insert(std::move(key));
    return found;
}

}  // namespace lib3d
