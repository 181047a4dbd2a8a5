// Openings in walls and the walls' hole texts.
#include "planmovie/model/WallOpenings.h"

#include "planmovie/model/PlanWall.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/ProductRecord.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>

namespace planmovie {

namespace {

using platform::text::FormatGeneral;

// Finds which straight wall each door, window or gap stands in, and keeps the walls' `holedata`
// texts in line with that. StandsIn is the one test of belonging and NearestHost picks among the
// walls that pass; WallGrid only narrows down which walls are tried, so a grid lookup and a full
// scan choose the same wall. HoleText turns a wall's openings into text, and RefreshWallHoles
// writes it where it is out of date. SeatInWall and SetSeat place an opening, while
// OpeningDialogRecord and ApplyOpeningAnswer carry its sizes to and from a dialog.
constexpr double MaxOpeningMillimetres = 1e6;

bool HasPart(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Rounds to hundredths of a millimetre, so 12.3456 mm is written as 12.35.
std::string OpeningMillimetres(double units)
{
    return FormatGeneral(std::round(protocol::PlanUnitsToMm(units) * 100) / 100);
}

}  // namespace

// A straight free wall: its centre line, direction and faces' middles. Outside the anonymous
// namespace, as the index that OpeningHosts holds keeps them.
struct StraightWall {
    ObjectId id = 0;
    PlanPoint start;
    PlanPoint direction;  // unit, start to end
    double length = 0;
    double thickness = 0;
    // Middles of the two long faces. Mitred corners can make a face longer at one end, so these
    // need not lie opposite the middle of the centre line.
    PlanPoint face2Middle;
    PlanPoint face1Middle;
};

namespace {

std::optional<StraightWall> ReadStraightWall(const PlanObject& object)
{
    if (object.kind != PlanKind::FreeWall)
        return std::nullopt;
    const auto wall = ReadWall(object);
    if (!wall || wall->Arc())
        return std::nullopt;
    const double length = std::hypot(wall->end.x - wall->start.x, wall->end.y - wall->start.y);
    // Also keeps the division by `length` below away from zero.
    if (length < MinWallLength)
        return std::nullopt;
    const protocol::PlanRecord& r = object.record;
    return StraightWall{object.id,
                        wall->start,
                        {(wall->end.x - wall->start.x) / length, (wall->end.y - wall->start.y) / length},
                        length,
                        wall->thickness,
                        {(r.Number("pl2x") + r.Number("pr2x")) / 2, (r.Number("pl2y") + r.Number("pr2y")) / 2},
                        {(r.Number("pl1x") + r.Number("pr1x")) / 2, (r.Number("pl1y") + r.Number("pr1y")) / 2}};
}

// Signed distance of `p` from `from`, measured along the wall. `from` may be the wall's start or
// the middle of a face, which gives the same opening different positions in the hole text.
double Along(const StraightWall& wall, PlanPoint p, PlanPoint from)
{
    return (p.x - from.x) * wall.direction.x + (p.y - from.y) * wall.direction.y;
}

// Positive on the wall's right side (y down), the side of face 2.
double Across(const StraightWall& wall, PlanPoint p)
{
    // Example: for a wall from (0, 0) in direction (1, 0), the point (5, 3) gives 3 and (5, -3)
    // gives -3.
    return (p.x - wall.start.x) * -wall.direction.y + (p.y - wall.start.y) * wall.direction.x;
}

double WallAngle(const StraightWall& wall)
{
    return std::atan2(wall.direction.y, wall.direction.x) * 180 / std::numbers::pi;
}

std::vector<StraightWall> StraightWalls(const PlanDocument& document)
{
    std::vector<StraightWall> walls;
    for (const PlanObject& object : document.Objects())
        if (auto wall = ReadStraightWall(object))
            walls.push_back(*wall);
    return walls;
}

// Counts the calls of StandsIn on the current thread and is never reset here, so a reader should
// compare the values before and after.
thread_local std::size_t wallTests = 0;

bool StandsIn(const StraightWall& wall, const PlanObject& opening)
{
    ++wallTests;
    const PlanPoint c = opening.shape.box.centre;
    const double t = Along(wall, c, wall.start);
    const double tolerance = 0.01;
    // The band reaches a little past both ends and both faces, so rounded coordinates do not lose
    // an opening that sits right at the edge.
    if (t < -tolerance || t > wall.length + tolerance || std::fabs(Across(wall, c)) > wall.thickness / 2 + tolerance)
        return false;
    const double turn = (opening.record.Number("rot") - WallAngle(wall)) * std::numbers::pi / 180;
    // The sine is near zero at 0 and at 180 degrees, so an opening may face either way, with about
    // 1.1 degrees of play. In a wall at 90 degrees a rotation of 270 passes, while 0 fails.
    return std::fabs(std::sin(turn)) < 0.02;
}

// The nearest of the walls (in list order) that the opening stands in; the first on a tie.
template <typename Walls>
const StraightWall* NearestHost(const Walls& walls, const PlanObject& opening)
{
    // Points into the caller's walls, so it is valid only as long as they are. The template takes
    // a plain list as well as a list of references.
    const StraightWall* best = nullptr;
    double nearest = 0;
    for (const StraightWall& wall : walls) {
        if (!StandsIn(wall, opening))
            continue;
        const double d = std::fabs(Across(wall, opening.shape.box.centre));
        if (!best || d < nearest) {
            best = &wall;
            nearest = d;
        }
    }
    return best;
}

std::optional<StraightWall> HostOf(const std::vector<StraightWall>& walls, const PlanObject& opening)
{
    const StraightWall* host = NearestHost(walls, opening);
    return host ? std::optional(*host) : std::nullopt;
}

// The plan names a hole text lists.
std::vector<std::string> ListedOpenings(std::string_view holeData)
{
    std::vector<std::string> names;
    constexpr std::string_view key = "qv2dname=";
    std::size_t at = 0;
    while ((at = holeData.find(key, at)) != std::string_view::npos) {
        // Only a pair's own start counts.
        if (at == 0 || holeData[at - 1] == ',' || holeData[at - 1] == ';') {
            // A name runs to the next comma or semicolon, or to the end of the text. From
            // `width=90,qv2dname=A;height=200,qv2dname=B` the result is A and B, in text order.
            const std::size_t end = holeData.find_first_of(",;", at + key.size());
            names.emplace_back(holeData.substr(at + key.size(), end == std::string_view::npos ? end : end - at - key.size()));
        }
        at += key.size();
    }
    return names;
}

std::string HoleText(const StraightWall& wall, const std::vector<const PlanObject*>& openings)
{
    std::vector<std::pair<double, std::string>> entries;
    for (const PlanObject* opening : openings) {
        const PlanPoint c = opening->shape.box.centre;
        const double t = Along(wall, c, wall.start);
        const protocol::PlanRecord& r = opening->record;
        // Width and positions are converted from plan units, while height and `zpos` go out as
        // stored. `xpos` counts from the middle of the centre line: at 100 along a wall of length
        // 400 it is -100 units before conversion.
        entries.emplace_back(t, "height=" + FormatGeneral(r.Number("zheight")) + ",width=" + OpeningMillimetres(r.Number("width"))
                                    + ",xpos=" + OpeningMillimetres(t - wall.length / 2)
                                    + ",inx=" + OpeningMillimetres(Along(wall, c, wall.face2Middle))
                                    + ",outx=" + OpeningMillimetres(Along(wall, c, wall.face1Middle))
                                    + ",zpos=" + FormatGeneral(r.Number("zpos")) + ",qv2dname="
                                    + std::string(opening->PlanName()));
    }
    // Sorted by the position along the wall, so the text does not depend on document order, except
    // that openings at the same position keep theirs.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [t, entry] : entries)
        text += (text.empty() ? "" : ";") + entry;
    return text;
}

}  // namespace

// The straight walls by the cells of a square grid that the band StandsIn accepts around each
// wall touches: an opening's host is among the walls of the cell its centre lies in. A wall
// whose band spans too many cells, or has no finite place, is tested for every opening.
class WallGrid {
public:
    // The cell size must be settled before the first Insert, because Cell divides by it and all
    // keys depend on it.
    explicit WallGrid(std::vector<StraightWall> all) : walls(std::move(all))
    {
        std::vector<double> lengths;
        for (const StraightWall& wall : walls)
            if (std::isfinite(wall.length))
                lengths.push_back(wall.length);
        if (!lengths.empty()) {
            // The median length, so that a typical wall touches few cells and a single very long
            // wall does not inflate them: lengths 50, 100 and 400 give 100. The lower bound of 1
            // keeps the cells from shrinking towards nothing.
            std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
            cellSize = std::max(lengths[lengths.size() / 2], 1.0);
        }
        for (std::uint32_t i = 0; i < walls.size(); ++i)
            Insert(i);
    }

    [[nodiscard]] const std::vector<StraightWall>& Walls() const { return walls; }

    [[nodiscard]] std::optional<StraightWall> HostOf(const PlanObject& opening) const
    {
        const PlanPoint c = opening.shape.box.centre;
        // Such a centre has no cell, and converting NaN to an integer is undefined, so the whole
        // list is tested instead.
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return planmovie::HostOf(walls, opening);
        // No wall appears twice: Insert puts it either in `everywhere` or in cells, and at most
        // once in each cell.
        std::vector<std::uint32_t> near = everywhere;
        if (const auto found = cells.find(Key(Cell(c.x), Cell(c.y))); found != cells.end())
            near.insert(near.end(), found->second.begin(), found->second.end());
        // In list order, so that a tie goes to the same wall as a scan of the whole list.
        std::sort(near.begin(), near.end());
        std::vector<std::reference_wrapper<const StraightWall>> candidates;
        candidates.reserve(near.size());
        for (const std::uint32_t i : near)
            candidates.emplace_back(walls[i]);
        const StraightWall* host = NearestHost(candidates, opening);
        return host ? std::optional(*host) : std::nullopt;
    }

private:
    // Must not be smaller than the tolerance in StandsIn; otherwise the grid could miss a host
    // that a full scan finds.
    static constexpr double Tolerance = 0.01;  // StandsIn's
    static constexpr std::int64_t MaxCellsPerWall = 256;

    [[nodiscard]] std::int64_t Cell(double at) const
    {
        // Rounds down for negative values too: with cells of 100, 250 is in cell 2 and -1 in cell
        // -1. The clamp keeps the result within 32 bits for Key. Points beyond it share the
        // outermost cell, which only adds candidates.
        return static_cast<std::int64_t>(std::floor(std::clamp(at / cellSize, -1e9, 1e9)));
    }
    [[nodiscard]] static std::uint64_t Key(std::int64_t x, std::int64_t y)
    {
        // Packs x into the high and y into the low half. Going through 32-bit unsigned keeps a
        // negative y from spilling into the half of x, and the clamp in Cell means that different
        // cells get different keys.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }

    void Insert(std::uint32_t index)
    {
        const StraightWall& wall = walls[index];
        // One tolerance matches the band of StandsIn and the second is spare for rounding. Applied
        // on both axes, this covers the band whatever the wall's direction.
        const double reach = std::fabs(wall.thickness) / 2 + 2 * Tolerance;
        const PlanPoint from{wall.start.x - wall.direction.x * Tolerance, wall.start.y - wall.direction.y * Tolerance};
        const double along = wall.length + Tolerance;
        const PlanPoint to{wall.start.x + wall.direction.x * along, wall.start.y + wall.direction.y * along};
        const double box[] = {std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                              std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach};
        if (!std::all_of(std::begin(box), std::end(box), [](double v) { return std::isfinite(v); })) {
            everywhere.push_back(index);
            return;
        }
        const std::int64_t x0 = Cell(box[0]), y0 = Cell(box[1]), x1 = Cell(box[2]), y1 = Cell(box[3]);
        // A box of 20 by 15 cells makes 300, so that wall is tested for every opening instead of
        // filling 300 lists. Cell numbers stay within a thousand million either way, so the
        // product fits in 64 bits.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerWall) {
            everywhere.push_back(index);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                cells[Key(x, y)].push_back(index);
    }

    // Kept in the order given and not changed after construction, since `cells` and `everywhere`
    // hold indexes into it.
    std::vector<StraightWall> walls;
    double cellSize = 1;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
    std::vector<std::uint32_t> everywhere;
};

std::string ElementTitle(const PlanObject& object)
{
    const std::string_view kind = KindName(object.Name());
    // The kind of these blocks says nothing about what they show, so the product record is asked:
    // its type name first, then its parts name, and the bare kind if both are empty.
    if (kind == "PNG图块" || kind == "DWG图块") {
        const protocol::ProductRecord product =
            protocol::ReadProductRecord(protocol::UnpackProductRecord(object.record.Value("info")));
        for (const std::optional<std::string>& title : {product.typeName, product.partsName})
            if (!protocol::ValueOrEmpty(title).empty())
                return *title;
    }
    return std::string(kind);
}

bool IsOpening(const PlanObject& object)
{
    // The host tests use the centre of the box, so an object without one cannot count as an
    // opening.
    if (!object.shape.hasBox)
        return false;
    const std::string title = ElementTitle(object);
    return HasPart(title, "门") || HasPart(title, "窗") || HasPart(title, "开口");
}

std::optional<WallSeat> SeatInWall(const PlanDocument& document, PlanPoint at, double width, double reach)
{
    std::optional<WallSeat> seat;
    double nearest = 0;
    for (const StraightWall& wall : StraightWalls(document)) {
        const double t = Along(wall, at, wall.start);
        const double across = Across(wall, at);
        const double d = std::fabs(across);
        // Unlike StandsIn this allows no play past the ends, but accepts points up to `reach`
        // outside a face. The nearest centre line wins, and the first wall on a tie.
        if (t < 0 || t > wall.length || d > wall.thickness / 2 + reach || (seat && d >= nearest))
            continue;
        // Keeps the whole width inside the wall: with length 400, width 90 and a point at 10 the
        // centre goes to 45. An opening at least as wide as the wall is centred.
        const double kept = wall.length > width ? std::clamp(t, width / 2, wall.length - width / 2) : wall.length / 2;
        // The side of the wall on which the point lies decides which way the opening faces. A wall
        // at 135 degrees with the point on its left gives 315, brought back to -45.
        double rotation = WallAngle(wall) + (across >= 0 ? 0 : 180);
        if (rotation > 180)
            rotation -= 360;
        seat = WallSeat{wall.id,
                        {wall.start.x + wall.direction.x * kept, wall.start.y + wall.direction.y * kept},
                        std::round(rotation * 1e6) / 1e6,
                        wall.thickness};
        nearest = d;
    }
    return seat;
}

// The opening's `length` is its depth through the wall, hence the wall's thickness. Only the
// record changes here; the object's shape follows once it is refreshed.
void SetSeat(protocol::PlanRecord& record, const WallSeat& seat)
{
    record.SetNumber("xpos", std::round(seat.centre.x * 1e4) / 1e4);
    record.SetNumber("ypos", std::round(seat.centre.y * 1e4) / 1e4);
    record.SetNumber("rot", seat.rotation);
    record.SetNumber("length", std::round(seat.thickness * 1e4) / 1e4);
}

// Holds copies of the walls as they are now, so it must be built again after walls change.
OpeningHosts::OpeningHosts(const PlanDocument& document) : grid(std::make_unique<const WallGrid>(StraightWalls(document)))
{
}

// Defined here because destroying the grid needs the complete WallGrid type, which only this
// source file has.
OpeningHosts::~OpeningHosts() = default;

std::optional<ObjectId> OpeningHosts::HostWall(const PlanObject& opening) const
{
    if (!IsOpening(opening))
        return std::nullopt;
    const auto host = grid->HostOf(opening);
    return host ? std::optional(host->id) : std::nullopt;
}

std::size_t OpeningHosts::WallTests()
{
    return wallTests;
}

// Reads and scans all the walls on each call. It gives the same answer as OpeningHosts, which
// suits many lookups on an unchanged plan better.
std::optional<ObjectId> HostWall(const PlanDocument& document, const PlanObject& opening)
{
    if (!IsOpening(opening))
        return std::nullopt;
    const auto host = HostOf(StraightWalls(document), opening);
    return host ? std::optional(host->id) : std::nullopt;
}

std::string WallHoleText(const PlanDocument& document, const PlanObject& wall)
{
    // Curved or very short walls hold no openings here and get an empty text.
    const auto straight = ReadStraightWall(wall);
    if (!straight)
        return {};
    const WallGrid grid(StraightWalls(document));
    std::vector<const PlanObject*> openings;
    for (const PlanObject& object : document.Objects())
        if (IsOpening(object))
            if (const auto host = grid.HostOf(object); host && host->id == wall.id)
                openings.push_back(&object);
    return HoleText(*straight, openings);
}

void RefreshWallHoles(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& touched)
{
    const std::set<ObjectId> changed(touched.begin(), touched.end());
    const WallGrid grid(StraightWalls(document));
    const std::vector<StraightWall>& walls = grid.Walls();
    // These pointers lead into the document, so nothing may be written to it until the last text
    // is built.
    std::map<ObjectId, std::vector<const PlanObject*>> hosted;
    for (const PlanObject& object : document.Objects())
        if (IsOpening(object))
            if (const auto host = grid.HostOf(object))
                hosted[host->id].push_back(&object);

    // Collects the changed walls first; replacing one inside the loop could invalidate the
    // pointers in `hosted`.
    std::vector<PlanObject> rewritten;
    for (const StraightWall& wall : walls) {
        const PlanObject& object = *document.Find(wall.id);
        const std::vector<const PlanObject*>& standing = hosted[wall.id];
        std::vector<std::string> listed = ListedOpenings(object.record.Value("holedata"));
        std::vector<std::string> names;
        bool touchedOpening = false;
        for (const PlanObject* opening : standing) {
            names.emplace_back(opening->PlanName());
            touchedOpening = touchedOpening || changed.contains(opening->id);
        }
        // The text lists names by position, so both lists are sorted to compare them as sets of
        // names.
        std::sort(listed.begin(), listed.end());
        std::sort(names.begin(), names.end());
        // The comparison catches the wall an opening has left. When a door moves from wall A to
        // wall B, B holds a touched opening, while A still lists a door that no longer stands in
        // it; both are rewritten.
        if (!changed.contains(wall.id) && !touchedOpening && listed == names)
            continue;
        const std::string text = HoleText(wall, standing);
        // Unchanged walls stay out of the edit, including those that have no openings and no key.
        if (text == object.record.Value("holedata") || (text.empty() && !object.record.Has("holedata")))
            continue;
        PlanObject updated = object;
        if (text.empty())
            updated.record.Remove("holedata");
        else
            updated.record.Set("holedata", text);
        rewritten.push_back(std::move(updated));
    }
    for (const PlanObject& wall : rewritten)
        edit.Replace(wall);
}

std::string OpeningDialogRecord(const PlanDocument& document, const PlanObject& opening)
{
    const protocol::PlanRecord& r = opening.record;
    std::string text = "target=" + std::string(opening.PlanName()) + "&width=" + OpeningMillimetres(r.Number("width"))
                       + "&height=" + FormatGeneral(r.Number("zheight")) + "&zpos=" + FormatGeneral(r.Number("zpos"));
    const bool sill = !r.Value("btheight").empty();
    // Without a stored value the flag is 0 and the dialog is still offered a starting number, here
    // 20 and for the frame below 100.
    text += std::string("&hasbt=") + (sill ? "1" : "0") + "&btheight=" + (sill ? std::string(r.Value("btheight")) : "20");
    const bool casing = !r.Value("framewidth").empty();
    text += std::string("&hasframe=") + (casing ? "1" : "0") + "&framewidth="
            + (casing ? std::string(r.Value("framewidth")) : "100");
    if (const auto host = HostOf(StraightWalls(document), opening)) {
        // Distances run from the wall's ends to the opening's nearer edges: at 200 along a wall of
        // 500 with a width of 90 they are 155 and 255 units. They are left out when no straight
        // wall holds the opening.
        const double t = Along(*host, opening.shape.box.centre, host->start);
        const double half = r.Number("width") / 2;
        text += "&disleft=" + FormatGeneral(std::round(protocol::PlanUnitsToMm(t - half)));
        text += "&disright=" + FormatGeneral(std::round(protocol::PlanUnitsToMm(host->length - t - half)));
    }
    return text;
}

bool ApplyOpeningAnswer(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view answer,
                        std::string& message)
{
    const PlanObject* found = document.Find(id);
    if (!found || !IsOpening(*found)) {
        message = "请先选择一个门窗。";
        return false;
    }
    const protocol::PlanRecord a = protocol::PlanRecord::Parse(answer);
    std::map<std::string, double, std::less<>> numbers;
    // All the values are checked before anything is changed, so a bad one leaves the opening
    // untouched. An empty value means that the field was not answered.
    for (const std::string_view key : {"width", "height", "zpos", "btheight", "framewidth", "disleft", "disright"}) {
        if (a.Value(key).empty())
            continue;
        double value = 0;
        // Sizes may not be negative and a width may not be zero, but the two distances may be
        // negative, as they stand for a move in either direction.
        const bool size = key != "disleft" && key != "disright";
        if (!platform::text::TryParseDouble(a.Value(key), value) || std::fabs(value) > MaxOpeningMillimetres
            || (size && value < 0) || (key == "width" && value <= 0)) {
            message = "门窗参数不合法：" + std::string(key) + "=" + std::string(a.Value(key)).substr(0, 40);
            return false;
        }
        numbers[std::string(key)] = value;
    }
    PlanObject opening = *found;
    protocol::PlanRecord& r = opening.record;
    if (numbers.contains("width"))
        r.SetNumber("width", numbers["width"] / protocol::kMmPerPlanUnit);
    if (numbers.contains("height"))
        r.SetNumber("zheight", numbers["height"]);
    if (numbers.contains("zpos"))
        r.SetNumber("zpos", numbers["zpos"]);
    // A flag of 1 with a number sets the value and 0 removes it; a missing flag, or 1 without a
    // number, leaves the stored value alone.
    const auto part = [&](std::string_view flag, std::string_view key) {
        if (a.Value(flag) == "1" && numbers.contains(key))
            r.SetNumber(key, numbers[std::string(key)]);
        else if (a.Value(flag) == "0")
            r.Remove(key);
    };
    part("hasbt", "btheight");
    part("hasframe", "framewidth");
    std::string error;
    (void)opening.Refresh(error);
    // The host is sought with the opening as it still stands in the document, before its new sizes
    // count.
    if (const auto host = HostOf(StraightWalls(document), *found)) {
        // The change of a distance from an end moves the opening along its wall.
        const double shift = (numbers.contains("disleft") ? numbers["disleft"] : 0)
                             - (numbers.contains("disright") ? numbers["disright"] : 0);
        // Taken from the refreshed copy, so that the limits below follow a width that was changed
        // in the same answer.
        const double width = opening.shape.box.width;
        // An answer of 30 for `disleft` and 10 for `disright` moves the centre 20 mm towards the
        // wall's end.
        double t = Along(*host, found->shape.box.centre, host->start) + shift / protocol::kMmPerPlanUnit;
        t = host->length > width ? std::clamp(t, width / 2, host->length - width / 2) : host->length / 2;
        r.SetNumber("xpos", std::round((host->start.x + host->direction.x * t) * 1e4) / 1e4);
        r.SetNumber("ypos", std::round((host->start.y + host->direction.y * t) * 1e4) / 1e4);
        (void)opening.Refresh(error);
    }
    PlanEdit edit(document, undo);
    edit.Replace(opening);
    // Must follow the Replace, because the hole texts are built from the openings in the document.
    // Using the same edit commits the opening and its wall's text together.
    RefreshWallHoles(document, edit, {id});
    (void)edit.Commit();
    return true;
}

}  // namespace planmovie
