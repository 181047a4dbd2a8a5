// Parsers of the list values that the scene texts carry.
#include "lib3d/records/ListParsers.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lib3d {
namespace {

using irr::core::vector2df;
using irr::core::vector3df;

// The number of piece `index`, 0 when the item has fewer pieces: items written short by other
// programs must not make us read beyond them.
double NumberAt(const TextList& pieces, irr::u32 index)
{
    return index < pieces.size() ? ParseRecordNumber(pieces[index]) : 0.0;
}

// Calls `take` with each piece of `text` cut at `delimiter` as SplitByDelimiter cuts it (an
// empty last piece dropped, a text without the delimiter one piece), without copying them: a
// saved design holds hundreds of thousands. False when `take` refused a piece.
template <class Take>
bool EachPiece(std::string_view text, char delimiter, Take&& take)
{
    std::size_t next = text.find(delimiter);
    if (next == std::string_view::npos)
        return take(text);
    std::size_t start = 0;
    for (; next != std::string_view::npos; next = text.find(delimiter, start)) {
        if (!take(text.substr(start, next - start)))
            return false;
        start = next + 1;
    }
    return start >= text.size() || take(text.substr(start));
}

// The numbers of an item "a,b,..." of exactly N pieces; false for any other count.
template <std::size_t N>
bool NumbersOf(std::string_view item, std::array<float, N>& numbers)
{
    std::size_t count = 0;
    EachPiece(item, ',', [&](std::string_view piece) {
        if (count < N)
            numbers[count] = static_cast<float>(ParseRecordNumber(piece));
        return ++count <= N;
    });
    return count == N;
}

bool SamePoint(const vector3df& a, const vector3df& b)
{
    // Exact on purpose: vector3df::operator== compares with a tolerance.
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

PointList ParsePlanList(std::string_view text, float height)
{
    const TextList items = SplitByDelimiter(text, ";");
    PointList points;

    const TextList first = SplitByDelimiter(items[0], ",");
    const double x0 = -protocol::PlanUnitsToScene(NumberAt(first, 0));
    const double z0 = protocol::PlanUnitsToScene(NumberAt(first, 1));
    points.push_back(vector3df(static_cast<float>(x0), height, static_cast<float>(z0)));

    const bool absolute = items.back() == "A";
    for (irr::u32 i = 1; i < items.size(); ++i) {
        if (items[i] == "L" || items[i] == "A")
            continue;
        const TextList numbers = SplitByDelimiter(items[i], ",");
        double x = -protocol::PlanUnitsToScene(NumberAt(numbers, 0));
        double z = protocol::PlanUnitsToScene(NumberAt(numbers, 1));
        if (!absolute) {
            x += x0;
            z += z0;
        }
        const vector3df point(static_cast<float>(x), height, static_cast<float>(z));
        if (!SamePoint(point, points.back()))
            points.push_back(point);
    }
    return points;
}

// Numbers separated by single blanks, empty pieces skipped.
irr::core::array<double> BlankSeparatedNumbers(std::string_view text)
{
    const TextList pieces = SplitByDelimiter(text, " ");
    irr::core::array<double> numbers(pieces.size());
    for (irr::u32 i = 0; i < pieces.size(); ++i)
        numbers.push_back(ParseRecordNumber(pieces[i]));
    return numbers;
}

double ValueOrZero(const irr::core::array<double>& numbers, irr::u32 index)
{
    return index < numbers.size() ? numbers[index] : 0.0;
}

irr::core::array<irr::u16> ParseIndexList(std::string_view text, std::string_view delimiter)
{
    const TextList pieces = SplitByDelimiter(text, delimiter);
    irr::core::array<irr::u16> indices(pieces.size());
    for (irr::u32 i = 0; i < pieces.size(); ++i)
        indices.push_back(static_cast<irr::u16>(platform::text::ParseInt(pieces[i])));
    return indices;
}

// Twice the area used by the collinearity test: the sum of the components of the cross product
// of (middle - anchor) and (current - anchor). For points at one height it is the plan area.
double DoubleArea(const vector3df& anchor, const vector3df& middle, const vector3df& current)
{
    const double f = middle.X - anchor.X, b = middle.Y - anchor.Y, c = middle.Z - anchor.Z;
    const double d = current.X - anchor.X, e = current.Y - anchor.Y, a = current.Z - anchor.Z;
    return std::fabs((f * e + d * c + b * a) - (e * c + f * a + d * b));
}

}  // namespace

PointList ParsePlanPoints(std::string_view text, float height)
{
    PointList points = ParsePlanList(text, height);
    RemoveCollinearPoints(points);
    return points;
}

PointList ParsePlanOutline(std::string_view text, float height)
{
    return ParsePlanList(text, height);
}

PointList ParseMmPoints(std::string_view text)
{
    const TextList items = SplitByDelimiter(text, ";");
    PointList points;
    points.reserve(items.size());
    for (irr::u32 i = 0; i < items.size(); ++i) {
        const TextList numbers = SplitByDelimiter(items[i], ",");
        points.push_back(vector3df(static_cast<float>(protocol::MmToScene(NumberAt(numbers, 0))),
                                   static_cast<float>(protocol::MmToScene(NumberAt(numbers, 1))),
                                   static_cast<float>(protocol::MmToScene(NumberAt(numbers, 2)))));
    }
    return points;
}

PointList ParseVertexTriples(std::string_view text)
{
    const auto numbers = BlankSeparatedNumbers(text);
    PointList points;
    points.reserve(numbers.size() / 3 + 1);
    for (irr::u32 i = 0; i < numbers.size(); i += 3)
        points.push_back(vector3df(static_cast<float>(numbers[i]),
                                   static_cast<float>(ValueOrZero(numbers, i + 1)),
                                   static_cast<float>(ValueOrZero(numbers, i + 2))));
    return points;
}

UvList ParseUvPairs(std::string_view text)
{
    const auto numbers = BlankSeparatedNumbers(text);
    UvList pairs;
    pairs.reserve(numbers.size() / 2 + 1);
    for (irr::u32 i = 0; i < numbers.size(); i += 2)
        pairs.push_back(vector2df(static_cast<float>(numbers[i]),
                                  static_cast<float>(ValueOrZero(numbers, i + 1))));
    return pairs;
}

irr::core::array<irr::u16> ParseIndexListSemicolon(std::string_view text)
{
    return ParseIndexList(text, ";");
}

irr::core::array<irr::u16> ParseIndexListBlank(std::string_view text)
{
    return ParseIndexList(text, " ");
}

irr::core::vector3df ParseStarTriple(std::string_view text)
{
    const TextList pieces = SplitByDelimiter(text, "*");
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (irr::u32 i = 0; i < pieces.size() && i < 3; ++i)
        values[i] = static_cast<float>(platform::text::ParseInt(pieces[i]));
    return {values[0], values[1], values[2]};
}

irr::core::array<irr::s32> ParseIntList(std::string_view text)
{
    irr::core::array<irr::s32> values(static_cast<irr::u32>(std::count(text.begin(), text.end(), ',')) + 1);
    EachPiece(text, ',', [&values](std::string_view piece) {
        values.push_back(platform::text::ParseInt(piece));
        return true;
    });
    return values;
}

PointList ParseFloatGroups(std::string_view text)
{
    PointList points;
    points.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1);
    const bool whole = EachPiece(text, ';', [&points](std::string_view item) {
        std::array<float, 3> xyz{};
        if (!NumbersOf(item, xyz))
            return false;
        points.emplace_back(xyz[0], xyz[1], xyz[2]);
        return true;
    });
    return whole ? points : PointList();
}

UvList ParseFloatPairs(std::string_view text)
{
    UvList pairs;
    pairs.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1);
    const bool whole = EachPiece(text, ';', [&pairs](std::string_view item) {
        std::array<float, 2> uv{};
        if (!NumbersOf(item, uv))
            return false;
        pairs.emplace_back(uv[0], uv[1]);
        return true;
    });
    return whole ? pairs : UvList();
}

void RemoveCollinearPoints(PointList& points)
{
    if (points.size() < 3)
        return;
    irr::u32 anchor = 0;
    irr::u32 middle = 1;
    irr::u32 current = 2;
    while (current < points.size()) {
        if (DoubleArea(points[anchor], points[middle], points[current]) != 0.0) {
            anchor = middle;
            middle = current;
            ++current;
        } else {
            // The current point slides into the middle's slot; `current` then names the point
            // that followed it.
            points.erase(points.begin() + middle);
            middle = current - 1;
        }
    }
}

}  // namespace lib3d
