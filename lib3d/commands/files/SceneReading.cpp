// A scene text or file read into the session's scene.
#include "lib3d/commands/files/SceneReading.h"

#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SessionSceneHost.h"

namespace lib3d {

void ReadIntoSession(SceneSession& s, SceneReader reader, std::string_view text)
{
    quvavr::EngineDevice* engine = s.engine;
    if (!engine)
        return;
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    reader(build, *engine, text);
}

}  // namespace lib3d
