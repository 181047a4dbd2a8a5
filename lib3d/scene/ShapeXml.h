// Shape and profile XML files: the outline of a section or board ("shape": a polyline, a circle
// or an arc) and the numbers of a profile ("qvshapes": size, light point, placement, version),
// with the text conversions their readers and callers share. Files are read in the encoding
// their declaration names (GB2312 and GBK included); paths are the system's path texts.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// A polygon of points in millimetres. The readers replace the points and set the count; they
// leave the closed flag and the type as they were.
struct OutlineShape {
    int vertexCount = 0;
    std::uint8_t closed = 0;
    std::vector<Vec3d> points;
    int type = 0;  // 0 polyline, 1 circle, 2 arc
};

// The points of an arc: `BuildArcPoints` fills `shape` from the rest. Angles in radians.
struct ArcShape {
    OutlineShape shape;
    Vec3d centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    int segments = 0;
    int direction = 0;  // above 0 counter-clockwise, otherwise clockwise
};

// A section whose file gives no profile keeps a size of 100 x 100 mm.
struct QvShapesProfile {
    double width = 100.0;   // mm
    double height = 100.0;  // mm
    double lightx = 0.0;  // a point of the section's plane, mm
    double lighty = 0.0;
    std::int32_t PosType = 0;
    std::int32_t DirType = 0;
};

// A colour of three bytes.
struct RgbColour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// Texts are split with `SplitByDelimiter` (lib3d/records/RecordText.h).

// "x,y,z" read by the C atof rule; fewer than three values leave the missing ones 0, and a text
// of a single piece gives (0, 0, 0).
[[nodiscard]] Vec3d ParseVec3Text(std::string_view text);

// "%g,%g,%g" of the point.
[[nodiscard]] std::string FormatVec3Text(const Vec3d& point);

// "r,g,b" by the C atoi rule, each kept to its low 8 bits; white with fewer than three values.
[[nodiscard]] RgbColour ParseRgbText(std::string_view text);

// The Base64 of the text up to its first zero byte.
[[nodiscard]] std::string Base64EncodeString(std::string_view text);

// The text whose Base64 is given, up to its first zero byte (material texts travel so).
[[nodiscard]] std::string Base64DecodeString(std::string_view text);

// The attribute's text; false and "" when the node has no such attribute.
[[nodiscard]] bool GetXmlAttr(pugi::xml_node node, std::string_view name, std::string& text);

// The attribute's value by the C atol rule; false, the value untouched, when the node has no
// such attribute (callers keep their defaults).
[[nodiscard]] bool TryGetXmlAttr(pugi::xml_node node, std::string_view name, std::int32_t& value);

// The attribute's value by the C atof rule; false and 0 when the node has no such attribute.
[[nodiscard]] bool GetXmlAttribute(pugi::xml_node node, std::string_view name, double& value);

// The `vertex` children (name compared without case) that have a `pos`, in order. False, the
// shape unchanged, for a missing node.
[[nodiscard]] bool ReadShapeVertices(pugi::xml_node node, OutlineShape& shape);

// The outline of the first "shape" element of the file: "pline" with at least three declared
// vertices, "circle" (48 points) or "arc" (48 points). False, the shape unchanged, for a file
// that cannot be loaded, has no shape, a "line", a short "pline" or an unknown type.
[[nodiscard]] bool ReadShapeXml(std::string_view path, OutlineShape& shape);

// Appends a `shape` element (`type`, `vertcount` as stored, one `vertex` with `pos` per point)
// to `parent`, laid out by "\r\n" and tabs as exchange files have it: one tab before the shape,
// two before each vertex. The document must be saved with "\n" written as "\r\n".
void WriteShapeElement(pugi::xml_node parent, const OutlineShape& shape);

// Replaces the shape's points by `segments` points from the start angle on; the end angle
// itself is not produced.
void BuildArcPoints(ArcShape& arc);

// The first "qvshapes" element's numbers; absent attributes read as 0. False, the profile
// unchanged, when the file cannot be loaded or has no such element. A loaded profile without
// `lighty` is filled all the same but answers false.
[[nodiscard]] bool ReadQvShapesXml(std::string_view path, QvShapesProfile& profile);

// The integer `version` of the first "qvshapes" element (0 when absent). False, version 0, when
// the file cannot be loaded or has no such element.
[[nodiscard]] bool ReadQvShapesVersion(std::string_view path, std::int32_t& version);

}  // namespace lib3d
