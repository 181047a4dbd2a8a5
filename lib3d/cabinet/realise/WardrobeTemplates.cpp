// Wardrobes and single cabinets made from templates where the user asked for them.
#include "lib3d/cabinet/realise/WardrobeTemplates.h"

#include "lib3d/cabinet/parts/CBarPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/realise/WardrobeWall.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <array>
#include <memory>
#include <utility>

namespace lib3d {
namespace {

using irr::core::vector3df;

// Builds compositions in memory from template files, then hands them over to the scene's list and
// has them realised. There are two ways in: one reads an order record and stands a sized, styled
// wardrobe against a wall, the other wraps one cabinet where it was dropped. Both set variables
// first, evaluate the formulas, place the composition and end in RealiseListed, which takes
// ownership and returns a borrowed pointer, or null after removing the failed one. Whatever needs
// the evaluated size, such as the distance from a wall's second end, has to come after the formula
// pass.
constexpr std::string_view kSkirtProfileFolder = "\\定制产品\\型材\\示例坊\\";
constexpr std::string_view kColumnFolder = "\\定制产品\\侧饰柱\\";
constexpr std::string_view kLintelFolder = "\\定制产品\\模型\\示例坊\\";

// The side column templates (left, right) of a style code "0" to "4".
struct StyleColumns {
    std::string_view style;
    std::string_view left;
    std::string_view right;
};
// Looked up by comparing the text, so the order of the rows has no effect. A code without a row,
// the empty one included, leaves the template's columns as they are.
constexpr std::array<StyleColumns, 5> kStyleColumns{{
    {"2", "单女房侧饰柱-左.xml", "单女房侧饰柱-右.xml"},
    {"0", "平板侧饰柱.xml", "平板侧饰柱.xml"},
    {"1", "法式描金.xml", "法式描金.xml"},
    {"3", "美式.xml", "美式.xml"},
    {"4", "中法描金.xml", "中法描金.xml"},
}};

// The carved lintel of a size grade: its model and width (mm).
struct Lintel {
    std::string_view model;
    double width;
};
// Any grade outside 1 to 4, zero and negative ones included, falls to the widest lintel. Grades 3,
// 4 and the default share one model file and differ only in the width it is given: 1270, 1580 or
// 1800.
Lintel LintelOfGrade(int groupType)
{
    switch (groupType) {
    case 1: return {"眉板实木单女房雕花一区.c3d", 650};
    case 2: return {"眉板实木单女房雕花一区半.c3d", 960};
    case 3: return {"眉板实木单女房雕花.c3d", 1270};
    case 4: return {"眉板实木单女房雕花.c3d", 1580};
    default: return {"眉板实木单女房雕花.c3d", 1800};
    }
}
constexpr double kLintelDepth = 18.0;
constexpr double kLintelHeight = 150.0;

double NumberOf(std::string_view text)
{
    return ParseRecordNumber(text);
}

// An index past the last field gives an empty string, so callers can ask for optional fields:
// "W,600" yields "600" at index 1 and nothing at index 2.
std::string CommaField(std::string_view text, std::size_t index)
{
    const TextList fields = SplitByDelimiter(text, ",");
    return index < fields.size() ? fields[index] : std::string();
}

// Accepts null and parts that are no bars: the cast then yields null and nothing changes, so the
// results of the skirt lookups can be passed in unchecked.
void SetSkirtProfile(CCabinetPart* part, std::string_view programFolder, std::string_view file)
{
    if (auto* bar = dynamic_cast<CBarPart*>(part))
        bar->sectfile = UnderProgramFolder(programFolder, std::string(kSkirtProfileFolder) + std::string(file));
}

// Skirting profiles, flat side boards and the parameter text of the style and finish codes.
void ApplyStyle(CComposeGroup& composition, std::string_view style, std::string_view finish,
                std::string_view programFolder)
{
    // A reference into the composition, so the assignments below write straight to its SpareText.
    // A style replaces the text the template brought, while a finish is appended to what is there:
    // style "2" with finish "1" gives "StyleType=2&JinType=1".
    std::string& param = composition.placement.SpareText;
    if (!style.empty()) {
        // A style that is neither a positive number nor exactly "0", such as "-1", changes neither
        // skirts nor boards nor text.
        if (platform::text::ParseInt(style) > 0) {
            SetSkirtProfile(composition.FindFrontSkirt(), programFolder, "前裙板.xml");
            SetSkirtProfile(composition.FindLeftSkirt(), programFolder, "左裙板.xml");
            SetSkirtProfile(composition.FindRightSkirt(), programFolder, "右裙板.xml");
            param = "StyleType=" + std::string(style);
        } else if (style == "0") {
            std::vector<CCabinetPart*> bars;
            composition.CollectParts(bars, "vbar");
            for (CCabinetPart* part : bars) {
                auto* bar = dynamic_cast<CBarPart*>(part);
                if (bar && Contains(bar->placement.ObjectName, "侧板") && bar->shapewidth > 0)
                    bar->shapewidth = 0;
            }
            param = "StyleType=0";
        }
    }
    if (!finish.empty())
        param = param.empty() ? "JinType=" + std::string(finish) : param + "&JinType=" + std::string(finish);
    for (const StyleColumns& columns : kStyleColumns) {
        if (columns.style == style) {
            const std::string folder(kColumnFolder);
            composition.ReplaceSideColumns(UnderProgramFolder(programFolder, folder + std::string(columns.left)),
                                           UnderProgramFolder(programFolder, folder + std::string(columns.right)));
        }
    }
}

// The carved lintel model over the first cabinet, centred on the width; skipped without its file.
void AddCarvedLintel(CComposeGroup& composition, std::string_view programFolder)
{
    // Null when the composition has no children or its first child is no group; no lintel is added
    // then.
    CGuiGroup* first = composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr;
    if (!first)
        return;
    const Lintel lintel = LintelOfGrade(composition.GroupType);
    const std::string file = UnderProgramFolder(programFolder, std::string(kLintelFolder) + std::string(lintel.model));
    CModelPart* model = first->AddModel(file, lintel.width, kLintelDepth, kLintelHeight, 0, 0, 0);
    if (!model)
        return;
    // The order's sizes are set only after this function has run, so the place is kept as formula
    // text and not as a number. For the 650 wide lintel the text is "W/2-325": with W at 900 it
    // starts at 125 and ends at 775, leaving 125 on both sides.
    model->fx = "W/2-" + NumberToText(lintel.width / 2);
    model->fy = "D";
    model->fz = "H-TH+5";
    model->placement.ObjectName = "楣板雕花";
}

// Overwrites all three coordinates, so a correction such as putting the height to 0 has to follow
// this call.
void PlaceAt(CComposeGroup& composition, const vector3df& point)
{
    const Vec3d at = SceneToPlan(point);
    composition.placement.PositionX = at.x;
    composition.placement.PositionY = at.y;
    composition.placement.PositionZ = at.z;
}

// Listed first (only a listed composition's groups are cabinets of the scene), then realised
// with an undo entry; taken out again when nothing is realised.
CComposeGroup* RealiseListed(CabinetRealiser& realiser, std::unique_ptr<CComposeGroup> composition)
{
    CabinetLists& lists = realiser.Lists();
    // The list owns the composition from here on and the parameter is empty, which is why the
    // reference is taken from the list's last entry.
    lists.compositions.push_back(std::move(composition));
    CComposeGroup& placed = *lists.compositions.back();
    if (realiser.RealiseComposition(placed, true) > 0)
        return &placed;
    (void)realiser.DeleteComposition(placed, false);
    return nullptr;
}

}  // namespace

// The wall is looked up before the template is loaded, so an order without a usable wall costs no
// file access. The composition stays local until RealiseListed, and the early returns before that
// simply destroy it.
bool CreateWardrobeFromTemplate(CabinetRealiser& realiser, std::string_view text, std::string_view programFolder)
{
    if (GetRecordValue("WallNodeID", text).empty())
        return false;
    // Any piece of a wall stands for the wall: the wardrobe goes on the face that looks into a room.
    irr::scene::ISceneNode* picked = FindListedNodeOfText(realiser, text, "WallNodeID");
    irr::scene::ISceneNode* wall = picked ? WardrobeWallFace(realiser, *picked) : nullptr;
    if (!wall) {
        realiser.Host().Tell({"未找到附着墙体。", "软件提示", CabinetNotice::Icon::Information});
        return false;
    }
    const auto value = [text](std::string_view key) { return GetRecordValue(key, text); };
    const std::string xmlFile = value("XmlFile");
    const std::string width = value("Width");
    const std::string height = value("Height");
    const std::string depth = value("Depth");
    // Unlike the other three sizes, which keep the template's value when left empty, the thickness
    // falls back to 18, so T is set for every order and the added boards have a thickness.
    std::string thickness = value("ThickNess");
    if (thickness.empty())
        thickness = "18";
    const std::string posType = value("PosType");
    const std::string style = value("StyleType");
    const std::string countX = value("CountX");
    const std::string countY = value("CountY");
    const std::string matFile = value("MatFile");

    auto composition = std::make_unique<CComposeGroup>();
    if (xmlFile.empty() || !composition->LoadXml(UnderProgramFolder(programFolder, xmlFile)))
        return false;
    ApplyStyle(*composition, style, value("JinType"), programFolder);
    if (style == "2" && composition->GoodsType == "整体衣柜")
        AddCarvedLintel(*composition, programFolder);
    // The first entry spells out std::pair to fix the element type; the bare braces after it
    // convert to that type. Only an empty text is skipped: a "0" is written as 0.
    for (const auto& [key, nick] : {std::pair{&width, "W"}, {&height, "H"}, {&depth, "D"}, {&thickness, "T"}}) {
        if (!key->empty())
            composition->SetVarValue(nick, NumberOf(*key));
    }
    if (!matFile.empty()) {
        composition->material.imagefile = matFile;
        composition->material.width = platform::text::ParseInt(value("MatWidth"));
        composition->material.height = platform::text::ParseInt(value("MatHeight"));
    }
    // Items are separated by ";" and read as name, value, flag. "BH,300,1;CX,2" sets BH to 300 and
    // selects the option BH, then sets CX to 2 without selecting it. These come after the sizes,
    // so an item named W replaces the value from "Width".
    for (const std::string& item : SplitByDelimiter(value("Params"), ";")) {
        const std::string name = CommaField(item, 0);
        if (name.empty())
            continue;
        composition->SetVarValue(name, NumberOf(CommaField(item, 1)));
        if (CommaField(item, 2) == "1")
            composition->SelectOption(name);
    }
    // Evaluated before the rows are added, so that they meet a composition already brought to the
    // order's sizes.
    composition->EvaluateFormulas();
    const double board = NumberOf(thickness);
    if (!countX.empty() && countX != "0")
        AddDividerRow(*composition, platform::text::ParseInt(countX), board);
    if (!countY.empty() && countY != "0")
        AddShelfRows(*composition, platform::text::ParseInt(countY), board);
    // Evaluated again because the divider and shelf calls may have changed the composition since
    // the first pass; the relaying below comes after it.
    composition->EvaluateFormulas();
    // The template's own boards give way to the order's where these cross them; nothing the user
    // placed is there yet.
    (void)RelayBoardRows(*composition);
    // The image may come from the order or from the template itself; either way it is passed on to
    // the child groups. Sliding doors ("移门") are left out and keep their own material.
    if (!composition->material.imagefile.empty()) {
        for (std::size_t i = 0; i < composition->ChildCount(); ++i) {
            CGuiGroup* child = AsGroup(composition->Child(i));
            if (child && child->GoodsType != "移门")
                child->SetMaterial(composition->material, true);
        }
    }

    // The fallback place: it stays in force when PosType is not positive, and also for a positive
    // value other than 1 or 2.
    vector3df point(static_cast<float>(NumberOf(value("xpos"))), 0.0f, static_cast<float>(NumberOf(value("zpos"))));
    if (platform::text::ParseInt(posType) > 0) {
        const auto [first, second] = GetWallFloorEnds(realiser, *wall);
        // If both wall ends coincide the direction stays zero, and the wardrobe lands on the end
        // itself whatever the distance.
        vector3df direction = second - first;
        if (direction.getLength() != 0.0f)
            direction.normalize();
        // In mm along the wall. From the second end the width is added, because the point marks
        // where the wardrobe starts: Distance 100 and SizeX 1800 put it 1900 mm before that end,
        // leaving 100 mm free.
        const double distance = platform::text::ParseInt(value("Distance"));
        if (posType == "1")
            point = first + direction * static_cast<float>(protocol::MmToScene(distance));
        else if (posType == "2")
            point = second - direction * static_cast<float>(protocol::MmToScene(distance + composition->placement.SizeX));
    }
    PlaceAt(*composition, point);
    // Half a turn from the wall's own rotation, in degrees and not wrapped: a wall at 270 gives
    // 450.
    composition->placement.RotationZ = wall->getRotation().Y + 180.0;

    // The local pointer is empty after this call; further changes have to go through the returned
    // one.
    CComposeGroup* placed = RealiseListed(realiser, std::move(composition));
    if (!placed)
        return false;
    placed->wallNode = wall;
    placed->TempleName = GetFileBaseName(xmlFile);
    if (std::string baseMat = value("BaseMat"); !baseMat.empty())
        placed->BaseMat = std::move(baseMat);
    return true;
}

// The new composition takes the cabinet's kind, name and variables, and the cabinet then gets its
// width, height and depth by formula from the composition around it.
bool DropTemplateAsComposition(CabinetRealiser& realiser, irr::scene::ISceneNode* wall, std::string_view templatePath,
                               const vector3df& point, bool keepHeight)
{
    std::unique_ptr<CGuiGroup> cabinet = LoadSingleGroup(templatePath);
    if (!cabinet)
        return false;
    auto composition = std::make_unique<CComposeGroup>();
    composition->GoodsType = cabinet->GoodsType;
    composition->placement.ObjectName = cabinet->placement.ObjectName;
    // Has to precede the three expressions below: merged afterwards, the composition would be
    // handed a W, H and D that refer to themselves instead of the template's sizes.
    MergeTemplateVars(composition->variables, cabinet->variables);
    cabinet->SetVarExp("W", "W");
    cabinet->SetVarExp("H", "H");
    cabinet->SetVarExp("D", "D");
    cabinet->MoveType = -1;
    (void)composition->AddChild(std::move(cabinet));

    PlaceAt(*composition, point);
    // Dropped cabinets stand on the floor; a lintel stays where it was put.
    if (!keepHeight && composition->GoodsType != "楣板")
        composition->placement.PositionZ = 0;
    if (wall) {
        composition->wallNode = wall;
        // A side column ("侧饰柱") gets the height left above its foot: under a ceiling of 2800 mm, a
        // foot at 300 gives H = 2500. This relies on PositionZ being final and comes before the
        // formula pass that carries H on to the cabinet.
        composition->placement.RotationZ = wall->getRotation().Y + 180.0;
        if (irr::scene::ISceneNode* floor = realiser.Host().MakeBuild().services.FindFloorUnderNode(*wall);
            floor && composition->GoodsType == "侧饰柱")
            composition->SetVarValue("H", protocol::SceneToMm(GetCeilingHeightOverFloor(realiser, *floor)) -
                                              composition->placement.PositionZ);
    }
    composition->EvaluateFormulas();
    CComposeGroup* placed = RealiseListed(realiser, std::move(composition));
    if (!placed)
        return false;
    placed->TempleName = GetFileBaseName(templatePath);
    return true;
}

}  // namespace lib3d
