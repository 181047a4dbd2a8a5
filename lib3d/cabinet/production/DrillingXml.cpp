// Connectors and holes as the production record writes them.
#include "lib3d/cabinet/production/DrillingXml.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/records/NumberText.h"

#include <array>
#include <memory>

namespace lib3d {
namespace {

// Writes connectors as Link elements and holes as Drill elements, turning a hole first when the
// grain of its board asks for it. WriteDrillElement consults IsRotatedForGrain, takes
// RotateForGrain's copy if needed, and then writes either a groove's points or a place on the
// board worked out from the face. The board's sizes come from DrillingGrainSize, which gives zeros
// for a hole without a board, so the callers need no null test.
std::array<double, 3> DrillingGrainSize(const HoleRecord& hole)
{
    return hole.Part != nullptr ? hole.Part->GetGrainSize() : std::array<double, 3>{};
}

}  // namespace

void WriteLinkElement(pugi::xml_node parent, const CLink& link)
{
    pugi::xml_node element = AppendXmlElement(parent, "Link");
    SetXmlAttrText(element, "Name", link.Name);
    SetXmlAttrInt(element, "Face", link.Face);
    if (link.Face > 1)
        SetXmlAttrInt(element, "FaceSide", link.FaceSide);
    if (const int kind = FindLinkType(link.Name); kind >= 0) {
        const LinkTypeInfo& info = Production().LinkTypes[static_cast<std::size_t>(kind)];
        SetXmlAttrText(element, "Brand", info.Brand);
        SetXmlAttrText(element, "Number", info.Number);
        SetXmlAttrText(element, "Specs", info.Specs);
    }
    SetXmlAttrText(element, "X", FormatFixed(link.X, 2));
    SetXmlAttrText(element, "Y", FormatFixed(link.Y, 2));
}

bool IsRotatedForGrain(const HoleRecord& hole)
{
    if (hole.Part == nullptr)
        return false;
    // The angles are matched exactly, so a board with rotate 180 or 270 is never turned, whatever
    // its thin axis.
    const double rotate = hole.Part->material.rotate;
    const int thinAxis = hole.Part->GetThinAxis();
    return (rotate == 90.0 && (thinAxis == 1 || thinAxis == 2)) || (rotate == 0.0 && thinAxis == 3);
}

HoleRecord RotateForGrain(const HoleRecord& hole)
{
    HoleRecord turned = hole;
    // Rounded like the far edges in WriteDrillElement: a size of 719.6 gives 720, and the point
    // (100, 50) then turns to (50, 620).
    const double a = RoundHalfUp(DrillingGrainSize(hole)[0]);
    const auto turnPoint = [a](double& x, double& y) {
        // The old x must be kept, because x is overwritten before y is worked out from it.
        const double oldX = x;
        x = y;
        y = a - oldX;
    };
    // Only the points of a groove turn; its Face and Length stay as they are, so it must return
    // before the switch below.
    if (hole.IsGroove()) {
        turnPoint(turned.X, turned.Y);
        turnPoint(turned.XE, turned.YE);
        turnPoint(turned.XA, turned.YA);
        return turned;
    }
    switch (hole.Face) {
    case 2:
        turned.Face = 5;
        break;
    case 5:
        turned.Face = 3;
        // X now counts from the other end: with a = 720, X 100 on face 5 becomes 620 on face 3. Y
        // runs through the thickness and stays.
        turned.X = a - hole.X;
        break;
    case 3:
        turned.Face = 4;
        break;
    case 4:
        turned.Face = 2;
        turned.X = a - hole.X;
        break;
    default:  // the large faces
        turnPoint(turned.X, turned.Y);
        break;
    }
    return turned;
}

void WriteDrillElement(pugi::xml_node parent, const HoleRecord& hole)
{
    // From here on only the copy is read, so Face, coordinates and the point on the board all
    // belong to the same turn.
    const HoleRecord h = IsRotatedForGrain(hole) ? RotateForGrain(hole) : hole;
    pugi::xml_node element = AppendXmlElement(parent, "Drill");
    SetXmlAttrText(element, "Name", h.Name);
    SetXmlAttrDouble(element, "Diam", h.Diameter);
    SetXmlAttrDouble(element, "Depth", h.Depth);
    SetXmlAttrInt(element, "Face", h.Face);
    if (h.Face > 1) {
        const std::shared_ptr<CLink> link = h.Link.lock();
        SetXmlAttrInt(element, "FaceSide", link ? link->FaceSide : 0);
    }
    SetXmlAttrText(element, "X", FormatFixed(h.X, 2));
    SetXmlAttrText(element, "Y", FormatFixed(h.Y, 2));
    if (h.IsGroove()) {
        SetXmlAttrText(element, "Length", FormatFixed(h.Length, 2));
        SetXmlAttrText(element, "XA", FormatFixed(h.XA, 2));
        SetXmlAttrText(element, "YA", FormatFixed(h.YA, 2));
        SetXmlAttrText(element, "XE", FormatFixed(h.XE, 2));
        SetXmlAttrText(element, "YE", FormatFixed(h.YE, 2));
        // A groove has already written its own XA and YA, so it must not reach the point below,
        // which uses the same names.
        return;
    }
    // These sizes are the board's own and are not swapped for a turned hole: w limits the first
    // coordinate, l the second, and t is the height of face 0.
    const auto [l, w, t] = DrillingGrainSize(h);
    std::array<double, 3> point{};
    switch (h.Face) {
    case 0:
        point = {h.X, h.Y, t};
        break;
    case 2:
        point = {0.0, h.X, h.Y};
        break;
    case 3:
        point = {w, h.X, h.Y};
        break;
    case 4:
        point = {h.X, 0.0, h.Y};
        break;
    case 5:
        point = {h.X, l, h.Y};
        break;
    default:  // face 1; the drilling makes no other face
        point = {h.X, h.Y, 0.0};
        break;
    }
    // A point on the far edges is written at the whole-millimetre size the board is cut to.
    SetXmlAttrText(element, "XA", FormatFixed(point[0] == w ? RoundHalfUp(w) : point[0], 2));
    // The exact comparison works because face 5 copies l into the point unchanged: with l 719.6 YA
    // is written as 720.00, while a hole at 700.25 keeps its value.
    SetXmlAttrText(element, "YA", FormatFixed(point[1] == l ? RoundHalfUp(l) : point[1], 2));
    SetXmlAttrText(element, "ZA", FormatFixed(point[2], 2));
}

}  // namespace lib3d
