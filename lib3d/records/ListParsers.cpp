// Parsers of the list values that the scene texts carry.
#include "lib3d/records/ListParsers.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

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
    const TextList pieces = SplitByDelimiter(text, ",");
    irr::core::array<irr::s32> values(pieces.size());
    for (irr::u32 i = 0; i < pieces.size(); ++i)
        values.push_back(platform::text::ParseInt(pieces[i]));
    return values;
}

PointList ParseFloatGroups(std::string_view text)
{
    const TextList items = SplitByDelimiter(text, ";");
    PointList points;
    points.reserve(items.size());
    for (irr::u32 i = 0; i < items.size(); ++i) {
        const TextList numbers = SplitByDelimiter(items[i], ",");
        if (numbers.size() != 3)
            return {};
        points.push_back(vector3df(static_cast<float>(NumberAt(numbers, 0)),
                                   static_cast<float>(NumberAt(numbers, 1)),
                                   static_cast<float>(NumberAt(numbers, 2))));
    }
    return points;
}

UvList ParseFloatPairs(std::string_view text)
{
    const TextList items = SplitByDelimiter(text, ";");
    UvList pairs;
    pairs.reserve(items.size());
    for (irr::u32 i = 0; i < items.size(); ++i) {
        const TextList numbers = SplitByDelimiter(items[i], ",");
        if (numbers.size() != 2)
            return {};
        pairs.push_back(vector2df(static_cast<float>(NumberAt(numbers, 0)),
                                  static_cast<float>(NumberAt(numbers, 1))));
    }
    return pairs;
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
