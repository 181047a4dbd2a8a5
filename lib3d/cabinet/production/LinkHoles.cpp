// The holes each kind of connector drills into its board and its neighbour, and the groove a
// groove connector cuts.
#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/parts/HoleRecord.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace lib3d {
namespace {

constexpr const char* kLinkHolesHeavyName = "强力连接件";
constexpr const char* kLinkHolesRodName = "双头连杆";
constexpr double kLinkHolesHeavyThickness = 50.0;  // boards this thick take the heavy fitting
constexpr double kLinkHolesHeavyCamOffset = 35.0;

// Drills holes for one connector: each into the board named, a copy into OwnHoles when listed.
class LinkHolesDriller {
public:
    explicit LinkHolesDriller(CLink& link) : link_(link), self_(link.weak_from_this().lock()) {}

    void Drill(CCabinetPart& board, HoleKind kind, double x, double y, int face, bool listed = true)
    {
        std::unique_ptr<HoleRecord> hole = MakeKindHole(kind, x, y, face, board, self_);
        if (listed)
            link_.OwnHoles.push_back(*hole);
        board.Holes.push_back(std::move(hole));
    }

private:
    CLink& link_;
    std::shared_ptr<CLink> self_;  // null for a connector no board owns: its holes then name none
};

struct LinkHolesFacePoint {
    double x = 0.0;
    double y = 0.0;
    int face = 0;
};

// Edges 2 and 3 face each other, as do 4 and 5.
int LinkHolesOppositeEdge(int face)
{
    switch (face) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 4;
    default: return face;
    }
}

// Where a hole into a large face of `board` goes for the point q of its frame.
LinkHolesFacePoint LinkHolesOnLargeFace(const CCabinetPart& board, const Vec3d& q)
{
    const ObjectPlacement& s = board.placement;
    switch (board.GetThinAxis()) {
    case 1: return {q.z, q.x, q.y > s.SizeY / 2 ? 1 : 0};
    case 2: return {q.z, q.y, q.x > s.SizeX / 2 ? 1 : 0};
    default: return {q.x, q.y, q.z <= s.SizeZ / 2 ? 1 : 0};
    }
}

// The coordinate of q that runs along edge `face` of `board`, laid out as the connector's X
// is on that edge. A rod entering a board's end (faces 2, 3) runs along its other face axis
// than one entering its side (faces 4, 5).
double LinkHolesAlongEdge(const CCabinetPart& board, int face, const Vec3d& q)
{
    const bool endEdge = face == 2 || face == 3;
    switch (board.GetThinAxis()) {
    case 1: return endEdge ? q.x : q.z;
    case 2: return endEdge ? q.y : q.z;
    default: return endEdge ? q.y : q.x;
    }
}

// A cam's place on the large face: `offset` in from the connector's edge, at `x` along it. A
// connector on a large face keeps its cam `offset` from that face's y = 0 side.
std::array<double, 2> LinkHolesCamPoint(int face, double x, double offset, const CCabinetPart& board)
{
    const std::array<double, 3> size = board.GetBoardSize();
    switch (face) {
    case 2: return {offset, x};
    case 3: return {size[1] - offset, x};
    case 5: return {x, size[0] - offset};
    default: return {x, offset};
    }
}

Vec3d LinkHolesNeighbourPoint(const CLink& link)
{
    return link.Part->MapPointToPart(link.GetHolePosition(), *link.Other);
}

void LinkHolesCamAndRod(CLink& link, LinkHolesDriller& driller)
{
    CCabinetPart& own = *link.Part;
    const bool heavy = own.GetBoardSize()[2] >= kLinkHolesHeavyThickness;
    if (heavy)
        link.Name = kLinkHolesHeavyName;
    const double offset = heavy ? kLinkHolesHeavyCamOffset : Production().CamOffset;
    const HoleKind cam = heavy ? HoleKind::HeavyCam : HoleKind::Cam;
    driller.Drill(own, heavy ? HoleKind::HeavyRod : HoleKind::Rod, link.X, link.Y, link.Face);
    const auto [camX, camY] = LinkHolesCamPoint(link.Face, link.X, offset, own);
    driller.Drill(own, cam, camX, camY, link.FaceSide);
    if (link.Other == nullptr)
        return;
    CCabinetPart& other = *link.Other;
    const Vec3d p = LinkHolesNeighbourPoint(link);
    if (other.GetThinAxis() != own.GetThinAxis()) {
        const LinkHolesFacePoint at = LinkHolesOnLargeFace(other, p);
        driller.Drill(other, heavy ? HoleKind::HeavyNut : HoleKind::Insert, at.x, at.y, at.face);
        return;
    }
    // Boards in line: one rod with a cam at each end; the neighbour's half is not the
    // connector's own to show.
    const bool heavyRod = link.Name == kLinkHolesHeavyName;
    link.Name = kLinkHolesRodName;
    const int rodFace = LinkHolesOppositeEdge(link.Face);
    const double rodX = LinkHolesAlongEdge(other, rodFace, p);
    driller.Drill(other, heavyRod ? HoleKind::HeavyRod : HoleKind::Rod, rodX, link.Y, rodFace, false);
    const auto [otherCamX, otherCamY] = LinkHolesCamPoint(rodFace, rodX, offset, other);
    driller.Drill(other, cam, otherCamX, otherCamY, link.FaceSide, false);
}

void LinkHolesDowel(CLink& link, LinkHolesDriller& driller)
{
    CCabinetPart& own = *link.Part;
    driller.Drill(own, HoleKind::DowelEdge, link.X, link.Y, link.Face);
    if (link.Other == nullptr)
        return;
    CCabinetPart& other = *link.Other;
    const Vec3d p = LinkHolesNeighbourPoint(link);
    if (other.GetThinAxis() == own.GetThinAxis()) {
        const int face = LinkHolesOppositeEdge(link.Face);
        driller.Drill(other, HoleKind::DowelEdge, LinkHolesAlongEdge(other, face, p), link.Y, face);
        return;
    }
    const LinkHolesFacePoint at = LinkHolesOnLargeFace(other, p);
    driller.Drill(other, HoleKind::DowelFace, at.x, at.y, at.face);
}

// A row of three pin holes in the side board under the shelf's edge; the shelf has none.
void LinkHolesShelfPins(CLink& link, LinkHolesDriller& driller)
{
    if (link.Other == nullptr)
        return;
    CCabinetPart& side = *link.Other;
    const Vec3d p = LinkHolesNeighbourPoint(link);
    const int face = p.x > side.placement.SizeX / 2 ? 1 : 0;
    const double spacing = Production().ShelfPinOffset;
    for (const double x : {p.z, p.z - spacing, p.z + spacing})
        driller.Drill(side, HoleKind::ShelfPin, x, p.y, face);
}

void LinkHolesTwinCam(CLink& link, LinkHolesDriller& driller)
{
    CCabinetPart& own = *link.Part;
    const double offset = HoleKindRecord(HoleKind::TwinCam).KindOffset;
    const auto [camX, camY] = LinkHolesCamPoint(link.Face, link.X, offset, own);
    driller.Drill(own, HoleKind::TwinCam, camX, camY, 1);
    if (link.Other == nullptr)
        return;
    CCabinetPart& other = *link.Other;
    const Vec3d p = LinkHolesNeighbourPoint(link);
    LinkHolesFacePoint at = LinkHolesOnLargeFace(other, p);
    if (other.GetThinAxis() == 1) {
        at.x = p.x;
        at.y = p.z;
    }
    driller.Drill(other, HoleKind::System, at.x, at.y, at.face);
}

}  // namespace

int CLink::MakeHoles()
{
    OwnHoles.clear();
    if (Part == nullptr)
        return 0;
    LinkHolesDriller driller(*this);
    if (Name == "三合一" || Name == kLinkHolesHeavyName)
        LinkHolesCamAndRod(*this, driller);
    else if (Name == "木榫")
        LinkHolesDowel(*this, driller);
    else if (Name == "层板托")
        LinkHolesShelfPins(*this, driller);
    else if (Name == "门铰")
        driller.Drill(*Part, HoleKind::HingeCup, X, Y, Face);
    else if (Name == "二合一")
        LinkHolesTwinCam(*this, driller);
    return static_cast<int>(OwnHoles.size());
}

int CGrooveLink::MakeHoles()
{
    OwnHoles.clear();
    if (Part == nullptr || Other == nullptr)
        return 0;
    CCabinetPart& neighbour = *Other;
    const ObjectPlacement& s = neighbour.placement;
    const int neighbourAxis = neighbour.GetThinAxis();
    const Vec3d p = Part->MapPointToPart(GetHolePosition(), neighbour);
    HoleRecord groove;
    // The groove runs along its X (alongX) or its Y from `start` to `end`, at most `extent`.
    bool alongX = true;
    double centre = 0.0;
    double extent = 0.0;
    switch (Part->GetThinAxis() * 10 + neighbourAxis) {
    case 12:
        groove.X = centre = p.z;
        groove.Y = p.y + Delta / 2;
        groove.Face = p.x > s.SizeX / 2 ? 1 : 0;
        extent = s.SizeZ;
        break;
    case 13:
        groove.X = centre = p.x;
        groove.Y = p.y + Delta / 2;
        groove.Face = p.z <= s.SizeZ / 2 ? 1 : 0;
        extent = s.SizeX;
        break;
    case 32:
        groove.X = p.z + Delta / 2;
        groove.Y = centre = p.y;
        groove.Face = p.x > s.SizeX / 2 ? 1 : 0;
        alongX = false;
        extent = s.SizeY;
        break;
    case 31:
        groove.X = p.z + Delta / 2;
        groove.Y = centre = p.x;
        groove.Face = p.y >= s.SizeY / 2 ? 1 : 0;
        alongX = false;
        extent = s.SizeX;
        break;
    default:
        return 0;
    }
    double start = centre - Length / 2;
    double end = centre + Length / 2;
    // Ends this close to the neighbour's edges run out to them: no sliver is left to cut.
    if (start <= MinDis)
        start = 0.0;
    if (extent - end <= MinDis)
        end = extent;
    if (alongX) {
        groove.XA = start;
        groove.XE = end;
        groove.YA = groove.YE = groove.Y;
    } else {
        groove.YA = start;
        groove.YE = end;
        groove.XA = groove.XE = groove.X;
    }
    groove.Name = kGrooveName;
    groove.Diameter = groove.Width = Part->GetGrainSize()[2] + Delta;
    groove.Depth = neighbourAxis == 2 && s.ObjectName.find("中") != std::string::npos ? 5.0 : Depth;
    groove.KindOffset = 0.0;
    groove.Length = std::hypot(groove.XE - groove.XA, groove.YE - groove.YA);
    groove.Part = &neighbour;
    groove.Link = weak_from_this();
    OwnHoles.push_back(groove);
    neighbour.Holes.push_back(std::make_unique<HoleRecord>(std::move(groove)));
    return 1;
}

}  // namespace lib3d
