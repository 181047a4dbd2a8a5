// Plan objects: kinds, shapes and moves.
#include "planmovie/model/PlanObject.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace planmovie {

namespace {

constexpr double MaxMagnitude = 1e8;

// Byte by byte in place: the texts compared here are a few bytes long, shorter than a memcmp call.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Keys that place an object; a value that is present must be a finite number in range.
constexpr std::string_view PlacingKeys[] = {"xpos", "ypos", "width", "length", "rot", "radius",
                                            "pl1x", "pl1y", "pr1x", "pr1y", "pl2x", "pl2y", "pr2x", "pr2y"};

// Whether a key starting with `c` may be one of PlacingKeys: most keys of a record place nothing
// and are passed over by this test alone, without a search.
constexpr bool PlacingInitial(char c)
{
    return c == 'x' || c == 'y' || c == 'w' || c == 'l' || c == 'r' || c == 'p';
}

// Point-list keys moved with the object.
constexpr std::string_view PointListKeys[] = {"array", "Larray", "Rarray", "toparray"};

// Wall face corners: face 1 then face 2.
constexpr std::string_view FaceKeys[][2] = {{"pl1x", "pl1y"}, {"pr1x", "pr1y"}, {"pr2x", "pr2y"}, {"pl2x", "pl2y"}};

// The placing keys of a record as read once: which it has and their numbers (0 where it has
// none, as PlanRecord::Number answers), so that the shape reads each number once.
struct PlacingNumbers {
    unsigned seen = 0;
    std::array<double, std::size(PlacingKeys)> numbers{};

    [[nodiscard]] bool Has(std::size_t key) const { return (seen & (1u << key)) != 0; }
    [[nodiscard]] double Number(std::size_t key) const { return numbers[key]; }
};

// A key of at most eight bytes as one number, its bytes in order, so that a placing key is
// matched by one comparison (and its length: a key may hold a NUL byte).
constexpr std::uint64_t PackedKey(std::string_view key)
{
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < key.size(); ++i)
        packed |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    return packed;
}

constexpr auto PackedPlacingKeys = [] {
    std::array<std::uint64_t, std::size(PlacingKeys)> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = PackedKey(PlacingKeys[i]);
    return packed;
}();

// Indices into PlacingKeys.
enum PlacingKey : std::size_t { XPos, YPos, Width, Length, Rot, Radius, Pl1x, Pl1y, Pr1x, Pr1y, Pl2x, Pl2y, Pr2x, Pr2y };

// Wall face corners by placing key: face 1 then face 2, as FaceKeys.
constexpr std::pair<PlacingKey, PlacingKey> FaceCorners[] = {{Pl1x, Pl1y}, {Pr1x, Pr1y}, {Pr2x, Pr2y}, {Pl2x, Pl2y}};

bool CheckPlacing(const protocol::PlanRecord& record, PlacingNumbers& placing, std::string& error)
{
    // One pass over the pairs; only the first pair of a key counts, as Value reads it, and the
    // first bad key in the list's order is the one reported.
    constexpr std::size_t count = std::size(PlacingKeys);
    std::array<std::string_view, count> values;
    unsigned bad = 0;
    record.ForEachValue([&](std::string_view key, std::string_view value) {
        if (key.empty() || key.size() > sizeof(std::uint64_t) || !PlacingInitial(key.front()))
            return;
        const std::uint64_t packed = PackedKey(key);
        for (std::size_t i = 0; i < count; ++i) {
            if (packed != PackedPlacingKeys[i] || key.size() != PlacingKeys[i].size())
                continue;
            if (placing.Has(i))
                return;
            placing.seen |= 1u << i;
            const double number = platform::text::ParseDouble(value);
            placing.numbers[i] = number;
            if (!std::isfinite(number) || std::fabs(number) > MaxMagnitude) {
                bad |= 1u << i;
                values[i] = value;
            }
            return;
        }
    });
    for (std::size_t i = 0; i < count; ++i)
        if (bad & (1u << i)) {
            error = std::string(PlacingKeys[i]) + "=" + std::string(values[i]);
            return false;
        }
    return true;
}

bool ReadList(const protocol::PlanRecord& record, std::string_view key, std::vector<PlanPoint>& points, std::string& error)
{
    auto read = ReadPointList(record.Value(key));
    if (!read) {
        error = std::string(key);
        return false;
    }
    points = std::move(*read);
    return true;
}

// Hole outlines of `holestr`: "$" between outlines, each optionally followed by "^colour,width".
bool ReadHoles(std::string_view text, std::vector<std::vector<PlanPoint>>& holes, std::string& error)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('$', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view outline = text.substr(start, end - start);
        outline = outline.substr(0, outline.find('^'));
        auto points = ReadPointList(outline);
        if (!points) {
            error = "holestr";
            return false;
        }
        if (points->size() >= 3)
            holes.push_back(std::move(*points));
        start = end + 1;
    }
    return true;
}

std::string ShiftHoles(std::string_view text, double dx, double dy)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('$', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t band = part.find('^');
        out += ShiftPointList(part.substr(0, band), dx, dy);
        if (band != std::string_view::npos)
            out += part.substr(band);
        if (end == std::string_view::npos)
            break;
        out += '$';
        start = end + 1;
    }
    return out;
}

void SetOutline(PlanShape& shape, std::vector<PlanPoint> outline, bool open)
{
    shape.bounds = shape.bounds.United(BoundsOf(outline));
    shape.outline = std::move(outline);
    shape.open = open;
}

}  // namespace

std::string_view KindName(std::string_view name)
{
    return name.substr(0, name.find('#'));
}

PlanKind KindOf(const protocol::PlanRecord& record)
{
    if (!record.Has("name"))
        return PlanKind::Settings;
    const std::string_view kind = KindName(record.Value("name"));
    if (SameText(kind, "GsetData") || SameText(kind, "GceilData"))
        return PlanKind::SceneData;
    if (StartsWith(kind, "整体衣柜"))
        return PlanKind::Composition;
    if (StartsWith(kind, "地面"))
        return PlanKind::Room;
    if (Contains(kind, "多义线"))
        return PlanKind::Polyline;
    if (StartsWith(kind, "圆形吊顶"))
        return PlanKind::CircularCeiling;
    if (StartsWith(kind, "多义墙"))
        return PlanKind::PolylineWall;
    if (StartsWith(kind, "自由墙"))
        return PlanKind::FreeWall;
    if (Contains(kind, "标注") || Contains(kind, "线") || kind.empty())
        return PlanKind::Annotation;
    if (kind == "DWG图块" || kind == "SWF图块" || kind == "PNG图块" || !record.Value("file").empty())
        return PlanKind::Model;
    return PlanKind::MediaObject;
}

namespace {

std::array<PlanPoint, 4> BoxCorners(const PlanBox& box)
{
    const double radians = box.rotation * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double hw = box.width / 2, hl = box.length / 2;
    std::array<PlanPoint, 4> corners;
    const std::pair<double, double> offsets[] = {{-hw, -hl}, {hw, -hl}, {hw, hl}, {-hw, hl}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [u, v] = offsets[i];
        corners[i] = {box.centre.x + u * c - v * s, box.centre.y + u * s + v * c};
    }
    return corners;
}

// A composition stands where 3D builds it: its place is the corner at its back left, and its
// width and depth run from there along its turn.
PlanPoint CompositionCentre(const PlanBox& box)
{
    const double radians = box.rotation * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double hw = box.width / 2, hl = box.length / 2;
    return {box.centre.x + hw * c - hl * s, box.centre.y + hw * s + hl * c};
}

// The bounds of the corners without a list of them: every box object of a plan has them read.
PlanRect BoxBounds(const PlanBox& box)
{
    const std::array<PlanPoint, 4> corners = BoxCorners(box);
    PlanRect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const PlanPoint& p : corners) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

}  // namespace

std::vector<PlanPoint> PlanBox::Corners() const
{
    const std::array<PlanPoint, 4> corners = BoxCorners(*this);
    return {corners.begin(), corners.end()};
}

bool ReadShape(PlanKind kind, const protocol::PlanRecord& record, PlanShape& shape, std::string& error)
{
    shape = PlanShape{};
    PlacingNumbers placing;
    if (!CheckPlacing(record, placing, error))
        return false;
    std::vector<PlanPoint> points;
    switch (kind) {
    case PlanKind::Room:
        if (!ReadList(record, "array", points, error))
            return false;
        if (points.size() >= 3)
            SetOutline(shape, std::move(points), false);
        break;
    case PlanKind::Polyline:
    case PlanKind::Annotation:
        if (!ReadList(record, "array", points, error) || !ReadHoles(record.Value("holestr"), shape.holes, error))
            return false;
        if (points.size() >= 2) {
            const bool closed = kind == PlanKind::Polyline && (record.Value("closed") == "1" || record.Has("area"));
            SetOutline(shape, std::move(points), !closed);
        }
        break;
    case PlanKind::PolylineWall: {
        std::vector<PlanPoint> right;
        if (!ReadList(record, "Larray", points, error) || !ReadList(record, "Rarray", right, error))
            return false;
        // The wall's area: along the left outline and back along the right one.
        points.insert(points.end(), right.rbegin(), right.rend());
        if (points.size() >= 3)
            SetOutline(shape, std::move(points), false);
        break;
    }
    case PlanKind::FreeWall: {
        if (!placing.Has(Pl1x) && !placing.Has(Pl2x))
            break;
        points.reserve(std::size(FaceCorners));
        for (const auto& [x, y] : FaceCorners)
            points.push_back({placing.Number(x), placing.Number(y)});
        SetOutline(shape, std::move(points), false);
        break;
    }
    case PlanKind::CircularCeiling:
        shape.hasCircle = true;
        shape.circleCentre = {placing.Number(XPos), placing.Number(YPos)};
        shape.radius = std::fabs(placing.Number(Radius));
        shape.bounds = {shape.circleCentre.x - shape.radius, shape.circleCentre.y - shape.radius,
                        shape.circleCentre.x + shape.radius, shape.circleCentre.y + shape.radius};
        break;
    case PlanKind::Model:
    case PlanKind::MediaObject:
    case PlanKind::Composition:
        shape.hasBox = true;
        shape.box = {{placing.Number(XPos), placing.Number(YPos)}, std::fabs(placing.Number(Width)),
                     std::fabs(placing.Number(Length)), placing.Number(Rot)};
        if (kind == PlanKind::Composition)
            shape.box.centre = CompositionCentre(shape.box);
        shape.bounds = BoxBounds(shape.box);
        break;
    case PlanKind::Settings:
    case PlanKind::SceneData:
        break;
    }
    return true;
}

std::string_view PlanObject::PlanName() const
{
    const std::string_view planName = record.Value("qv2dname");
    return planName.empty() ? Name() : planName;
}

bool PlanObject::Movable() const
{
    return kind != PlanKind::Settings && kind != PlanKind::SceneData && !shape.bounds.Empty();
}

bool PlanObject::Refresh(std::string& error)
{
    kind = KindOf(record);
    return ReadShape(kind, record, shape, error);
}

void PlanObject::Move(double dx, double dy)
{
    if (record.Has("xpos"))
        record.SetNumber("xpos", record.Number("xpos") + dx);
    if (record.Has("ypos"))
        record.SetNumber("ypos", record.Number("ypos") + dy);
    for (const auto& [x, y] : FaceKeys) {
        if (record.Has(x))
            record.SetNumber(x, record.Number(x) + dx);
        if (record.Has(y))
            record.SetNumber(y, record.Number(y) + dy);
    }
    for (const std::string_view key : PointListKeys)
        if (record.Has(key))
            record.Set(key, ShiftPointList(record.Value(key), dx, dy));
    if (record.Has("holestr"))
        record.Set("holestr", ShiftHoles(record.Value("holestr"), dx, dy));
    std::string error;
    (void)Refresh(error);  // the moved numbers stay finite: the shape was read before
}

}  // namespace planmovie
