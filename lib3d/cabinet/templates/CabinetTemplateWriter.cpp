// Template XML writers of groups and parts, and the whole-cabinet file.
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/NumberText.h"
#include "platform/fs/PathResolve.h"
#include "platform/xml/Document.h"

#include <string>

namespace lib3d {
namespace {

// Writes groups and their parts as the XML the template reader takes. WriteSingleGroupElement adds
// a group under an existing parent, SaveXml makes it the root of its own file, and both go through
// WriteParts, which calls WriteObjectElement for each child. Kind and class attributes depend on
// the object's C++ type together with its stored name, and are left out when the two disagree. The
// two group writers differ in content: SaveXml adds the group's material but leaves out
// `TempleName`, the rotations and `desc`.
void SetDrawingFiles(pugi::xml_node element, const CCabinetPart& part)
{
    SetXmlAttrTextUnlessEmpty(element, "Pm2dFile", part.Pm2dFile);
    SetXmlAttrTextUnlessEmpty(element, "Lm2dFile", part.Lm2dFile);
    SetXmlAttrTextUnlessEmpty(element, "Cm2dFile", part.Cm2dFile);
}

void AppendFormulaVar(pugi::xml_node object, std::string_view name, const std::string& formula, double value)
{
    // PartElement looks for exactly this Name and Value pair. The name has to be one
    // ClassifyPartVar knows, such as "size_y", or reading ignores it.
    pugi::xml_node var = AppendXmlElement(object, "Var");
    SetXmlAttrText(var, "Name", name);
    SetXmlAttrFormula(var, "Value", formula, value);
}

// The shared tail of the bars: the inline outline when it has points, the offset when set.
void SetBarOutline(pugi::xml_node object, const Shape& shape, double offset)
{
    // An empty outline must be left out, since its presence decides how the bar is read: with
    // `shapedata` the reader skips the library, without it the section file is looked up.
    if (!shape.empty())
        SetXmlAttrText(object, "shapedata", GetShapeText(shape));
    // Written as a whole number, 12.4 as 12. The test is on the unrounded value, so 0.4 still
    // writes the attribute, as 0.
    if (offset != 0.0)
        SetXmlAttrInt(object, "Offset", RoundHalfUp(offset));
}

void WriteClassAttributes(pugi::xml_node object, const CCabinetPart& part)
{
    // The cast gives access to the fields, while the class name is what the reader will select by;
    // a branch needs both. A plain "panel" matches none and gets no attributes beyond the common
    // ones.
    const std::string& className = part.placement.ClassName;
    if (const auto* model = dynamic_cast<const CModelPart*>(&part); model && className == "model") {
        // Repeats the turn that WriteObjectElement also writes as `az`. Both come from RotationZ
        // and must stay equal, because on reading the "angle" `Var` wins.
        pugi::xml_node angle = AppendXmlElement(object, "Var");
        SetXmlAttrText(angle, "Name", "angle");
        SetXmlAttrDouble(angle, "Value", part.placement.RotationZ);
        SetXmlAttrText(object, "modelfile", model->modelfile);
        SetXmlAttrText(object, "shape", model->shape);
        SetXmlAttrInt(object, "Flip", model->Flip);
    } else if (const auto* hbar = dynamic_cast<const CHbarPart*>(&part); hbar && className == "hbar") {
        SetXmlAttrText(object, "sect", hbar->sectfile);
        SetXmlAttrInt(object, "shapecount", hbar->shapecount);
        SetXmlAttrDouble(object, "shapewidth", hbar->shapewidth);
        SetXmlAttrInt(object, "countdir", hbar->countdir);
        SetBarOutline(object, hbar->shapedata, hbar->Offset);
    } else if (const auto* vbar = dynamic_cast<const CVbarPart*>(&part); vbar && className == "vbar") {
        SetXmlAttrText(object, "sect", vbar->sectfile);
        SetXmlAttrInt(object, "shapecount", vbar->shapecount);
        SetXmlAttrDouble(object, "shapewidth", vbar->shapewidth);
        SetXmlAttrInt(object, "countdir", vbar->countdir);
        SetXmlAttrInt(object, "side", vbar->side);
        SetBarOutline(object, vbar->shapedata, vbar->Offset);
    } else if (const auto* dbar = dynamic_cast<const CDbarPart*>(&part); dbar && className == "dbar") {
        SetXmlAttrText(object, "sect", dbar->sectfile);
        SetBarOutline(object, dbar->shapedata, dbar->Offset);
    } else if (const auto* loft = dynamic_cast<const CLoftPart*>(&part); loft && className == "loft") {
        // The loft's section goes under `sectfile`, that of the bars and the loft frame under
        // `sect`; the readers look for these different names.
        SetXmlAttrText(object, "sectfile", loft->sectfile);
        SetXmlAttrInt(object, "PosType", loft->PosType);
        SetXmlAttrInt(object, "Side", loft->Side);
        SetXmlAttrInt(object, "PathType", loft->PathType);
        SetXmlAttrInt(object, "CareZhu", loft->CareZhu);
    } else if (const auto* arc = dynamic_cast<const CArcPanelPart*>(&part); arc && className == "arcpanel") {
        SetXmlAttrText(object, "Side", arc->Side);
    } else if (const auto* carc = dynamic_cast<const CCArcPanelPart*>(&part); carc && className == "carcpanel") {
        SetXmlAttrText(object, "Side", carc->Side);
    } else if (const auto* larc = dynamic_cast<const CLArcPanelPart*>(&part); larc && className == "larcpanel") {
        SetXmlAttrText(object, "Side", larc->Side);
        SetXmlAttrDouble(object, "lx", larc->lx);
        SetXmlAttrDouble(object, "ly", larc->ly);
        SetXmlAttrDouble(object, "r1", larc->r1);
        SetXmlAttrDouble(object, "r2", larc->r2);
        SetXmlAttrDouble(object, "r3", larc->r3);
    } else if (const auto* corner = dynamic_cast<const CCornerPanelPart*>(&part);
               corner && className == "cornerpanel") {
        SetXmlAttrText(object, "Side", corner->Side);
        // On loading, ReadNumberOrFormula sorts the text back by its letters: "W-18" goes to
        // `cwidthExp`, "582" to `cwidth`.
        SetXmlAttrFormula(object, "cwidth", corner->cwidthExp, corner->cwidth);
        SetXmlAttrFormula(object, "cdepth", corner->cdepthExp, corner->cdepth);
    } else if (const auto* frame = dynamic_cast<const CLoftFramePart*>(&part); frame && className == "loftframe") {
        SetXmlAttrText(object, "sect", frame->sectfile);
        SetXmlAttrDouble(object, "sw", frame->sw);
        if (!frame->pathdata.empty())
            SetXmlAttrText(object, "pathdata", GetShapeText(frame->pathdata));
        // Written for an open path only. When it is missing, the reader leaves the frame's default
        // alone.
        if (!frame->ClosePath)
            SetXmlAttrInt(object, "ClosePath", 0);
    }
}

void WriteParts(pugi::xml_node singleGroup, const CGuiGroup& group)
{
    // Created even for a group without parts, which then has an empty list. Child order becomes
    // document order, and the reader adds the parts in that order.
    pugi::xml_node list = AppendXmlElement(singleGroup, "ObjectList");
    SetXmlAttrText(list, "Name", "物体列表");
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        WriteObjectElement(list, *group.Child(i));
}

// The attributes of the group's kind (doors, drawers and wine racks); nothing for other kinds.
void WriteKindAttributes(pugi::xml_node element, const CGuiGroup& group)
{
    // The class alone is not enough: a door object whose GoodsType is neither of the two fails the
    // later branches as well and gets no kind attributes.
    if (const auto* door = dynamic_cast<const CSlidingDoor*>(&group);
        door && (group.GoodsType == "移门" || group.GoodsType == "掩门")) {
        SetXmlAttrText(element, "FrameGroup", door->FrameGroup);
        if (group.GoodsType == "掩门") {
            // A "掩门" group that is not a CPivotDoor has no opening direction of its own and is
            // written with 0.
            const auto* hinged = dynamic_cast<const CPivotDoor*>(door);
            SetXmlAttrInt(element, "OpenDir", hinged ? hinged->OpenDir : 0);
        } else {
            SetXmlAttrInt(element, "DoorType", door->frameSet.DoorType);
            SetXmlAttrInt(element, "TrackType", door->frameSet.TrackType);
        }
    } else if (const auto* frame = dynamic_cast<const CFrameBoardGroup*>(&group);
               frame && group.GoodsType == "框式板") {
        SetXmlAttrText(element, "FrameSectX", frame->FrameSectX);
        SetXmlAttrText(element, "FrameSectY", frame->FrameSectY);
    } else if (const auto* rack = dynamic_cast<const CWineRack*>(&group); rack && group.GoodsType == "酒格架") {
        SetXmlAttrInt(element, "CeilType", rack->CeilType);
        SetXmlAttrDouble(element, "CeilSize", rack->CeilSize);
        SetXmlAttrDouble(element, "Thick", rack->Thick);
    } else if (const auto* drawer = dynamic_cast<const CDrawerUnit*>(&group); drawer && group.GoodsType == "抽屉") {
        SetXmlAttrInt(element, "CoverUp", drawer->CoverUp);
        SetXmlAttrInt(element, "CoverDown", drawer->CoverDown);
        SetXmlAttrInt(element, "CoverLeft", drawer->CoverLeft);
        SetXmlAttrInt(element, "CoverRight", drawer->CoverRight);
        // The attribute name is shared with the sliding door's frame set above, so only the
        // GoodsType tells which of the two a `TrackType` belongs to.
        SetXmlAttrInt(element, "TrackType", drawer->Rail.type);
        SetXmlAttrDouble(element, "TrackWidth", drawer->Rail.width);
        SetXmlAttrDouble(element, "TrackLength", drawer->Rail.length);
        SetXmlAttrText(element, "TrackCode1", drawer->Rail.code1);
        SetXmlAttrText(element, "TrackCode2", drawer->Rail.code2);
    }
}

}  // namespace

// Appends the group to `parent` and changes nothing else there, so several calls put several
// groups side by side. The group's own material is not written; each part carries its material in
// its `Object`.
void WriteSingleGroupElement(pugi::xml_node parent, const CGuiGroup& group)
{
    pugi::xml_node element = AppendXmlElement(parent, "SingleGroup");
    SetXmlAttrText(element, "Name", group.placement.ObjectName);
    SetXmlAttrText(element, "GoodsType", group.GoodsType);
    SetXmlAttrText(element, "TempleName", group.TempleName);
    SetXmlAttrInt(element, "MoveType", group.MoveType);
    SetXmlAttrInt(element, "AutoRot", group.AutoRot);
    SetXmlAttrInt(element, "AlignX", group.AlignX);
    SetXmlAttrInt(element, "AlignY", group.AlignY);
    SetXmlAttrInt(element, "AlignZ", group.AlignZ);
    SetXmlAttrTextUnlessEmpty(element, "BaseMat", group.BaseMat);
    SetXmlAttrTextUnlessEmpty(element, "LinkCode", group.LinkCode);
    SetXmlAttrTextUnlessEmpty(element, "pid", group.pid);
    SetDrawingFiles(element, group);
    SetXmlAttrDouble(element, "ax", group.RotationX);
    SetXmlAttrDouble(element, "ay", group.RotationY);
    SetXmlAttrDouble(element, "az", group.placement.RotationZ);
    SetXmlAttrTextUnlessEmpty(element, "desc", group.placement.SpareText);
    WriteKindAttributes(element, group);
    WriteVarList(element, group);
    WriteParts(element, group);
}

void WriteObjectElement(pugi::xml_node parent, const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    pugi::xml_node object = AppendXmlElement(parent, "Object");
    // This name selects the reader on loading. A class not in the reader's table is written here
    // but dropped when the template is read.
    SetXmlAttrText(object, "class", p.ClassName);
    SetXmlAttrText(object, "Name", p.ObjectName);
    SetXmlAttrTextUnlessEmpty(object, "BaseMat", part.BaseMat);
    SetXmlAttrTextUnlessEmpty(object, "LinkCode", part.LinkCode);
    SetXmlAttrTextUnlessEmpty(object, "pid", part.pid);
    SetXmlAttrText(object, "NodeID", PartNodeIDText(part));
    SetDrawingFiles(object, part);
    const std::pair<const char*, int> aligns[] = {{"AlignX", part.AlignX}, {"AlignY", part.AlignY},
                                                  {"AlignZ", part.AlignZ}};
    // Only -1 is written. With AlignX -1 and AlignY 1 the element gets AlignX alone, and AlignY is
    // left to the part's default on reading.
    for (const auto& [name, align] : aligns) {
        if (align == -1)
            SetXmlAttrInt(object, name, -1);
    }
    // The current sizes as plain numbers. The template reader does not take them, nor x, y and z
    // below; it restores only the formulas of the `Var` children, so sizes must be evaluated after
    // loading.
    SetXmlAttrDouble(object, "width", p.SizeX);
    SetXmlAttrDouble(object, "depth", p.SizeY);
    SetXmlAttrDouble(object, "height", p.SizeZ);
    // Written for hidden parts only, as `CutPiece` below is only for a nonzero piece, which keeps
    // ordinary parts short.
    if (part.visible == 0)
        SetXmlAttrInt(object, "visible", 0);
    if (part.cutPiece != 0)
        SetXmlAttrInt(object, "CutPiece", part.cutPiece);
    // On reading, this counts as the part's own `Material` and is laid over the group's, so the
    // saved part keeps its finish even if the group's differs.
    WriteMaterialElementFull(object, part.material);
    SetXmlAttrDouble(object, "x", p.PositionX);
    SetXmlAttrDouble(object, "y", p.PositionY);
    SetXmlAttrDouble(object, "z", p.PositionZ);
    // The six names must be those ClassifyPartVar recognizes, each paired with the matching field:
    // `fx` with the x position, `fsx` with the x size. A swapped pair would load without any
    // message.
    AppendFormulaVar(object, "pos_x", part.fx, p.PositionX);
    AppendFormulaVar(object, "pos_y", part.fy, p.PositionY);
    AppendFormulaVar(object, "pos_z", part.fz, p.PositionZ);
    AppendFormulaVar(object, "size_x", part.fsx, p.SizeX);
    AppendFormulaVar(object, "size_y", part.fsy, p.SizeY);
    AppendFormulaVar(object, "size_z", part.fsz, p.SizeZ);
    WriteClassAttributes(object, part);
    SetXmlAttrDouble(object, "ax", part.RotationX);
    SetXmlAttrDouble(object, "ay", part.RotationY);
    // For models this is the same RotationZ as in the "angle" `Var`; for the other classes it is
    // the only record of the turn.
    SetXmlAttrDouble(object, "az", p.RotationZ);
    SetXmlAttrInt(object, "keepmat", part.keepmat);
}

// False when the path cannot be resolved or the file cannot be saved; no message is shown here, so
// telling the user is left to the caller.
bool SaveXml(const CGuiGroup& group, std::string_view path)
{
    // Resolved before anything is built, so an unusable path costs no work and leaves no file
    // behind.
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    // A created document has no declaration: the file is UTF-8 without one.
    platform::xml::Document document;
    // The group is the document's root element itself, with no wrapper around it, unlike the
    // elements WriteSingleGroupElement puts under a parent.
    pugi::xml_node element = document.dom.append_child("SingleGroup");
    SetXmlAttrText(element, "Name", group.placement.ObjectName);
    SetXmlAttrText(element, "GoodsType", group.GoodsType);
    SetXmlAttrInt(element, "AlignX", group.AlignX);
    SetXmlAttrInt(element, "AlignY", group.AlignY);
    SetXmlAttrInt(element, "AlignZ", group.AlignZ);
    SetXmlAttrInt(element, "MoveType", group.MoveType);
    SetXmlAttrInt(element, "AutoRot", group.AutoRot);
    // BaseMat and LinkCode are written even when empty here, while WriteSingleGroupElement leaves
    // empty ones out.
    SetXmlAttrText(element, "BaseMat", group.BaseMat);
    SetXmlAttrText(element, "LinkCode", group.LinkCode);
    SetXmlAttrTextUnlessEmpty(element, "pid", group.pid);
    SetDrawingFiles(element, group);
    WriteKindAttributes(element, group);
    WriteVarListOfFile(element, group);
    // The image file decides for the whole element: a material without one is left out together
    // with its other fields, and a group read from the file then keeps the material it had before.
    if (!group.material.imagefile.empty())
        WriteMaterialElement(element, group.material);
    WriteParts(element, group);
    // The file is replaced whole or not at all.
    return platform::xml::SaveFile(document, *file).ok();
}

}  // namespace lib3d
