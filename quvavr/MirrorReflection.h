// The driver's mirror-reflection operations: what is drawn between BeginMirrorReflection and
// EndMirrorReflection shows reflected in one mesh buffer of a mirror node. OpenGL only: the
// reflected view, a clip plane that keeps the mirror's front side, and the stencil buffer that
// keeps the reflection inside the mirror's surface. The software and null drivers draw no
// reflections.
#pragma once

#include <IMeshBuffer.h>
#include <IVideoDriver.h>
#include <matrix4.h>
#include <plane3d.h>

namespace quvavr {

// The driver draws reflections (OpenGL).
[[nodiscard]] bool MirrorReflectionSupported(const irr::video::IVideoDriver& driver);

// The world-space plane of the buffer's first triangle under the transformation; nothing
// (normal of length 0) when the buffer has no triangle.
[[nodiscard]] irr::core::plane3df MirrorPlane(const irr::core::matrix4& transform, const irr::scene::IMeshBuffer& buffer);

// The reflection about the plane (unit normal), as a world transformation.
[[nodiscard]] irr::core::matrix4 ReflectionMatrix(const irr::core::plane3df& plane);

// Starts drawing reflected in the buffer of a mirror placed by `transform` (its absolute
// transformation), seen through the view the driver holds now (the active camera's). The
// buffer's area takes the reflection: the view is reflected, the half behind the mirror is
// clipped and the drawing is kept inside the surface. A reflection still running ends first.
// False, and nothing changes, on a driver without reflections or for a buffer without a face.
bool BeginMirrorReflection(irr::video::IVideoDriver& driver, const irr::core::matrix4& transform,
                           const irr::scene::IMeshBuffer& buffer);

// Ends the reflection: the view as it was, no clip plane, and the depth of the mirror surface
// over its area, so that what lies behind the mirror stays hidden. Harmless when none runs.
void EndMirrorReflection(irr::video::IVideoDriver& driver);

// A reflection is running on the driver.
[[nodiscard]] bool MirrorReflectionActive(const irr::video::IVideoDriver& driver);

}  // namespace quvavr
