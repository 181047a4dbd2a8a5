// The steps the three profile-bar kinds share in building a section outline: finding and
// reading the section file, fitting the inline outline, dropping repeated points, splitting
// long edges.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class CCabinetPart;

[[nodiscard]] double PointDistance(const Vec3d& p, const Vec3d& q);

// The parent group's kind text; "" without a parent.
[[nodiscard]] std::string ParentGoodsType(const CCabinetPart& part);

// The section file on disk: under the program folder for a name without a drive; with
// `searchLibrary`, then another installation's "\定制产品\" path re-rooted here, then the
// library folder of the parent's kind (door and side-board kinds use the profile folder).
[[nodiscard]] std::string FindSectionFile(const CCabinetPart& bar, std::string_view sectfile, bool searchLibrary);

// The raw outline (x, y, arc) of a bar: read from `sectfile` when set (a failing read is
// reported to the user), else the inline outline, first rescaled in place to a by b with the
// parent's variables, with its corners rounded. False: no outline.
[[nodiscard]] bool ReadBarOutline(CCabinetPart& bar, std::string_view sectfile, Shape& shapedata, double a, double b,
                                  bool searchLibrary, std::vector<Vec3d>& raw);

// The raw outline's bounding box, as its smallest corner and its width and height in x and y.
struct SectionExtent {
    Vec3d min;
    double width = 0.0;
    double height = 0.0;
};
[[nodiscard]] SectionExtent MeasureSection(const std::vector<Vec3d>& raw);

// The repeat count of a section of pitch `pitch` across `run`: 1 without a pitch or when the
// pitch is not less than the run, else the nearest whole count.
[[nodiscard]] int SectionRepeatCount(double pitch, double run);

// The raw points as (u, v, 0) with u = (x - uOrigin) * su and v = (y - min y) * sv.
[[nodiscard]] std::vector<Vec3d> ScaleSection(const std::vector<Vec3d>& raw, const SectionExtent& extent,
                                              double uOrigin, double su, double sv);

// Splits long edges of a section a by b when it is more than three times as long one way as
// the other: no piece stays longer than twice the smaller size.
void RefineLongSection(std::vector<Vec3d>& points, double a, double b);

// Keeps the first of points equal in x, y and z; the rest keep their order.
void RemoveRepeatedPoints(std::vector<Vec3d>& points);

// Halves every edge of the closed outline longer than maxLength, and the halves again, until
// no piece is longer.
void SplitLongEdges(std::vector<Vec3d>& points, double maxLength);

// A vertex at (u, v) with no rounding, as the section hit tests probe.
[[nodiscard]] ShapeVertex SectionProbe(double u, double v);

}  // namespace lib3d
