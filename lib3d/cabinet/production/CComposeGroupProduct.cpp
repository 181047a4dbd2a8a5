// A composition's curtain product file: each cabinet a Parts, each part a ChildParts with the
// fabric it takes, placed from the composition's top, and the lace along a part that has one.
#include "lib3d/cabinet/production/CComposeGroupProduct.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/production/BomFiles.h"
#include "lib3d/records/NumberText.h"
#include "platform/xml/Document.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace lib3d {
namespace {

// Turns a composition into a Product element: WriteProductElement walks its groups, opens a Parts
// for each, and has WriteProductPart append the ChildParts. That function gets the metres of
// fabric from ProductFabricAmount, which needs the cabinet's kind as well as the part's size, and
// calls WriteProductLace when the part names a node material. WriteProductFile builds the element
// in a new document and saves it. The composition is only read throughout.
struct ProductValanceRow {
    double belowHeight;  // mm
    double metres;
};

// Fabric of a valance part by its height; the first row whose limit the height is below.
constexpr ProductValanceRow kProductValanceFabric[] = {
    {350, 1.2},  {500, 1.2},  {600, 1.4},  {800, 1.6},  {900, 1.8},  {950, 1.9},
    {1050, 2.0}, {1150, 2.2}, {1250, 2.4}, {1350, 2.6},
};

// Metres of fabric for one part, by the kind of its cabinet.
double ProductFabricAmount(const std::string& kind, const ObjectPlacement& p)
{
    // Limits are exclusive and the first match wins, so the rows must stay in ascending order: a
    // SizeZ of 499 takes 1.2 m, while 500 fails the second row and takes 1.4 m.
    if (kind == "柜体" || kind == "帘头") {
        for (const ProductValanceRow& row : kProductValanceFabric) {
            if (p.SizeZ < row.belowHeight)
                return row.metres;
        }
        // Reached from 1350 mm upwards, past the last row.
        return 2.8;
    }
    // Measured by width, not height: a part 2000 mm wide takes 2000 × 0.001 × 2.3 = 4.6 m.
    if (kind == "帘身")
        return p.SizeX * 0.001 * 2.3;  // gathered curtain
    if (kind == "帘杆")
        return p.SizeX * 0.001;
    return p.SizeZ * 0.001;
}

void SetProductFixed(pugi::xml_node element, std::string_view name, double value)
{
    SetXmlAttrText(element, name, FormatFixed(value, 3));
}

void SetProductSize(pugi::xml_node element, const ObjectPlacement& p)
{
    SetXmlAttrDouble(element, "width", p.SizeX);
    SetXmlAttrDouble(element, "length", p.SizeY);
    SetXmlAttrDouble(element, "height", p.SizeZ);
}

void WriteProductLace(pugi::xml_node parts, const CCabinetPart& part, const std::string& texture)
{
    const ObjectPlacement& p = part.placement;
    pugi::xml_node lace = AppendXmlElement(parts, "ChildParts");
    SetXmlAttrText(lace, "name", "花边");
    SetProductSize(lace, p);
    SetXmlAttrInt(lace, "count", 1);
    pugi::xml_node material = AppendXmlElement(lace, "Material");
    // A part 500 wide and 2000 high gives 2 × 2000 + 500 = 4500; the fabric's count in
    // WriteProductPart is in metres instead.
    SetXmlAttrText(material, "name", "花边");
    // Down both sides and along the bottom, in mm.
    SetProductFixed(material, "count", 2 * p.SizeZ + p.SizeX);
    SetXmlAttrText(material, "matid", texture);
    // Type 2 sets the lace apart from the fabric, which WriteProductPart writes as type 1.
    SetXmlAttrInt(material, "type", 2);
}

void WriteProductPart(pugi::xml_node parts, const CComposeGroup& composition, const std::string& kind,
                      const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    pugi::xml_node child = AppendXmlElement(parts, "ChildParts");
    SetXmlAttrText(child, "name", p.ObjectName);
    SetProductFixed(child, "width", p.SizeX);
    SetProductFixed(child, "length", p.SizeY);
    SetProductFixed(child, "height", p.SizeZ);
    // The part's top corner, measured down from the composition's top.
    const Vec3d top = composition.WorldToLocal(part.LocalToWorld({0.0, 0.0, p.SizeZ}));
    SetProductFixed(child, "x", top.x);
    SetProductFixed(child, "y", top.y);
    // Turned over so that z grows downwards: in a composition 2700 high, a part whose top is at
    // 2500 gets z 200.
    SetProductFixed(child, "z", composition.placement.SizeZ - top.z);
    if (const auto* model = dynamic_cast<const CModelPart*>(&part)) {
        SetXmlAttrText(child, "file", model->modelfile);
        if (model->Flip != 0)
            SetXmlAttrInt(child, "Flip", model->Flip);
    }
    SetXmlAttrInt(child, "count", 1);

    // Computed once and written as both flength and count; the two agree because fcount is fixed
    // at 1.
    const double amount = ProductFabricAmount(kind, p);
    pugi::xml_node material = AppendXmlElement(child, "Material");
    SetXmlAttrText(material, "name", part.material.name);
    SetXmlAttrInt(material, "fcount", 1);
    SetProductFixed(material, "flength", amount);
    SetProductFixed(material, "count", amount);
    SetXmlAttrText(material, "matid", part.material.matid);
    SetXmlAttrInt(material, "type", 1);

    // The node material both decides whether there is lace and becomes its matid. The lace is
    // appended to the same Parts, directly after its part, not nested inside it.
    const std::string texture = part.GetNodeMaterialName();
    if (!texture.empty())
        WriteProductLace(parts, part, texture);
}

}  // namespace

void WriteProductElement(const CComposeGroup& composition, pugi::xml_node parent)
{
    pugi::xml_node product = AppendXmlElement(parent, "Product");
    SetXmlAttrText(product, "name", composition.placement.ObjectName);
    SetXmlAttrText(product, "GoodsType", composition.GoodsType);
    SetProductSize(product, composition.placement);
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        // Children of the composition that are not groups get no Parts element.
        const CGuiGroup* cabinet = AsGroup(composition.Child(i));
        if (cabinet == nullptr)
            continue;
        pugi::xml_node parts = AppendXmlElement(product, "Parts");
        SetXmlAttrText(parts, "name", cabinet->placement.ObjectName);
        // A curtain's body is its valance.
        SetXmlAttrText(parts, "GoodsType", cabinet->GoodsType == "柜体" ? std::string("帘头") : cabinet->GoodsType);
        SetProductSize(parts, cabinet->placement);
        // The parts are given the cabinet's own GoodsType, not the one written above;
        // ProductFabricAmount uses the same table for both names, so the fabric does not depend on
        // the renaming.
        for (std::size_t j = 0; j < cabinet->ChildCount(); ++j)
            WriteProductPart(parts, composition, cabinet->GoodsType, *cabinet->Child(j));
    }
}

bool WriteProductFile(const CComposeGroup& composition, std::string_view path)
{
    // The document owns the nodes, so it has to outlive the save; the path is first used there,
    // once the element is complete.
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    WriteProductElement(composition, document->dom);
    return SaveBomDocument(*document, path);
}

}  // namespace lib3d
