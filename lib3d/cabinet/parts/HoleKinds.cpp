// The built-in hole kinds and the holes made from them.
#include "lib3d/cabinet/parts/HoleRecord.h"


namespace lib3d {
namespace {

// Keeps one table of hole kinds for the whole run and makes drill holes as copies of its entries.
// HoleKindRecord gives access to an entry for reading or changing, and MakeKindHole copies it and
// adds the position, face, board and connector. A change to the table therefore reaches only holes
// made later.
HoleRecord KindRecord(const char* name, double diameter, double depth, double offset)
{
    HoleRecord kind;
    kind.Name = name;
    kind.Diameter = diameter;
    kind.Depth = depth;
    kind.KindOffset = offset;
    return kind;
}

}  // namespace

HoleKindTable DefaultHoleKinds()
{
    // The order must follow HoleKind, whose value is the index. Names cannot replace it: Cam (15
    // mm) and TwinCam (20 mm, offset 9) share one.
    return {
        KindRecord("连杆水平孔", 8, 30, 0),    KindRecord("大柄孔", 15, 14, 0),
        KindRecord("胶粒孔", 10, 13, 0),       KindRecord("连杆水平孔LJ1", 9, 35, 0),
        KindRecord("大柄孔LJ1", 25, 15, 0),    KindRecord("螺母孔LJ1", 10, 13, 0),
        KindRecord("木榫水平孔", 8, 30, 0),    KindRecord("木榫垂直孔", 8, 13, 0),
        KindRecord("活层孔", 6, 12, 0),        KindRecord("门铰孔", 35, 13, 0),
        KindRecord("大柄孔", 20, 14, 9),       KindRecord("系统孔", 5, 5, 0),
    };
}

HoleKindTable& HoleKinds()
{
    static HoleKindTable kinds = DefaultHoleKinds();
    return kinds;
}

HoleRecord& HoleKindRecord(HoleKind kind)
{
    // The index is not checked, so kind must be one of the enumerators.
    return HoleKinds()[static_cast<std::size_t>(kind)];
}

std::unique_ptr<HoleRecord> MakeKindHole(HoleKind kind, double x, double y, int face, CCabinetPart& part,
                                         const std::shared_ptr<CLink>& link)
{
    auto hole = std::make_unique<HoleRecord>(HoleKindRecord(kind));
    hole->X = x;
    hole->Y = y;
    hole->Face = face;
    hole->Part = &part;
    // The hole holds the connector weakly and does not keep it alive.
    hole->Link = link;
    return hole;
}

}  // namespace lib3d
