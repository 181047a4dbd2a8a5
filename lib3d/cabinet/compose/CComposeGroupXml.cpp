// The composition's documents: ComposeGroup (whole) and ManyGroup (module). Both are written
// UTF-8 without a declaration, as the cabinet template files are.
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"

#include <string>

namespace lib3d {
namespace {

// The file form carries handles, positions and production fields; the text form leaves them out.
enum class ComposeXmlForm { File, Text };

// "left" before "right" when the template name holds both; "" for other kinds or names.
std::string ComposeSideText(const CComposeGroup& group, ComposeXmlForm form)
{
    // Corner cabinets get a side in both forms, the arc cabinet in the file form alone. An empty
    // result makes the caller leave the Side attribute out.
    const bool sided = group.GoodsType == "转角柜" || (form == ComposeXmlForm::File && group.GoodsType == "圆弧柜");
    if (!sided)
        return {};
    if (group.TempleName.find("左") != std::string::npos)
        return "left";
    if (group.TempleName.find("右") != std::string::npos)
        return "right";
    return {};
}

// Gives "0" for a key that is missing or has an empty value, so StyleType and JinType are written
// with a value in either case.
std::string ComposeRecordValueOrZero(std::string_view key, const std::string& text)
{
    std::string value = GetRecordValue(key, text);
    return value.empty() ? std::string("0") : value;
}

// Height comes from SizeZ and depth from SizeY, so the attribute order differs from the x, y, z
// order of the fields. The positions keep their axis letters.
void SetComposeSizeAndPosition(pugi::xml_node element, const ObjectPlacement& p, bool withPosition)
{
    SetXmlAttrDouble(element, "width", p.SizeX);
    SetXmlAttrDouble(element, "height", p.SizeZ);
    SetXmlAttrDouble(element, "depth", p.SizeY);
    if (!withPosition)
        return;
    SetXmlAttrDouble(element, "xpos", p.PositionX);
    SetXmlAttrDouble(element, "ypos", p.PositionY);
    SetXmlAttrDouble(element, "zpos", p.PositionZ);
}

void WriteComposeRootAttributes(pugi::xml_node root, const CComposeGroup& group, ComposeXmlForm form)
{
    const bool file = form == ComposeXmlForm::File;
    SetXmlAttrText(root, "Name", group.placement.ObjectName);
    SetXmlAttrText(root, "GoodsType", group.GoodsType);
    SetXmlAttrText(root, "TempleName", group.TempleName);
    SetXmlAttrText(root, "Qv2dName", group.Qv2dName);
    // NodeID is written even if its text is empty, unlike pid, LinkCode and DoorType below, which
    // are left out when they hold nothing.
    if (file)
        SetXmlAttrText(root, "NodeID", PartNodeIDText(group));
    SetXmlAttrTextUnlessEmpty(root, "Side", ComposeSideText(group, form));
    SetXmlAttrText(root, "BaseMat", group.BaseMat);
    if (file) {
        SetXmlAttrTextUnlessEmpty(root, "pid", group.pid);
        SetXmlAttrTextUnlessEmpty(root, "LinkCode", group.LinkCode);
        SetXmlAttrTextUnlessEmpty(root, "DoorType", group.DoorType);
    }
    SetXmlAttrInt(root, "GroupType", group.GroupType);
    if (!group.userSpaces.empty()) {
        std::string spaces;
        // Joins the names with commas and puts none before the first: A and B become "A,B". A
        // composition without kept spaces gets no UserSpaces attribute.
        for (const std::string& nick : group.userSpaces)
            spaces += (spaces.empty() ? "" : ",") + nick;
        SetXmlAttrText(root, "UserSpaces", spaces);
    }
    SetXmlAttrText(root, "StyleType", ComposeRecordValueOrZero("StyleType", group.placement.SpareText));
    SetXmlAttrText(root, "JinType", ComposeRecordValueOrZero("JinType", group.placement.SpareText));
    // The root has its position in the file form alone, while the cabinets below it carry theirs
    // in both forms.
    SetComposeSizeAndPosition(root, group.placement, file);
    // Wall panelling and ceilings load back only with their panel, waist line and board files.
    if (const auto* panels = dynamic_cast<const CWallPanelGroup*>(&group)) {
        SetXmlAttrText(root, "DownModel", panels->DownModel);
        SetXmlAttrTextUnlessEmpty(root, "UpModel", panels->UpModel);
        SetXmlAttrTextUnlessEmpty(root, "MidSect", panels->MidSect);
        SetXmlAttrInt(root, "AlignZ", panels->AlignZ);
    } else if (const auto* ceiling = dynamic_cast<const CCeilingGroup*>(&group)) {
        SetXmlAttrText(root, "CeilModel", ceiling->CeilModel);
        SetXmlAttrInt(root, "FillType", ceiling->FillType);
    }
}

// Writes the name and type of each space but not its width: widths are worked out again from the
// variables by UpdateSpaceWidths. The list element is there even when its count is 0.
void WriteComposeSpaceList(pugi::xml_node root, const CComposeGroup& group)
{
    pugi::xml_node list = AppendXmlElement(root, "SpaceList");
    SetXmlAttrText(list, "Name", "开间列表");
    SetXmlAttrInt(list, "count", static_cast<std::int32_t>(group.SpaceList.size()));
    for (const ComposeSpace& space : group.SpaceList) {
        pugi::xml_node element = AppendXmlElement(list, "Space");
        SetXmlAttrText(element, "NickName", space.NickName);
        SetXmlAttrInt(element, "Type", space.Type);
    }
}

// Frame set, opening and the door's panels, for the readers of orders and bills of materials.
void WriteComposeDoorData(pugi::xml_node item, const CGuiGroup& cabinet, ComposeXmlForm form)
{
    const bool sliding = cabinet.GoodsType == "移门";
    const bool hinged = cabinet.GoodsType == "掩门";
    const auto* door = dynamic_cast<const CSlidingDoor*>(&cabinet);
    // The goods type and the class must both fit. A cabinet called a door that is not a
    // CSlidingDoor has no frame set or panel list to write, and a CSlidingDoor with another goods
    // type is left out as well.
    if ((!sliding && !hinged) || door == nullptr)
        return;
    SetXmlAttrText(item, "FrameGroup", door->FrameGroup);
    if (hinged) {
        // Hinged doors reach this point through the CSlidingDoor cast as well. One that is not a
        // CPivotDoor has no opening direction of its own and is written with 0.
        const auto* pivot = dynamic_cast<const CPivotDoor*>(door);
        SetXmlAttrInt(item, "OpenDir", pivot ? pivot->OpenDir : 0);
        // The hinged branch comes first and writes its attributes in both forms; the frame set's
        // door and track types are for sliding doors in the file form.
        SetXmlAttrDouble(item, "angle", cabinet.placement.RotationZ);
    } else if (form == ComposeXmlForm::File) {
        SetXmlAttrInt(item, "DoorType", door->frameSet.DoorType);
        SetXmlAttrInt(item, "TrackType", door->frameSet.TrackType);
    }
    // Created for both kinds of door, so a door without panels still has an empty PanelList.
    pugi::xml_node list = AppendXmlElement(item, "PanelList");
    for (const CCabinetPart* panel : door->PanelParts) {
        pugi::xml_node element = AppendXmlElement(list, "Panel");
        SetXmlAttrText(element, "name", panel->placement.ObjectName);
        SetXmlAttrDouble(element, "width", panel->placement.SizeX);
        SetXmlAttrDouble(element, "height", panel->placement.SizeZ);
        SetXmlAttrText(element, "matfile", panel->material.imagefile);
    }
}

// "bay,index,count,along,back" of a board the order laid; older files have none.
void WriteOrderSlot(pugi::xml_node item, const CGuiGroup& cabinet)
{
    // A cabinet without a slot gets no attribute at all, which a reader can tell apart from a slot
    // of zeros.
    if (!cabinet.orderSlot)
        return;
    namespace text = platform::text;
    const OrderedBoardSlot& slot = *cabinet.orderSlot;
    // The order of the five values is the format. A reader has to split the text by position,
    // since the values carry no names.
    SetXmlAttrText(item, "OrderSlot",
                   text::FormatInt(slot.bay) + "," + text::FormatInt(slot.index) + "," + text::FormatInt(slot.count) +
                       "," + text::FormatGeneral(slot.along) + "," + text::FormatGeneral(slot.back));
}

// type "2": the placement formulas and the whole cabinet nested, as the loader rebuilds it.
void WriteComposeNestedCabinet(pugi::xml_node item, const CGuiGroup& cabinet)
{
    SetXmlAttrText(item, "type", "2");
    SetXmlAttrText(item, "TempleName", cabinet.TempleName);
    WriteVarListWithPlacement(item, cabinet);
    WriteSingleGroupElement(item, cabinet);
}

// Writes one cabinet: shared attributes, material and door data first, then a body whose shape
// depends on the cabinet's GroupType.
void WriteComposeCabinetItem(pugi::xml_node root, const CGuiGroup& cabinet, ComposeXmlForm form)
{
    pugi::xml_node item = AppendXmlElement(root, "SingleGroup");
    SetXmlAttrText(item, "Name", cabinet.placement.ObjectName);
    SetXmlAttrText(item, "GoodsType", cabinet.GoodsType);
    SetXmlAttrTextUnlessEmpty(item, "desc", cabinet.placement.SpareText);
    if (form == ComposeXmlForm::File)
        SetXmlAttrText(item, "NodeID", PartNodeIDText(cabinet));
    // The position goes out in both forms here, since the text form drops the position of the root
    // but not those of its cabinets.
    SetComposeSizeAndPosition(item, cabinet.placement, true);
    WriteMaterialElement(item, cabinet.material);
    WriteComposeDoorData(item, cabinet, form);
    // CutPiece is written when it is not 0, so a missing attribute stands for 0.
    if (cabinet.cutPiece != 0)
        SetXmlAttrInt(item, "CutPiece", cabinet.cutPiece);
    // Type 0 lists the cabinet's children one by one. Types 1 and 2 both nest the whole cabinet
    // and are both written as type "2", so the attribute does not tell them apart. A cabinet with
    // another GroupType gets neither a type attribute nor a body.
    if (cabinet.GroupType == 0) {
        SetXmlAttrText(item, "type", "0");
        pugi::xml_node list = AppendXmlElement(item, "ObjectList");
        SetXmlAttrText(list, "Name", "物体列表");
        for (std::size_t i = 0; i < cabinet.ChildCount(); ++i)
            WriteObjectElement(list, *cabinet.Child(i));
    } else if (cabinet.GroupType == 1 || cabinet.GroupType == 2) {
        WriteComposeNestedCabinet(item, cabinet);
        WriteOrderSlot(item, cabinet);
    }
}

// Builds the tree shared by the file, the text and an embedding parent document. The variables and
// spaces come before the cabinets, and a child that is not a group is skipped.
void AppendComposeElement(pugi::xml_node parent, const CComposeGroup& group, ComposeXmlForm form)
{
    pugi::xml_node root = parent.append_child("ComposeGroup");
    WriteComposeRootAttributes(root, group, form);
    WriteVarList(root, group);
    WriteComposeSpaceList(root, group);
    // A composition with no image file of its own gets no material element, whereas each cabinet
    // has one written regardless.
    if (!group.material.imagefile.empty())
        WriteMaterialElement(root, group.material);
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        if (const CGuiGroup* cabinet = AsGroup(group.Child(i)))
            WriteComposeCabinetItem(root, *cabinet, form);
    }
}

// Carcasses and doors are kept out of a module. Other cabinets belong to it by their centre, not
// by their edges: one at x 900 with a width of 400 has its centre at 1100, so it falls into the
// range 1000 to 2000 although it starts before it. A centre exactly on a limit is outside.
bool IsComposeModuleCabinet(const CGuiGroup& cabinet, double left, double right)
{
    if (cabinet.GoodsType == "柜体" || cabinet.GoodsType == "移门" || cabinet.GoodsType == "掩门")
        return false;
    const double centre = cabinet.placement.PositionX + cabinet.placement.SizeX / 2.0;
    return left < centre && centre < right;
}

}  // namespace

bool CComposeGroup::SaveXml(std::string_view path) const
{
    // The path is resolved before the tree is built, so a path that cannot be used returns false
    // and writes nothing.
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    platform::xml::Document document;
    AppendComposeElement(document.dom, *this, ComposeXmlForm::File);
    // The file is replaced whole or not at all.
    return platform::xml::SaveFile(document, *file).ok();
}

// Appends the file form to a document that the caller owns and saves, with the same content that
// SaveXml puts into a file of its own.
void CComposeGroup::WriteXmlElement(pugi::xml_node parent) const
{
    AppendComposeElement(parent, *this, ComposeXmlForm::File);
}

std::string CComposeGroup::GetXmlText() const
{
    platform::xml::Document document;
    AppendComposeElement(document.dom, *this, ComposeXmlForm::Text);
    return GetDocumentXmlText(document);
}

// Saves the cabinets between `left` and `right` as a ManyGroup with the composition's variables.
// Returns false when the path does not resolve or the save fails; a range that holds no cabinet
// still gives a document.
bool CComposeGroup::SaveModuleXml(std::string_view path, double left, double right) const
{
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    platform::xml::Document document;
    pugi::xml_node root = document.dom.append_child("ManyGroup");
    SetXmlAttrText(root, "Name", placement.ObjectName);
    SetXmlAttrText(root, "GoodsType", "模组");
    // Needed because the cabinets below keep their positions in the composition: with Left at
    // 1000, a cabinet stored at 1200 stands 200 into the module.
    SetXmlAttrDouble(root, "Left", left);
    WriteVarList(root, *this);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        const CGuiGroup* cabinet = AsGroup(Child(i));
        if (cabinet == nullptr || !IsComposeModuleCabinet(*cabinet, left, right))
            continue;
        pugi::xml_node item = AppendXmlElement(root, "SingleGroup");
        SetXmlAttrText(item, "Name", cabinet->placement.ObjectName);
        SetXmlAttrText(item, "GoodsType", cabinet->GoodsType);
        // Positions stay in the composition's frame; the reader hands Left back for the shift.
        SetComposeSizeAndPosition(item, cabinet->placement, true);
        WriteMaterialElement(item, cabinet->material);
        // Nested whatever the cabinet's GroupType, so each item in a module has the same shape.
        WriteComposeNestedCabinet(item, *cabinet);
    }
    return platform::xml::SaveFile(document, *file).ok();
}

}  // namespace lib3d
