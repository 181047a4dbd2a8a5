// The production record of a part: kind, material, finished size and price for every part;
// banding, cut size, CNC codes, connectors and drill data for boards.
#include "lib3d/cabinet/production/PartBomRecord.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/DrillingXml.h"
#include "lib3d/cabinet/production/PartDrilling.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

constexpr int kBomNoEdge = 0;
constexpr int kBomThinEdge = 1;
constexpr int kBomThickEdge = 2;

// Where a part's kind takes a link code from.
enum class BomCodeSource { None, Section, Model };

struct BomPartKind {
    std::string_view objType;
    BomCodeSource codeSource = BomCodeSource::None;
};

// The section file of a bar, trim line or frame; null for other parts.
const std::string* BomSectionFile(const CCabinetPart& part)
{
    if (const std::string* file = BarSectionFile(part))
        return file;
    if (const auto* loft = dynamic_cast<const CLoftPart*>(&part))
        return &loft->sectfile;
    if (const auto* frame = dynamic_cast<const CLoftFramePart*>(&part))
        return &frame->sectfile;
    return nullptr;
}

// A bar with a section file is a profile; one drawn from its inline outline is cut as a board.
bool BomBarHasSection(const CCabinetPart& part)
{
    const std::string* file = BarSectionFile(part);
    return file != nullptr && !file->empty();
}

bool IsBomBar(std::string_view cls)
{
    return cls == "vbar" || cls == "dbar" || cls == "hbar";
}

bool IsBomBoard(const CCabinetPart& part)
{
    const std::string& cls = part.placement.ClassName;
    if (cls == "panel" || cls == "arcpanel" || cls == "carcpanel" || cls == "larcpanel" || cls == "cornerpanel")
        return true;
    return IsBomBar(cls) && !BomBarHasSection(part);
}

BomPartKind ClassifyBomPart(const CCabinetPart& part, std::string_view goodsType)
{
    const std::string& cls = part.placement.ClassName;
    const std::string& name = part.placement.ObjectName;
    if (cls == "panel")
        return {"矩形板"};
    if (Contains(cls, "arc"))
        return {"圆弧板"};
    if (Contains(cls, "panel"))
        return {"异形板"};
    if (cls == "hbar" && goodsType == "衣通")
        return {"功能五金"};
    if (IsBomBar(cls))
        return BomBarHasSection(part) ? BomPartKind{"型材", BomCodeSource::Section} : BomPartKind{"异形板"};
    if (cls == "loft" || cls == "loftframe")
        return {"线条", BomCodeSource::Section};
    if (cls == "model") {
        if (Contains(name, "板"))
            return {"异形板", BomCodeSource::Model};
        if (ContainsAny(name, {"拉手", "拉篮", "导轨", "镜"}))
            return {"功能五金", BomCodeSource::Model};
        return {"其他", BomCodeSource::Model};
    }
    return {"其他"};
}

// The link code stored beside the file replaces the part's own when it differs.
void TakeBomLinkCode(pugi::xml_node object, CCabinetPart& part, std::string_view path)
{
    if (path.empty())
        return;
    std::string code = ReadLinkCodeFile(path);
    if (code.empty() || code == part.LinkCode)
        return;
    part.LinkCode = std::move(code);
    SetXmlAttrText(object, "LinkCode", part.LinkCode);
}

// Sect, the link codes of sections and models, a handle's file name as its Name; answers ObjType.
std::string_view WriteBomIdentity(pugi::xml_node object, CCabinetPart& part, const CGuiGroup* group)
{
    const BomPartKind kind = ClassifyBomPart(part, group ? std::string_view(group->GoodsType) : std::string_view());
    if (kind.codeSource == BomCodeSource::Section) {
        const std::string* file = BomSectionFile(part);
        const std::string section = file ? *file : std::string();
        SetXmlAttrText(object, "Sect", GetFileBaseName(section));
        if (group != nullptr)
            TakeBomLinkCode(object, part, group->GetSectionPath(section));
    } else if (kind.codeSource == BomCodeSource::Model) {
        if (const auto* model = dynamic_cast<const CModelPart*>(&part)) {
            // A name read from a template never leads to a code file outside its folder.
            if (!StepsOutOfFolder(model->modelfile))
                TakeBomLinkCode(object, part, model->modelfile);
            if (Contains(part.placement.ObjectName, "拉手"))
                SetXmlAttrText(object, "Name", GetFileBaseName(model->modelfile));
        }
    }
    return kind.objType;
}

// The first of the part, its group and the composition that names a base material.
CCabinetPart* FindBomBaseMatOwner(CCabinetPart& part)
{
    CGuiGroup* group = part.parent;
    CGuiGroup* composition = group ? group->parent : nullptr;
    for (CCabinetPart* owner : {&part, static_cast<CCabinetPart*>(group), static_cast<CCabinetPart*>(composition)}) {
        if (owner != nullptr && !owner->BaseMat.empty())
            return owner;
    }
    return nullptr;
}

void WriteBomMaterial(pugi::xml_node object, CCabinetPart& part)
{
    pugi::xml_node material = AppendXmlElement(object, "Material");
    SetXmlAttrText(material, "ColorName", part.material.name);
    SetXmlAttrText(material, "PartsNumber", GetFileBaseName(part.material.imagefile));
    CCabinetPart* owner = FindBomBaseMatOwner(part);
    if (owner == nullptr)
        return;
    if (owner->BaseName.empty())
        owner->BaseName =
            LookupBaseMatName(platform::fs::GetProgramFolder() + "\\定制产品\\基材种类.xml", owner->BaseMat);
    SetXmlAttrText(material, "BaseName", owner->BaseName);
    SetXmlAttrText(material, "BaseMat", owner->BaseMat);
}

// Width and length in grain order as the part is made, and its thickness.
struct BomFinishedSize {
    double w = 0.0;
    double l = 0.0;
    double t = 0.0;
};

// A groove runs past the board's edge into its neighbour by its extra width less the edge
// distance.
void AddBomGrooveAllowance(const CCabinetPart& part, BomFinishedSize& size)
{
    for (const std::shared_ptr<CLink>& link : part.Links) {
        const auto* groove = dynamic_cast<const CGrooveLink*>(link.get());
        if (groove == nullptr || groove->Name != kGrooveName)
            continue;
        const double grow = groove->Delta - groove->MinDis;
        if (groove->Face == 2 || groove->Face == 3)
            size.l += grow;
        else if (groove->Face == 4 || groove->Face == 5)
            size.w += grow;
    }
}

// A door panel reaches into the grooves of the frame bars it meets; a sliding door's bars and
// panels give up the height of the pulleys.
void AddBomDoorAllowance(const CCabinetPart& part, const CGuiGroup& group, BomFinishedSize& size)
{
    const bool sliding = group.GoodsType == "移门";
    if (!sliding && group.GoodsType != "掩门")
        return;
    double vw = 0.0;
    double th = 0.0;
    (void)group.GetVarValue("VW", vw);
    (void)group.GetVarValue("TH", th);
    // A door group that is no door object has no frame set: nothing to add.
    static const DoorFrameSet kNoFrameSet;
    const auto* door = dynamic_cast<const CSlidingDoor*>(&group);
    const DoorFrameSet& frame = door ? door->frameSet : kNoFrameSet;
    const std::string& cls = part.placement.ClassName;
    if (sliding && cls == "vbar")
        size.l -= frame.UpperPulley.LunHeight + frame.LowerPulley.LunHeight;
    if (cls != "panel" || part.GetThinAxis() != 1)
        return;
    const ObjectPlacement& p = part.placement;
    const double doorWidth = group.placement.SizeX;
    const double doorHeight = group.placement.SizeZ;
    if (p.PositionX <= vw)
        size.w += frame.VbarS.cdepth;
    if (p.PositionX + p.SizeX >= doorWidth - vw)
        size.w += frame.VbarS.cdepth;
    if (p.PositionZ <= th) {
        size.l += frame.HbarB.cdepth;
        if (sliding)
            size.l -= frame.LowerPulley.LunHeight;
    }
    if (p.PositionZ + p.SizeZ >= doorHeight) {
        size.l += frame.HbarT.cdepth;
        if (sliding)
            size.l -= frame.UpperPulley.LunHeight;
    }
}

void AppendBomVar(pugi::xml_node object, std::string_view name, std::string_view nick, int value)
{
    pugi::xml_node var = AppendXmlElement(object, "Var");
    SetXmlAttrText(var, "Name", name);
    SetXmlAttrText(var, "NickName", nick);
    SetXmlAttrInt(var, "Value", value);
}

void AppendBomVar(pugi::xml_node object, std::string_view name, std::string_view nick, std::string_view value)
{
    pugi::xml_node var = AppendXmlElement(object, "Var");
    SetXmlAttrText(var, "Name", name);
    SetXmlAttrText(var, "NickName", nick);
    SetXmlAttrText(var, "Value", value);
}

// The banding of edges 1 to 4 after the settings' door, drawer and same-edge rules.
std::vector<int> BomEdgeBanding(const CCabinetPart& part, std::string_view goodsType, double thickness)
{
    std::vector<int> edges;
    (void)part.GetEdgeBanding(edges);
    // A board without a thin axis answers no edges and a short special edge too few; the
    // edges it does not name are unbanded, so that the cut size never reads past the list.
    if (edges.size() < 4)
        edges.resize(4, kBomNoEdge);
    const ProductionSettings& settings = Production();
    if (settings.CareDoor == 1 && (goodsType == "移门" || goodsType == "掩门"))
        std::ranges::fill(edges, kBomThickEdge);
    if (settings.CareDrawer == 1 && goodsType == "抽屉")
        std::ranges::fill(edges, thickness > 9.0 ? kBomThinEdge : kBomNoEdge);
    if (settings.SameEdge == 1 && std::accumulate(edges.begin(), edges.end(), 0) >= 1)
        std::ranges::replace(edges, kBomNoEdge, kBomThinEdge);
    return edges;
}

std::string BomEdgeCodeText(const std::vector<int>& edges)
{
    const ProductionSettings& settings = Production();
    std::string text;
    for (const int edge : edges) {
        if (edge == kBomNoEdge)
            text += settings.NoEdgeCode;
        else if (edge == kBomThinEdge)
            text += settings.ThinEdgeCode;
        else if (edge == kBomThickEdge)
            text += settings.ThickEdgeCode;
    }
    return text;
}

double BomEdgeThickness(int edge)
{
    const ProductionSettings& settings = Production();
    if (edge == kBomThinEdge)
        return settings.ThinEdgeThickness;
    if (edge == kBomThickEdge)
        return settings.ThickEdgeThickness;
    return 0.0;
}

// Edges 1 and 3 run along the length and take from the width, edges 2 and 4 from the length.
void WriteBomBanding(pugi::xml_node object, const CCabinetPart& part, std::string_view goodsType,
                     const BomFinishedSize& size)
{
    const std::vector<int> edges = BomEdgeBanding(part, goodsType, size.t);
    const double cutLength = RoundHalfUp(size.l) - BomEdgeThickness(edges[1]) - BomEdgeThickness(edges[3]);
    const double cutWidth = RoundHalfUp(size.w) - BomEdgeThickness(edges[0]) - BomEdgeThickness(edges[2]);
    AppendBomVar(object, "封边设置", "EdgeSet", BomEdgeCodeText(edges));
    AppendBomVar(object, "开料长度", "kLength", NumberToText(cutLength));
    AppendBomVar(object, "开料宽度", "kWidth", NumberToText(cutWidth));
}

// The codes under which the machine knows the drilled faces: composition id, face, part id.
void WriteBomCncCode(pugi::xml_node object, const CCabinetPart& part, const CGuiGroup* composition)
{
    pugi::xml_node cnc = AppendXmlElement(object, "CncCode");
    SetXmlAttrText(cnc, "Name", "CNC编码");
    if (part.Holes.empty())
        return;
    const std::string g = composition ? composition->placement.Id : std::string();
    const std::string& p = part.placement.Id;
    int side = 1;
    const bool both = GetHoleSide(part, side) == 2;
    if (both || side == 1)
        SetXmlAttrText(cnc, "Code1", g + "-1" + p + "4");
    if (both || side == 2)
        SetXmlAttrText(cnc, "Code2", g + "-2" + p + "1");
}

void WriteBomLinks(pugi::xml_node object, const CCabinetPart& part)
{
    pugi::xml_node links = AppendXmlElement(object, "LinkParts");
    SetXmlAttrText(links, "Name", "连接件");
    for (const std::shared_ptr<CLink>& link : part.Links)
        WriteLinkElement(links, *link);
    if (const int glued = CountGlueHoles(part); glued >= 1) {
        pugi::xml_node pair = AppendXmlElement(links, "Link");
        SetXmlAttrText(pair, "Name", "双头连接");
        SetXmlAttrInt(pair, "Count", glued);
    }
}

// How far a groove lies in from the edge and what it leaves at its ends, for the operator.
std::string BomGrooveMemo(const HoleRecord& groove, int thinAxis, double boardLength)
{
    std::string memo = "内进" + FormatFixed(groove.Y - groove.Diameter / 2 - groove.KindOffset, 2) + "K";
    if (RoundHalfUp(groove.Length) == RoundHalfUp(boardLength))
        return memo + " 通槽";
    if (thinAxis == 2)
        memo += " 上留" + FormatFixed(boardLength - groove.XE, 2) + " 下留" + NumberToText(groove.XA);
    else if (thinAxis == 3)
        memo += " 右留" + FormatFixed(boardLength - groove.XE, 2) + " 左留" + NumberToText(groove.XA);
    return memo;
}

void WriteBomDrillData(pugi::xml_node object, const CCabinetPart& part)
{
    pugi::xml_node drills = AppendXmlElement(object, "DrillData");
    SetXmlAttrText(drills, "Name", "孔位数据");
    const double boardLength = part.GetBoardSize()[1];
    const int thinAxis = part.GetThinAxis();
    for (const std::unique_ptr<HoleRecord>& hole : part.Holes) {
        WriteDrillElement(drills, *hole);
        // Only the last groove's memo stays: one Memo per record.
        if (hole->IsGroove())
            SetXmlAttrText(object, "Memo", BomGrooveMemo(*hole, thinAxis, boardLength));
    }
}

// A piece of a template board cut at a wardrobe's dividers says so, with how many pieces there are,
// after a groove's memo.
void WriteBomCutMemo(pugi::xml_node object, const CCabinetPart& part)
{
    const CGuiGroup* group = part.parent;
    if (part.cutPiece < 1 || !group)
        return;
    int pieces = 0;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const CCabinetPart& other = *group->Child(i);
        if (other.cutPiece >= 1 && other.placement.ObjectName == part.placement.ObjectName && other.fx == part.fx &&
            other.fz == part.fz && other.fsx == part.fsx)
            ++pieces;
    }
    if (pieces < 2)
        return;
    const std::string memo = "在中竖板处截为" + NumberToText(pieces) + "块";
    const std::string groove = object.attribute("Memo").value();
    SetXmlAttrText(object, "Memo", groove.empty() ? memo : groove + " " + memo);
}

BomFinishedSize BomFinishedSizeOf(const CCabinetPart& part)
{
    const std::array<double, 3> grain = part.GetGrainSize();
    BomFinishedSize size{grain[0], grain[1], grain[2]};
    AddBomGrooveAllowance(part, size);
    if (part.parent != nullptr)
        AddBomDoorAllowance(part, *part.parent, size);
    return size;
}

// The boards of bodies and of loose boards are sold by the square metre.
bool BomPricedByArea(const CGuiGroup* group)
{
    return group != nullptr && (group->GoodsType == "柜体" || group->IsSingleBoardGroup());
}

std::string BomAreaText(const BomFinishedSize& size)
{
    return FormatFixed(size.w * size.l * 0.000001, 2);
}

bool ListedInBom(const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    return part.visible != 0 && p.SizeX >= 1.0 && p.SizeY >= 1.0 && p.SizeZ >= 1.0;
}

}  // namespace

void WritePartBomRecord(pugi::xml_node parent, CCabinetPart& part)
{
    if (!ListedInBom(part))
        return;
    const ObjectPlacement& p = part.placement;
    CGuiGroup* group = part.parent;
    const CGuiGroup* composition = group ? group->parent : nullptr;
    const std::string_view goodsType = group ? std::string_view(group->GoodsType) : std::string_view();

    pugi::xml_node object = AppendXmlElement(parent, "Object");
    SetXmlAttrText(object, "class", p.ClassName);
    SetXmlAttrText(object, "Name", p.ObjectName);
    SetXmlAttrText(object, "NodeID", PartNodeIDText(part));
    if (!part.LinkCode.empty())
        SetXmlAttrText(object, "LinkCode", part.LinkCode);
    SetXmlAttrText(object, "ObjType", WriteBomIdentity(object, part, group));
    WriteBomMaterial(object, part);

    const BomFinishedSize size = BomFinishedSizeOf(part);
    AppendBomVar(object, "成品长度", "Length", RoundHalfUp(size.l));
    AppendBomVar(object, "成品宽度", "Width", RoundHalfUp(size.w));
    AppendBomVar(object, "成品厚度", "Thickness", RoundHalfUp(size.t));

    if (BomPricedByArea(group)) {
        SetXmlAttrInt(object, "Price", kBomUnitPrice);
        SetXmlAttrText(object, "CountMode", "按面积计算");
        SetXmlAttrText(object, "Unit", "平米");
        SetXmlAttrText(object, "Count", BomAreaText(size));
    }
    if (!IsBomBoard(part))
        return;
    WriteBomBanding(object, part, goodsType, size);
    WriteBomCncCode(object, part, composition);
    WriteBomLinks(object, part);
    WriteBomDrillData(object, part);
    WriteBomCutMemo(object, part);
}

}  // namespace lib3d

namespace lib3d {

double BomPricedArea(const CCabinetPart& part)
{
    if (!ListedInBom(part) || !BomPricedByArea(part.parent))
        return 0.0;
    return platform::text::ParseDouble(BomAreaText(BomFinishedSizeOf(part)));
}

}  // namespace lib3d
