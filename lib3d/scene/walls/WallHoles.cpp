// Reading a wall's opening list into sorted openings with their outlines.
#include "lib3d/scene/walls/WallHoles.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lib3d {
namespace {

// Scene units from a millimetre value of the record.
double ValueOf(std::string_view key, std::string_view record)
{
    return protocol::MmToScene(ParseRecordNumber(GetRecordValue(key, record)));
}

int SegmentsAlong(double size)
{
    // Written as a negated comparison so that NaN also gives one piece.
    if (!(size >= kOpeningSegmentThreshold))
        return 1;
    // A size of 12 gives ceil(2.4) = 3 pieces. The limit is applied while the value is still a
    // double, since converting a huge one to int would be undefined.
    return static_cast<int>(std::min(std::ceil(size * 0.2), static_cast<double>(kMaxOpeningSegments)));
}

double CentreOf(std::string_view record, int side)
{
    if (side == 1)
        return ValueOf("inx", record);
    if (side == -1)
        return -ValueOf("outx", record);
    // Here the sign of side mirrors xpos, and side 0 puts the opening at the wall's centre.
    return ValueOf("xpos", record) * side;
}

}  // namespace

std::vector<WallHole> ParseWallHoles(float wallLength, float wallHeight, std::string_view holeList,
                                     float bottomOffset, int side)
{
    std::vector<WallHole> holes;
    if (holeList.empty())
        return holes;
    std::string text(holeList);
    std::replace(text.begin(), text.end(), ',', '&');
    const TextList parts = SplitByDelimiter(text, ";");
    const double halfLength = wallLength / 2.0;
    for (irr::u32 i = 0; i < parts.size(); ++i) {
        const std::string_view record = parts[i];
        WallHole hole;
        WallHoleGeometry& g = hole.geometry;
        g.height = ValueOf("height", record);
        g.width = ValueOf("width", record);
        g.centre = CentreOf(record, side);
        g.bottom = ValueOf("zpos", record) - bottomOffset;
        // In a wall 28 high, an opening with its bottom at 28 is dropped, and so is one whose top
        // is at 0 after the offset.
        if (!(wallHeight > g.bottom && g.bottom + g.height > 0.0))
            continue;
        g.outline = OpeningOutlinePoints(
            {g.width, g.height, SegmentsAlong(g.width), SegmentsAlong(g.height), g.centre, g.bottom});
        // Only the outline is clipped; centre, width, height and bottom keep the values read. In a
        // wall 40 long, an opening of width 8 centred at 18 has its right edge moved from 22 to
        // 20, yet its width stays 8.
        for (Point2d& p : g.outline) {
            p.x = std::max(-halfLength, std::min(p.x, halfLength));
            p.y = std::max(0.0, std::min(p.y, static_cast<double>(wallHeight)));
        }
        hole.qv2dName = GetRecordValue("qv2dname", record);
        // Inserting before the first strictly greater centre keeps the list sorted at every step
        // and puts equal centres in text order.
        const auto after = std::find_if(holes.begin(), holes.end(),
                                        [&](const WallHole& listed) { return listed.geometry.centre > g.centre; });
        holes.insert(after, std::move(hole));
    }
    return holes;
}

}  // namespace lib3d
