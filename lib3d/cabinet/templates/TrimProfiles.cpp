// Profile files into trim parts and trim groups.
#include "lib3d/cabinet/templates/TrimProfiles.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace lib3d {
namespace {

constexpr std::string_view kProfileCaption = "提示";
// A shelf edge's length comes from the shelf it is put on; until then it is one shelf wide.
constexpr double kShelfEdgeStartWidth = 600.0;

// The loaded profile and its `qvshapes`; none after telling the user why.
struct Profile {
    std::unique_ptr<platform::xml::Document> document;
    pugi::xml_node shapes;
};

std::optional<Profile> OpenProfile(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded;
    if (file)
        loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok()) {
        platform::ui::MessageBox("文件加载失败:" + platform::fs::DisplayPath(path), kProfileCaption);
        return std::nullopt;
    }
    if (!loaded.document->Root())
        return std::nullopt;
    const pugi::xml_node shapes = platform::xml::SelectFirst(loaded.document->dom, "//qvshapes").node;
    if (!shapes) {
        platform::ui::MessageBox("没找到qvshapes", kProfileCaption);
        return std::nullopt;
    }
    return Profile{std::move(loaded.document), shapes};
}

std::string Rounded(double size)
{
    return IntToText(RoundHalfUp(size));
}

void SetFormulas(CCabinetPart& part, std::string fx, std::string fy, std::string fz, std::string fsx,
                 std::string fsy, std::string fsz)
{
    part.fx = std::move(fx);
    part.fy = std::move(fy);
    part.fz = std::move(fz);
    part.fsx = std::move(fsx);
    part.fsy = std::move(fsy);
    part.fsz = std::move(fsz);
}

std::unique_ptr<CCabinetPart> MakeSweep(pugi::xml_node shapes, int posType, double width, double height)
{
    auto loft = std::make_unique<CLoftPart>();
    ObjectPlacement& p = loft->placement;
    p.SizeX = width;
    p.SizeY = width;
    p.SizeZ = height;
    ReadXmlInt(shapes, "PosType", loft->PosType);
    SetFormulas(*loft, "0", "0", "0", Rounded(p.SizeX), Rounded(p.SizeY), Rounded(p.SizeZ));
    p.ObjectName = posType == 0 ? "顶角线" : "贴脚线";
    return loft;
}

std::unique_ptr<CCabinetPart> MakeWrap(pugi::xml_node shapes, double width, double height)
{
    auto bar = std::make_unique<CVbarPart>();
    ObjectPlacement& p = bar->placement;
    p.SizeX = width;
    p.SizeY = height;
    p.SizeZ = 2100.0;
    ReadXmlInt(shapes, "side", bar->side);
    std::int32_t cy = 0;
    ReadXmlInt(shapes, "cy", cy);
    SetFormulas(*bar, "0", cy != 0 ? "-" + IntToText(cy) : "0", "0", Rounded(p.SizeX), Rounded(p.SizeY), "H");
    p.ObjectName = bar->side == 0 ? "左包线" : "右包线";
    return bar;
}

std::unique_ptr<CCabinetPart> MakeShelfEdge(double width, double height)
{
    auto bar = std::make_unique<CHbarPart>();
    ObjectPlacement& p = bar->placement;
    p.SizeX = kShelfEdgeStartWidth;
    p.SizeY = width;
    p.SizeZ = height;
    SetFormulas(*bar, "0", "0", "0", "W", Rounded(p.SizeY), "H");
    p.ObjectName = "层板收边线";
    return bar;
}

void SetSectionFile(CCabinetPart& part, std::string_view path)
{
    if (auto* loft = dynamic_cast<CLoftPart*>(&part))
        loft->sectfile = std::string(path);
    else if (auto* vbar = dynamic_cast<CVbarPart*>(&part))
        vbar->sectfile = std::string(path);
    else if (auto* hbar = dynamic_cast<CHbarPart*>(&part))
        hbar->sectfile = std::string(path);
}

void CopySize(const CCabinetPart& from, CCabinetPart& to)
{
    to.placement.SizeX = from.placement.SizeX;
    to.placement.SizeY = from.placement.SizeY;
    to.placement.SizeZ = from.placement.SizeZ;
}

void ShapeSweepGroup(CLoftPart& loft, CGuiGroup& group, std::string_view path, int pathType)
{
    group.GoodsType = "角线";
    loft.PathType = pathType;
    const ObjectPlacement& p = loft.placement;
    const std::string height = NumberToText(p.SizeZ);
    switch (loft.PosType) {
    case 1:
        group.fz = "0";
        group.fsz = height;
        group.placement.ObjectName = "贴脚线";
        break;
    case 0:
        group.fz = "H";
        group.fsz = height;
        group.placement.ObjectName = Contains(path, "扣线") ? "扣线" : "顶角线";
        break;
    case -1:
        group.fz = "H-" + height;
        group.fsz = height;
        group.placement.ObjectName = "收边线";
        break;
    default:
        break;
    }
    group.placement.SizeX = p.SizeX;
    group.placement.SizeY = p.SizeX;
    group.placement.SizeZ = p.SizeZ;
    group.material.rotate = 90.0;
}

}  // namespace

std::string ReadProfileProductId(std::string_view path)
{
    const std::optional<Profile> profile = OpenProfile(path);
    return profile ? XmlText(profile->shapes, "pid") : std::string();
}

std::unique_ptr<CCabinetPart> LoadTrimProfile(std::string_view path, std::string_view posTypeText)
{
    const std::optional<Profile> profile = OpenProfile(path);
    if (!profile)
        return nullptr;
    const pugi::xml_node shapes = profile->shapes;
    std::int32_t posType = 0;
    if (!posTypeText.empty()) {
        posType = platform::text::ParseInt(posTypeText);
    } else if (!shapes.attribute("PosType")) {
        platform::ui::MessageBox("没找到PosType", kProfileCaption);
        return nullptr;
    } else {
        ReadXmlInt(shapes, "PosType", posType);
    }
    const double width = XmlReal(shapes, "width");
    const double height = XmlReal(shapes, "height");
    std::unique_ptr<CCabinetPart> part;
    if (posType >= -1 && posType <= 1)
        part = MakeSweep(shapes, posType, width, height);
    else if (posType == 2)
        part = MakeWrap(shapes, width, height);
    else if (posType == 3)
        part = MakeShelfEdge(width, height);
    else
        return nullptr;
    SetSectionFile(*part, path);
    part->pid = XmlText(shapes, "pid");
    return part;
}

std::unique_ptr<CGuiGroup> CreateTrimGroup(std::string_view path, int pathType, std::string_view posTypeText)
{
    std::unique_ptr<CCabinetPart> part = LoadTrimProfile(path, posTypeText);
    if (!part)
        return nullptr;
    auto group = std::make_unique<CGuiGroup>();
    group->placement.ObjectName = GetFileBaseName(path);
    const ObjectPlacement& p = part->placement;
    group->AddVar("W", "宽度", "", p.SizeX);
    group->AddVar("H", "高度", "", p.SizeZ);
    group->AddVar("D", "深度", "", p.SizeY);
    if (auto* loft = dynamic_cast<CLoftPart*>(part.get())) {
        ShapeSweepGroup(*loft, *group, path, pathType);
    } else if (auto* wrap = dynamic_cast<CVbarPart*>(part.get())) {
        group->GoodsType = "柱包边";
        group->placement.ObjectName = wrap->side == 1 ? "右包边" : "左包边";
        group->fy = "D";
        group->fz = "0";
        group->fsz = "H";
        group->SetVarExp("H", "H");
        CopySize(*part, *group);
        part->fsx = "W";
    } else {
        group->GoodsType = "板包边";
        group->placement.ObjectName = "层板收边线";
        group->fy = "D";
        group->fsx = "W";
        group->SetVarExp("W", "W");
        CopySize(*part, *group);
    }
    group->GroupType = 2;
    group->pid = part->pid;
    group->AddChild(std::move(part));
    group->LinkCode = ReadLinkCodeFile(path);
    return group;
}

}  // namespace lib3d
