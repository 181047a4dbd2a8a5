// What the flat-face builders share: the 2D plan form of scene points, one flat face whose
// triangles all face a reference normal, and the builders' notices.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/geometry/DelaunayTriangulator.h"
#include "lib3d/scene/geometry/Polygon2d.h"
#include "quvavr/IrrPtr.h"

#include <IMeshBuffer.h>
#include <vector2d.h>
#include <vector3d.h>

#include <functional>
#include <span>
#include <string_view>

namespace lib3d {

// Scene points (x, y, z) as 2D points (100 x, 100 z): millimetres seen from above.
[[nodiscard]] Outline2d ToPlanPolygon(const PointList& points);

// One buffer: a vertex per point with the reference normal, grey, coordinates from `uvOf`;
// each triangle wound so that its own normal does not point against the reference normal.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildOrientedFace(
    std::span<const irr::core::vector3df> points, std::span<const Triangle> triangles,
    const irr::core::vector3df& reference,
    const std::function<irr::core::vector2df(const irr::core::vector3df&)>& uvOf);

// Notices of the face builders ("软件提示", information icon, no owner).
inline constexpr std::string_view kTooFewPointsNotice = "顶点数不能小于3。";
inline constexpr std::string_view kTriangulationNotice = "三角异常";
void ShowFaceNotice(std::string_view text);

}  // namespace lib3d
