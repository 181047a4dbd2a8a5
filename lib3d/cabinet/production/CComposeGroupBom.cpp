// A composition's bill of materials: the composition, each cabinet with the hardware that
// belongs to it as a whole (sliding-door pulleys, drawer box, front, handles and rails) and
// the production record of every part; and the one-composition SceneBOM file.
#include "lib3d/cabinet/production/CComposeGroupBom.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/production/BomFiles.h"
#include "lib3d/cabinet/production/PartBomRecord.h"
#include "lib3d/cabinet/production/PartDrilling.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "platform/xml/Document.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// Writes the XML bill of a composition and sums its price. WriteBomElement walks the children that
// are groups and hands WriteBomCabinet one counter, so part numbers run on from cabinet to
// cabinet. For each cabinet come its own attributes, then the hardware of a sliding door or
// drawer, then a record per part. WriteBom saves that element alone, while WriteSceneBom redrills
// the boards first and wraps it in a scene. Writing changes the model, since every part written
// gets a new Id; CompositionPrice only reads.
void SetBomRounded(pugi::xml_node element, std::string_view name, double value)
{
    SetXmlAttrInt(element, name, RoundHalfUp(value));
}

// The colour number is the picture's name: "\材质\A01.jpg" gives "A01".
void SetBomColorNumber(pugi::xml_node element, const PartMaterial& material)
{
    if (!material.imagefile.empty())
        SetXmlAttrText(element, "ColorNumber", GetFileBaseName(material.imagefile));
}

// The track opening of a sliding door: the upper rail above it sets width and height, else a
// track board or bottom board under it sets the width; without any, the composition's width
// less the two side boards.
void WriteBomDoorOpening(pugi::xml_node item, const CComposeGroup& composition, const CGuiGroup& door)
{
    // The fallback when no board is found: a composition 1800 wide gives 1764.
    double holeWidth = composition.placement.SizeX - 36;
    double holeHeight = door.placement.SizeZ;
    const Vec3d centre = door.GetWorldCenter();
    // The first board found at the door's centre decides, and the rest are not asked. Only the
    // upper rail adds to the height: a door of 2000 under a rail of 50 gives 2050.
    if (const CCabinetPart* rail = composition.FindPartByNameAt("上导轨", centre.x, centre.y, centre.z)) {
        holeHeight += rail->placement.SizeZ;
        holeWidth = rail->placement.SizeX;
    } else if (const CCabinetPart* board = composition.FindPartByNameAt("轨道板", centre.x, centre.y, centre.z)) {
        holeWidth = board->placement.SizeX;
    } else if (const CCabinetPart* bottom = composition.FindPartByNameAt("底板", centre.x, centre.y, centre.z)) {
        holeWidth = bottom->placement.SizeX;
    }
    SetBomRounded(item, "holewidth", holeWidth);
    SetBomRounded(item, "holeheight", holeHeight);
}

void WriteBomPulley(pugi::xml_node item, const PulleySpec& pulley)
{
    // A pulley without a code gets no element. The caller writes the upper one before the lower,
    // and nothing in the element itself tells them apart.
    if (pulley.LunCode.empty())
        return;
    pugi::xml_node element = AppendXmlElement(item, "Pulley");
    SetXmlAttrText(element, "Name", pulley.LunType);
    SetXmlAttrText(element, "LinkCode", pulley.LunCode);
    SetXmlAttrInt(element, "Count", pulley.LunCount);
}

void WriteBomDrawerFace(pugi::xml_node item, CDrawerUnit& drawer)
{
    // Both are asked: each detaches what it finds, as fitting the drawer expects.
    CCabinetPart* front = drawer.GetFront();
    CCabinetPart* frame = drawer.GetFrame();
    if (front == nullptr && frame == nullptr)
        return;
    pugi::xml_node face = AppendXmlElement(item, "Face");
    SetXmlAttrText(face, "Name", drawer.placement.ObjectName);
    // The frame goes before the front for the sizes, while the material further down comes from
    // the front alone.
    const std::array<double, 3> grain = (frame ? frame : front)->GetGrainSize();
    SetBomRounded(face, "width", grain[0]);
    // The grain size keeps height second and depth third, so {400, 200, 18} gives width 400, depth
    // 18 and height 200.
    SetBomRounded(face, "depth", grain[2]);
    SetBomRounded(face, "height", grain[1]);
    // A drawer with a frame but no front still gets its Face element, without BaseMat and
    // ColorNumber.
    if (front) {
        SetXmlAttrText(face, "BaseMat", front->BaseMat);
        SetXmlAttrText(face, "ColorNumber", GetFileBaseName(front->material.imagefile));
    }
}

void WriteBomDrawerHandles(pugi::xml_node item, const CDrawerUnit& drawer)
{
    std::vector<CCabinetPart*> handles;
    // Returning here also keeps front() below from being called on an empty vector.
    if (drawer.CollectHandles(handles) == 0)
        return;
    // The first handle stands for all: two handles give one element with its code and the Count 2.
    const CCabinetPart& first = *handles.front();
    pugi::xml_node element = AppendXmlElement(item, "Handle");
    SetXmlAttrText(element, "LinkCode", first.LinkCode);
    const auto* model = dynamic_cast<const CModelPart*>(&first);
    // The name is the model file's base name; a handle that is no CModelPart gets an empty Name.
    SetXmlAttrText(element, "Name", model ? GetFileBaseName(model->modelfile) : std::string());
    SetXmlAttrInt(element, "Count", static_cast<std::int32_t>(handles.size()));
}

void WriteBomDrawer(pugi::xml_node item, const CComposeGroup& composition, CDrawerUnit& drawer)
{
    const Vec3d box = drawer.GetBoxSize();
    pugi::xml_node boxElement = AppendXmlElement(item, "Box");
    SetBomRounded(boxElement, "width", box.x);
    SetBomRounded(boxElement, "depth", box.y);
    SetBomRounded(boxElement, "height", box.z);
    // Only type 2 is named as the damped rail; every other type is written as the three-section
    // one.
    SetXmlAttrText(boxElement, "type", drawer.Rail.type == 2 ? "阻尼导轨" : "三节导轨");
    WriteBomDrawerFace(item, drawer);
    WriteBomDrawerHandles(item, drawer);
    pugi::xml_node track = AppendXmlElement(item, "Track");
    SetXmlAttrText(track, "Name", drawer.Rail.name);
    // Dark wardrobes take the rail's second code (its dark finish).
    SetXmlAttrText(track, "LinkCode", composition.material.color == "深色" ? drawer.Rail.code2 : drawer.Rail.code1);
    // The count is fixed: one pair of rails per drawer.
    SetXmlAttrInt(track, "Count", 2);
}

void WriteBomCabinet(pugi::xml_node root, const CComposeGroup& composition, CGuiGroup& cabinet, int& partCounter)
{
    pugi::xml_node item = AppendXmlElement(root, "SingleGroup");
    const ObjectPlacement& p = cabinet.placement;
    SetXmlAttrText(item, "Name", p.ObjectName);
    SetXmlAttrText(item, "GoodsType", cabinet.GoodsType);
    SetBomRounded(item, "width", p.SizeX);
    // Z is the vertical axis, so SizeZ is the height and SizeY the depth.
    SetBomRounded(item, "height", p.SizeZ);
    SetBomRounded(item, "depth", p.SizeY);
    SetXmlAttrTextUnlessEmpty(item, "BaseMat", cabinet.BaseMat);
    SetBomColorNumber(item, cabinet.material);
    SetXmlAttrText(item, "NodeID", PartNodeIDText(cabinet));
    SetXmlAttrTextUnlessEmpty(item, "LinkCode", cabinet.LinkCode);
    const bool singleBoard = cabinet.IsSingleBoardGroup();
    // A single board gets the attribute unless it is a "楣板"; an "L架" gets it whatever it is made
    // of.
    if ((singleBoard && cabinet.GoodsType != "楣板") || cabinet.GoodsType == "L架")
        SetXmlAttrInt(item, "PanelType", 0);

    // The goods type picks the branch and the cast then checks the class. A "移门" that is no
    // CSlidingDoor still gets its opening but no pulleys, and a "抽屉" that is no CDrawerUnit gets
    // nothing extra.
    if (cabinet.GoodsType == "移门") {
        WriteBomDoorOpening(item, composition, cabinet);
        if (const auto* door = dynamic_cast<const CSlidingDoor*>(&cabinet)) {
            WriteBomPulley(item, door->frameSet.UpperPulley);
            WriteBomPulley(item, door->frameSet.LowerPulley);
        }
    } else if (cabinet.GoodsType == "抽屉") {
        if (auto* drawer = dynamic_cast<CDrawerUnit*>(&cabinet))
            WriteBomDrawer(item, composition, *drawer);
    }

    // Everything but bodies and loose boards is sold by the piece.
    if (cabinet.GoodsType != "柜体" && !singleBoard) {
        SetXmlAttrInt(item, "Price", kBomUnitPrice);
        SetXmlAttrText(item, "CountMode", "按个计算");
        SetXmlAttrText(item, "Unit", "个");
        SetXmlAttrText(item, "Count", "1");
    }

    for (std::size_t i = 0; i < cabinet.ChildCount(); ++i) {
        CCabinetPart& part = *cabinet.Child(i);
        // Counted up before use, so numbering starts at "001". If the first cabinet has three
        // parts, the second one goes on with "004". The Id is set before the part's record is
        // written.
        part.placement.Id = BomSerialText(++partCounter);
        WritePartBomRecord(item, part);
    }
}

}  // namespace

void WriteBomElement(CComposeGroup& composition, pugi::xml_node parent)
{
    pugi::xml_node root = AppendXmlElement(parent, "ComposeGroup");
    SetXmlAttrText(root, "Name", composition.placement.ObjectName);
    SetXmlAttrText(root, "GoodsType", composition.GoodsType);
    SetXmlAttrTextUnlessEmpty(root, "BaseMat", composition.BaseMat);
    SetBomColorNumber(root, composition.material);
    SetXmlAttrTextUnlessEmpty(root, "LinkCode", composition.LinkCode);
    SetXmlAttrTextUnlessEmpty(root, "DoorType", composition.DoorType);
    SetXmlAttrText(root, "NodeID", PartNodeIDText(composition));
    SetXmlAttrText(root, "StyleType", "A");

    // Numbering restarts with each call, so part numbers are unique within one composition only.
    int partCounter = 0;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        // A child that is no group is passed over: it gets no element and uses up no number.
        if (CGuiGroup* cabinet = AsGroup(composition.Child(i)))
            WriteBomCabinet(root, composition, *cabinet, partCounter);
    }
}

bool WriteBom(CComposeGroup& composition, std::string_view path)
{
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    WriteBomElement(composition, document->dom);
    // The new part Ids stay in the model even when saving fails.
    return SaveBomDocument(*document, path);
}

bool WriteSceneBom(CComposeGroup& composition, std::string_view path)
{
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node scene = AppendXmlElement(document->dom, "SceneBOM");
    SetXmlAttrInt(scene, "count", 1);
    // Comes before WriteBomElement, so the part records are taken from the boards as this step
    // leaves them. WriteBom has no such step.
    RedrillBoards(composition);
    composition.placement.Id = BomSerialText(1);
    WriteBomElement(composition, scene);
    // The last child is the ComposeGroup element that WriteBomElement has just appended, so
    // nothing may be added to the scene in between. WriteBomElement itself writes no ID for the
    // composition.
    SetXmlAttrText(scene.last_child(), "ID", composition.placement.Id);
    return SaveBomDocument(*document, path);
}

double CompositionPrice(const CComposeGroup& composition)
{
    double price = 0.0;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        const CGuiGroup* cabinet = AsGroup(composition.Child(i));
        if (cabinet == nullptr)
            continue;
        // The same condition under which WriteBomCabinet writes the Price attribute; the two must
        // change together.
        if (cabinet->GoodsType != "柜体" && !cabinet->IsSingleBoardGroup())
            price += kBomUnitPrice;
        // Parts are priced by area on top of the piece price. A drawer with parts of area 1.5 and
        // 0.5 costs 1 + 2 = 3 times kBomUnitPrice, a "柜体" with the same parts only 2 times.
        for (std::size_t j = 0; j < cabinet->ChildCount(); ++j)
            price += kBomUnitPrice * BomPricedArea(*cabinet->Child(j));
    }
    return price;
}

}  // namespace lib3d
