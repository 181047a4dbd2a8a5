// The product and material list report: catalogue products apart from older objects that only
// carry catalogue materials.
#include "lib3d/commands/reports/ProductListReport.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/compose/WardrobeFronts.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/session/ScenePictures.h"
#include "lib3d/session/SceneSession.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <memory>
#include <optional>
#include <set>

namespace lib3d {
namespace {

// A "," goes before an entry only when the list already holds something.
void AppendEntry(std::string& list, const std::string& entry)
{
    if (!list.empty())
        list += ',';
    list += entry;
}

// The report's separators may not appear inside a value.
bool IsReportSeparator(char c)
{
    return c == ',' || c == '&' || c == '!' || c == '$' || c == '=';
}

// A file of the template a composition was made from, below the program folder
// ("定制产品\整体衣柜\两门衣柜" + extension); "" when its names cannot name one. A saved design's
// composition keeps the template's name, not its file.
std::string TemplateFile(const CComposeGroup& composition, std::string_view extension)
{
    const std::string name = composition.TempleName + std::string(extension);
    if (!platform::fs::IsPlainName(composition.GoodsType) || !platform::fs::IsPlainName(name))
        return {};
    const std::string file = "定制产品\\" + composition.GoodsType + "\\" + name;
    return std::ranges::any_of(file, IsReportSeparator) ? std::string() : file;
}

std::string ExistingPicture(const std::string& picture)
{
    return !picture.empty() && platform::fs::Exists(platform::fs::ProgramPath("\\" + picture)) ? picture : std::string();
}

// The template a composition was made from, read again; null without a readable one.
std::unique_ptr<CComposeGroup> LoadTemplate(const CComposeGroup& composition)
{
    const std::string file = TemplateFile(composition, ".xml");
    if (file.empty() || !platform::fs::Exists(platform::fs::ProgramPath("\\" + file)))
        return nullptr;
    auto made = std::make_unique<CComposeGroup>();
    return made->LoadXml(platform::fs::ProgramPath("\\" + file)) ? std::move(made) : nullptr;
}

// A board's finish: its picture, by file name (a saved design shows a copy of it from its side
// folder) lower-cased, "" for none, and the colour it is painted in.
struct BoardFinish {
    std::string picture;
    irr::u32 colour = 0;

    friend auto operator<=>(const BoardFinish&, const BoardFinish&) = default;
};

BoardFinish FinishOf(std::string_view picture, irr::video::SColor colour)
{
    return {LowerAscii(GetFileNamePart(picture)), colour.color & 0x00FFFFFFu};
}

// Hardware models show pictures and colours of their own.
bool IsHardware(const CCabinetPart& part)
{
    return part.placement.ClassName == "model";
}

// The finishes the boards of a built composition show, slot by slot.
std::set<BoardFinish> ShownFinishes(const CComposeGroup& composition)
{
    std::vector<CCabinetPart*> parts;
    composition.CollectParts(parts, "");
    std::set<BoardFinish> finishes;
    for (const CCabinetPart* part : parts) {
        if (!part->sceneNode || IsHardware(*part))
            continue;
        for (const quvavr::SMaterial& slot : quvavr::NodeMaterials(static_cast<const irr::scene::ISceneNode*>(part->sceneNode)))
            finishes.insert(FinishOf(slot.Texture1 ? slot.Texture1->getName().getPath().c_str() : "", slot.DiffuseColor));
    }
    return finishes;
}

// The finishes a template lays on its boards: their pictures in the colour of a new material (a
// template names no colour that a board is painted in). One the library cannot read counts as a
// template that lays no picture.
std::set<BoardFinish> LaidFinishes(const CComposeGroup* made)
{
    const irr::video::SColor unpainted = quvavr::SMaterial{}.DiffuseColor;
    std::set<BoardFinish> finishes{FinishOf("", unpainted)};
    if (!made)
        return finishes;
    std::vector<CCabinetPart*> parts;
    made->CollectParts(parts, "");
    for (const CCabinetPart* part : parts) {
        if (!IsHardware(*part))
            finishes.insert(FinishOf(part->material.imagefile, unpainted));
    }
    return finishes;
}

// The library's picture of what is built, as the report's pictures of offline products are named:
// the template's picture while the doors are those the template lays, else the picture of a front
// of the doors' kind and count ("定制产品\整体衣柜\门样\掩门3.jpg"). Those pictures show the
// template's finish: a wardrobe whose boards show another gets "", as one the library has no
// picture for, rather than a picture of other boards.
std::string CompositionPicture(const CComposeGroup& composition)
{
    const std::unique_ptr<CComposeGroup> made = LoadTemplate(composition);
    if (!std::ranges::includes(LaidFinishes(made.get()), ShownFinishes(composition)))
        return {};
    const std::optional<WardrobeFront> front = FindWardrobeFront(composition);
    if (!front || (made && front == FindWardrobeFront(*made)))
        return ExistingPicture(TemplateFile(composition, ".jpg"));
    return ExistingPicture("定制产品\\整体衣柜\\门样\\" + front->kind + std::to_string(front->count) + ".jpg");
}

// The composition as it is built, its front seen from the room in the scene's light, written
// beside the report page as the report's `number`th wardrobe ("report\wardrobe<number>.jpg",
// below the program folder: the same in 三维, in the plan and in a design opened again, where
// the composition's node ids differ); "" where the window can draw no picture apart from its view.
std::string BuiltPicture(SceneSession& s, const CComposeGroup& composition, std::size_t number)
{
    if (!s.pictures)
        return {};
    std::vector<CCabinetPart*> parts;
    composition.CollectParts(parts, "");
    std::vector<irr::scene::ISceneNode*> nodes;
    for (const CCabinetPart* part : parts)
        if (part->sceneNode)
            nodes.push_back(part->sceneNode);
    // The depth runs from the wall at 0 to the front.
    const irr::core::vector3df front = GroupFrameToWorld(composition, {0.0, 1000.0, 0.0}) - GroupFrameToWorld(composition, {});
    const std::string picture = "report\\wardrobe" + platform::text::FormatInt(static_cast<long long>(number)) + ".jpg";
    return s.pictures->SaveNodesPicture(nodes, front, platform::fs::ProgramPath("\\" + picture)) ? picture : std::string();
}

std::string MaterialIds(const irr::scene::ISceneNode* node)
{
    std::string ids;
    const auto materials = quvavr::NodeMaterials(node);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (i)
            ids += ';';
        ids += GetRecordValue("PartsID", materials[i].ProductRecord);
    }
    return ids;
}

}  // namespace

bool HasMaterialPartsNumber(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return std::ranges::any_of(materials, [](const quvavr::SMaterial& material) {
        return !GetRecordValue("PartsNumber", material.ProductRecord).empty();
    });
}

std::string ReportYshInfo(const SceneSession& s)
{
    std::string products;
    std::string materials;
    std::string oldMaterials;
    std::string oldParts;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!node)
            continue;
        const std::string info = quvavr::GetNodeText(node, "Info");
        if (!info.empty() && GetRecordValue("SubType", info) == "0") {
            AppendEntry(products, GetRecordValue("PartsID", info));
            AppendEntry(materials, MaterialIds(node));
        } else if (HasMaterialPartsNumber(node)) {
            AppendEntry(oldParts, GetFileBaseName(node->getName()));
            AppendEntry(oldMaterials, MaterialIds(node));
        }
    }
    return protocol::HostEventText(protocol::HostEvent::AllYshInfo, "Products", products) + "&Materials=" + materials
           + "&OldMats=" + oldMaterials + "&OldParts=" + oldParts;
}

std::vector<ReportLine> CompositionReportLines(SceneSession& s)
{
    std::vector<ReportLine> lines;
    for (const std::unique_ptr<CComposeGroup>& composition : s.cabinet.Lists().compositions) {
        const std::size_t number = lines.size() + 1;
        const ObjectPlacement& p = composition->placement;
        const std::string key = "ComposeGroup" + PartNodeIDText(*composition);
        std::string name = p.ObjectName;
        if (name.empty())
            name = GetFileBaseName(composition->TempleName);
        if (name.empty())
            name = "整体衣柜";
        std::ranges::replace_if(name, IsReportSeparator, ' ');
        const auto mm = [](double value) { return platform::text::FormatInt(std::llround(value)); };
        const std::string size = mm(p.SizeX) + "*" + mm(p.SizeY) + "*" + mm(p.SizeZ);
        std::string info = "PartsID=" + key + "&PartsNumber=" + key + "&PartsName=" + name +
                           "&PSTypeName=整体衣柜&SubType=0&PartsSpecs=" + size +
                           "&PartsPrice=" + platform::text::FormatFixed(CompositionPrice(*composition), 2);
        std::string picture = BuiltPicture(s, *composition, number);
        if (picture.empty())
            picture = CompositionPicture(*composition);
        if (!picture.empty())
            info += "&PicPath=" + picture;
        lines.push_back({key, 1.0f, name, info, size});
    }
    return lines;
}

}  // namespace lib3d
