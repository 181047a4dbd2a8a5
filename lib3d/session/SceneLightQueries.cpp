// The scene session: its lights counted and looked up by name.
#include "lib3d/session/SceneSession.h"

#include "lib3d/scene/SceneLights.h"

namespace lib3d {

int SceneSession::CountActiveLights() const
{
    return lib3d::CountActiveLights(document.lights);
}

int SceneSession::FindLightByName(std::string_view name) const
{
    return lib3d::FindLightByName(document.lights, name);
}

}  // namespace lib3d
