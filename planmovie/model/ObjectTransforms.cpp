// Turning and mirroring object records.
#include "planmovie/model/ObjectTransforms.h"

#include <cmath>
#include <numbers>

namespace planmovie {

namespace {

// Turns and mirrors an object by rewriting its record and then refreshing the object from it.
// RotateObject makes one Turn and applies it to the position, the face corners, the point lists
// and the hole text, so that they all move together about the same centre. MirrorObject leaves
// positions alone and changes only `flip` and, for the width axis, `rot`.
constexpr std::string_view ShiftedListKeys[] = {"array", "Larray", "Rarray", "toparray"};
constexpr std::string_view TurnedFaceKeys[][2] = {{"pl1x", "pl1y"}, {"pr1x", "pr1y"}, {"pl2x", "pl2y"}, {"pr2x", "pr2y"}};

// Holds the cosine and sine so they are worked out once per object. With centre (0,0) and 90
// degrees, c is 0 and s is 1, and (10,0) goes to (0,10).
struct Turn {
    PlanPoint centre;
    double c = 1, s = 0;
    [[nodiscard]] PlanPoint operator()(PlanPoint p) const
    {
        const double x = p.x - centre.x, y = p.y - centre.y;
        return {centre.x + x * c - y * s, centre.y + x * s + y * c};
    }
};

// Keeps a turned angle in (-180, 180].
double NormalAngle(double degrees)
{
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a <= -180)
        a += 360;
    else if (a > 180)
        a -= 360;
    return std::round(a * 1e6) / 1e6;
}

std::string TurnedList(std::string_view text, const Turn& turn)
{
    auto points = ReadPointList(text);
    // Text that gives no points is handed back unchanged, so a turn never wipes a value it cannot
    // read.
    if (!points || points->empty())
        return std::string(text);
    for (PlanPoint& p : *points) {
        p = turn(p);
        p = {std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6};
    }
    return WritePointList(*points);
}

// Holes are separated by `$`. In each, only the points before `^` are turned; the rest, from `^`
// on, is copied as it stands.
std::string TurnedHoles(std::string_view text, const Turn& turn)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('$', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t band = part.find('^');
        out += TurnedList(part.substr(0, band), turn);
        if (band != std::string_view::npos)
            out += part.substr(band);
        if (end == std::string_view::npos)
            break;
        out += '$';
        start = end + 1;
    }
    return out;
}

// Rounds away the last bits a turn by a right angle leaves.
double TidyCoordinate(double value)
{
    return std::round(value * 1e6) / 1e6;
}

}  // namespace

PlanPoint ObjectCentre(const PlanObject& object)
{
    if (object.shape.hasBox)
        return object.shape.box.centre;
    if (object.shape.hasCircle)
        return object.shape.circleCentre;
    const PlanRect& b = object.shape.bounds;
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

void RotateObject(PlanObject& object, PlanPoint centre, double degrees)
{
    if (object.shape.bounds.Empty())
        return;
    const double radians = degrees * std::numbers::pi / 180;
    const Turn turn{centre, std::cos(radians), std::sin(radians)};
    protocol::PlanRecord& record = object.record;
    // A turn mixes x and y, so both are read before either is written. A key the record lacks is
    // not added.
    if (record.Has("xpos") || record.Has("ypos")) {
        const PlanPoint p = turn({record.Number("xpos"), record.Number("ypos")});
        if (record.Has("xpos"))
            record.SetNumber("xpos", TidyCoordinate(p.x));
        if (record.Has("ypos"))
            record.SetNumber("ypos", TidyCoordinate(p.y));
    }
    for (const auto& [x, y] : TurnedFaceKeys) {
        if (!record.Has(x))
            continue;
        const PlanPoint p = turn({record.Number(x), record.Number(y)});
        record.SetNumber(x, TidyCoordinate(p.x));
        record.SetNumber(y, TidyCoordinate(p.y));
    }
    for (const std::string_view key : ShiftedListKeys)
        if (record.Has(key))
            record.Set(key, TurnedList(record.Value(key), turn));
    if (record.Has("holestr"))
        record.Set("holestr", TurnedHoles(record.Value("holestr"), turn));
    // Only boxes and free walls have the angle added to `rot`; for other objects the turned
    // coordinates alone carry the turn.
    const bool turnsItself = object.shape.hasBox || object.kind == PlanKind::FreeWall;
    if (turnsItself)
        record.SetNumber("rot", NormalAngle(record.Number("rot") + degrees));
    // Refresh comes after the last key is written, so it sees the whole turned record.
    std::string error;
    (void)object.Refresh(error);  // turned numbers stay as finite as the read ones
}

bool MirrorObject(PlanObject& object, bool acrossWidth)
{
    if (!object.shape.hasBox)
        return false;
    protocol::PlanRecord& record = object.record;
    // Any value but "1", a missing key included, counts as not flipped, so the first mirror sets
    // "1" and the next sets "0".
    record.Set("flip", record.Value("flip") == "1" ? "0" : "1");
    // A flip plus a half turn mirrors across the other axis: `rot` 30 becomes 210, stored as -150.
    if (acrossWidth)
        record.SetNumber("rot", NormalAngle(record.Number("rot") + 180));
    std::string error;
    (void)object.Refresh(error);
    return true;
}

}  // namespace planmovie
