// One object of the plan: its record (the truth that is written back) and the shape read from it
// for drawing, picking and measuring. The kind follows the 3D walk's order of tests on the name's
// part before its first "#".
#pragma once

#include "planmovie/model/PlanGeometry.h"
#include "protocol/PlanRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

using ObjectId = std::uint32_t;

enum class PlanKind {
    Settings,         // no `name`: scene settings or an editor record, kept as it is
    SceneData,        // "GsetData", "GceilData"
    Composition,      // starts with "整体衣柜"
    Room,             // starts with "地面"
    Polyline,         // contains "多义线"
    CircularCeiling,  // starts with "圆形吊顶"
    PolylineWall,     // starts with "多义墙"
    FreeWall,         // starts with "自由墙"
    Annotation,       // contains "标注" or "线", or an empty kind: never built in 3D
    Model,            // "DWG图块", "SWF图块", "PNG图块" or any record with `file`
    MediaObject,      // anything else: a plan object from the media set ("开口", "方柱", ...)
};

[[nodiscard]] PlanKind KindOf(const protocol::PlanRecord& record);
// The kind part of a name: up to its first "#".
[[nodiscard]] std::string_view KindName(std::string_view name);

// A rectangle of `width` by `length` turned by `rot` degrees about its centre (width along the
// turned x axis, length along the turned y axis).
struct PlanBox {
    PlanPoint centre;
    double width = 0;
    double length = 0;
    double rotation = 0;
    [[nodiscard]] std::vector<PlanPoint> Corners() const;
};

// What an object looks like on the plan: a record gives at most one outline, closed unless
// `open` says otherwise.
struct PlanShape {
    std::vector<PlanPoint> outline;  // empty when the object has none
    std::vector<std::vector<PlanPoint>> holes;
    PlanBox box;                     // when hasBox
    PlanPoint circleCentre;          // with the radius, when hasCircle
    double radius = 0;
    PlanRect bounds = PlanRect::Nothing();
    bool open = false;               // the outline is drawn as a line, not an area
    bool hasBox = false;
    bool hasCircle = false;
};

// The shape of a record; false (with `error` set) when a point list is too long or a number that
// places the object is not finite or out of range.
[[nodiscard]] bool ReadShape(PlanKind kind, const protocol::PlanRecord& record, PlanShape& shape, std::string& error);

struct PlanObject {
    ObjectId id = 0;
    // Set by the document to a number never used before whenever it takes the object in or
    // changes it (0 outside a document): what is read from the object may be kept by its stamp.
    std::uint64_t stamp = 0;
    protocol::PlanRecord record;
    PlanKind kind = PlanKind::Settings;
    PlanShape shape;

    [[nodiscard]] std::string_view Name() const { return record.Value("name"); }
    // `qv2dname`, else the whole name: the name the 3D side knows the object by.
    [[nodiscard]] std::string_view PlanName() const;
    [[nodiscard]] bool Movable() const;

    // Re-reads kind and shape after the record changed; false when the record is refused.
    [[nodiscard]] bool Refresh(std::string& error);
    // Moves the object: the position keys and point lists it has, nothing else.
    void Move(double dx, double dy);
};

}  // namespace planmovie
