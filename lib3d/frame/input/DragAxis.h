// Where an object dragged with the left button goes while the main camera looks (DragAxisMode).
#pragma once

#include <vector3d.h>

namespace lib3d {

// The new position of an object at `p` for a mouse step of `a` pixels right and `b` pixels down,
// with `view` the main camera's target minus its position: mode 0 slides it relative to the view
// (0.003 a unit per pixel and view length), 1 lifts it (0.1 per pixel up), 2 moves it along -x
// with a, 3 along -z with b; any other mode leaves it.
[[nodiscard]] inline irr::core::vector3df DragAxisStep(int mode, const irr::core::vector3df& p, int a, int b,
                                                       const irr::core::vector3df& view)
{
    irr::core::vector3df o = p;
    switch (mode) {
    case 0:
        o.X = p.X + 0.003f * (a * view.Z - b * view.X);
        o.Y = p.Y + 0.003f * view.Y * (a - b);
        o.Z = p.Z - 0.003f * (a * view.X + b * view.Z);
        break;
    case 1: o.Y = p.Y - 0.1f * b; break;
    case 2: o.X = p.X - 0.1f * a; break;
    case 3: o.Z = p.Z - 0.1f * b; break;
    default: break;
    }
    return o;
}

}  // namespace lib3d
