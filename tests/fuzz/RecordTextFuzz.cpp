// libFuzzer target of the record texts and the list parsers: any text is read without reading
// past it, every point is finite, and a wall's openings keep bounded outlines.
#include "FuzzSupport.h"

#include "lib3d/records/ListParsers.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/walls/WallHoles.h"

#include <cmath>

namespace {

template <typename Points>
void CheckFinite(const Points& points)
{
    for (irr::u32 i = 0; i < points.size(); ++i) {
        fuzz::Check(std::isfinite(points[i].X) && std::isfinite(points[i].Y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string_view text = fuzz::AsText(data, size);
    (void)GetRecordValue("width", text);
    (void)GetRecordValueExact("name", text);
    (void)SetRecordValue("width", "1", text);
    (void)HasParamSyntax(text);
    for (const char* delimiter : {"!", "&", ";", ",", " ", "$"})
        (void)SplitByDelimiter(text, delimiter);

    CheckFinite(ParsePlanPoints(text, 1.0f));
    CheckFinite(ParsePlanOutline(text, 1.0f));
    CheckFinite(ParseMmPoints(text));
    CheckFinite(ParseVertexTriples(text));
    CheckFinite(ParseUvPairs(text));
    CheckFinite(ParseFloatGroups(text));
    CheckFinite(ParseFloatPairs(text));
    (void)ParseIndexListSemicolon(text);
    (void)ParseIndexListBlank(text);
    (void)ParseIntList(text);

    for (const int side : {-1, 0, 1}) {
        for (const WallHole& hole : ParseWallHoles(1000.0f, 280.0f, text, 0.0f, side)) {
            fuzz::Check(hole.geometry.outline.size() <= 4 * static_cast<std::size_t>(kMaxOpeningSegments) + 4);
            for (const Point2d& p : hole.geometry.outline)
                fuzz::Check(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    return 0;
}
