// The lights a freshly loaded scene gets when its builders made none that lights the room.
#pragma once

namespace lib3d {

struct SceneSession;

// `PlaceDefaultLights`: for scenes of several rooms, of one model (type 2) or of one open
// space (SpaceType 1), a parallel sun light "主光源" from above and a weak parallel fill light
// "副光源" from below, both turned after the top camera, the fill light ending as mainLight;
// when the scene already has a main light (mainLight, or a listed spot light or "格栅灯" that
// is on) it is switched off for an open space, and the two new ones are switched off
// otherwise. A description scene (type 0) without a main light gets one room light
// "主光源" over its floor. Needs the top camera.
void PlaceDefaultLights(SceneSession& s);

}  // namespace lib3d
