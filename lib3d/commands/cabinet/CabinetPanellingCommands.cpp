// Cabinet commands for what belongs to the room rather than to a cabinet: wall panelling on a
// wall and its dialog again, a suspended ceiling the panelling follows, kick boards and top
// lines of arc and chamfered cabinets, waist and closing lines from sections, cabinets fitted
// round square columns and beams, and lintels stretched along their wall.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/realise/CabinetDimensions.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/templates/TrimProfiles.h"
#include "lib3d/commands/cabinet/CabinetOperations.h"
#include "lib3d/dialogs/CCeilingLayoutDlg.h"
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/dialogs/CWallPanelDlg.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lib3d {

namespace {

using irr::core::vector3df;
namespace ui = platform::ui;

// Relative to the program folder. ArcKickBoardCommand resolves it with ProgramPath just to test
// that the file exists, and stores this short form in the part.
constexpr const char* RectangleSection = "\\定制产品\\型材\\矩形截面.xml";

// Takes a point in scene coordinates and writes the three plan coordinates. Size, rotation and
// position formulas stay as they were, so a formula evaluated later can still move the group.
void PlaceAtScenePoint(CGuiGroup& group, const vector3df& point)
{
    const Vec3d at = SceneToPlan(point);
    group.placement.PositionX = at.x;
    group.placement.PositionY = at.y;
    group.placement.PositionZ = at.z;
}

// The cast drops the fraction, so 18.9 becomes 18 and -0.5 becomes 0. A value that goes through a
// dialog comes back whole even when the user changes nothing.
int Whole(double value)
{
    return static_cast<int>(value);
}

// The panelling's dialog filled from the composition; false on cancel. After OK the numbers are
// the composition's, and its variables follow; the three texts too with `takeTexts`.
bool AskPanelling(CWallPanelGroup& panelling, CWallPanelDlg& dialog, bool takeTexts)
{
    dialog.height = Whole(panelling.MP);
    dialog.panelThickness = Whole(panelling.placement.SizeY);
    dialog.unitWidth = Whole(panelling.CW);
    dialog.waistLineHeight = Whole(panelling.MH);
    dialog.waistLineThickness = Whole(panelling.MT);
    dialog.lowerPanelFile = panelling.DownModel;
    dialog.upperPanelFile = panelling.UpModel;
    dialog.waistLineFile = panelling.MidSect;
    // Nothing has been written to the composition yet, so a cancelled dialog leaves it as it was.
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return false;
    // EditWallPanellingCommand passes false because it must still compare the old DownModel with
    // the dialog's choice. Taking the texts here would make the two equal and hide the change.
    if (takeTexts) {
        panelling.DownModel = dialog.lowerPanelFile;
        panelling.UpModel = dialog.upperPanelFile;
        panelling.MidSect = dialog.waistLineFile;
    }
    panelling.MP = dialog.height;
    panelling.placement.SizeY = dialog.panelThickness;
    panelling.CW = dialog.unitWidth;
    panelling.MH = dialog.waistLineHeight;
    panelling.MT = dialog.waistLineThickness;
    // Each number is kept twice, as a field and as a variable. Both have to be set together, or
    // formulas would go on using the old value.
    panelling.SetVarValue("CW", panelling.CW);
    panelling.SetVarValue("MP", panelling.MP);
    panelling.SetVarValue("MH", panelling.MH);
    panelling.SetVarValue("MT", panelling.MT);
    return true;
}

// Listed, then realised; taken out and destroyed again when no group was realised.
CComposeGroup* ListRealised(CabinetRealiser& realiser, std::unique_ptr<CComposeGroup> composition)
{
    // Ownership passes to the list before realising, so the caller's pointer is empty afterwards.
    // Callers go on with the returned pointer, which is null when the composition was taken out
    // again.
    realiser.Lists().compositions.push_back(std::move(composition));
    CComposeGroup& placed = *realiser.Lists().compositions.back();
    if (realiser.RealiseComposition(placed, false) > 0)
        return &placed;
    (void)realiser.DeleteComposition(placed, false);
    return nullptr;
}

// 5209: the panelling fills the free run of the wall around the picked point, up to the
// ceiling when the wall is no higher than the run; "单个" makes it one unit at the point.
std::optional<CommandEnd> WallPanellingCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    // The text is the path of the panelling's template. A pick that is no wall, or a missing file,
    // is refused before the dialog opens.
    if (quvavr::GetNodeKind(pick.node) != NodeKindWall || !platform::fs::Exists(text))
        return CommandEnd::Refused;
    auto panelling = std::make_unique<CWallPanelGroup>();
    if (!panelling->LoadXml(text))
        return std::nullopt;
    CWallPanelDlg dialog;
    if (!AskPanelling(*panelling, dialog, true))
        return std::nullopt;
    panelling->wallNode = pick.node;

    CabinetRealiser& realiser = c.cabinet.Realiser();
    double offset = 0.0;
    double base = 0.0;
    double height = 0.0;
    // Returns the width of the free run and fills the other three: offset along the wall from its
    // first floor end, base above the floor line, and height. All are in millimetres and are
    // converted before they meet scene points.
    double width = MeasurePanellingRun(realiser, *pick.node, pick.hit, offset, base, height);
    const auto [first, second] = GetWallFloorEnds(realiser, *pick.node);
    vector3df along = second - first;
    // A wall whose ends coincide has no direction. The vector then stays zero and the start falls
    // on the first end.
    if (along.getLength() != 0.0f)
        along.normalize();
    vector3df start = first + along * static_cast<float>(protocol::MmToScene(offset));
    start.Y += static_cast<float>(protocol::MmToScene(base));
    // Example: floor end at 0, wall 2600 high, run with base 100 and height 2500. As 2600 <= 2600,
    // the ceiling decides: if it is found at 2400, the height becomes 2400 - 100 = 2300. When no
    // floor is found under the wall, the measured height stays.
    const double wallTop = protocol::SceneToMm<double>(first.Y) + GetNodeSize(*pick.node).Z;
    if (wallTop <= base + height) {
        if (irr::scene::ISceneNode* floor = realiser.Host().MakeBuild().services.FindFloorUnderNode(*pick.node))
            height = protocol::SceneToMm(GetCeilingHeightOverFloor(realiser, *floor)) - base;
    }
    // A single unit takes x and z from the pick but keeps start.Y, so it still stands on the base
    // of the measured run. Its width is the unit width from the dialog, while the height found
    // above still applies.
    if (dialog.single == 1) {
        start.X = pick.hit.X;
        start.Z = pick.hit.Z;
        width = panelling->CW;
        panelling->MoveType = 1;
    }
    PlaceAtScenePoint(*panelling, start);
    // The arguments run width, height, depth, whereas the placement's fields have depth in SizeY
    // and height in SizeZ. The sizes must be set before LayoutPanels divides the run, and the
    // formulas are evaluated once the panels exist.
    panelling->SetSizeVariables(width, height, panelling->placement.SizeY);
    panelling->LayoutPanels();
    panelling->EvaluateFormulas();
    // The group is turned half round from the wall's own yaw: a wall at 90 degrees gives 270. The
    // sum is not brought back below 360, so 270 gives 450.
    panelling->placement.RotationZ = pick.node->getRotation().Y + 180.0;
    if (!ListRealised(realiser, std::move(panelling)))
        return std::nullopt;
    // The frame is drawn here, which is why the command answers NoFrame.
    c.session.window->RenderFrame();
    return CommandEnd::NoFrame;
}

// 5215: a changed lower panel replaces every panel of the old name; otherwise only the waist
// line is taken and the panelling evaluated again.
std::optional<CommandEnd> EditWallPanellingCommand(CabinetCommandContext& c, irr::scene::ISceneNode& node,
                                                   const std::string&)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* group = realiser.FindCabinetGroupOfNode(&node);
    // The node belongs to an inner group, and the panelling is that group's parent. A node outside
    // a composition, or in one of other goods, ends the command without a dialog.
    auto* panelling = group ? dynamic_cast<CWallPanelGroup*>(group->parent) : nullptr;
    if (!panelling || panelling->GoodsType != "护墙板")
        return CommandEnd::NoFrame;
    CWallPanelDlg dialog;
    if (!AskPanelling(*panelling, dialog, false))
        return CommandEnd::Refused;
    // DownModel still holds the old name here because AskPanelling left the texts alone. It takes
    // the new name after ReplacePanels has run.
    if (dialog.lowerPanelFile != panelling->DownModel) {
        panelling->ReplacePanels(*group, dialog.lowerPanelFile);
        panelling->DownModel = dialog.lowerPanelFile;
    } else {
        panelling->MidSect = dialog.waistLineFile;
        // AskPanelling has already stored the new numbers as variables. This evaluation carries
        // them into the parts, and the next call moves the nodes to match.
        panelling->EvaluateFormulas();
        realiser.UpdateGroupNodeTransforms(*panelling);
    }
    c.session.window->RenderFrame();
    return CommandEnd::NoFrame;
}

// 5210: one unit centred on the picked point, or the whole ceiling surface tiled or covered;
// a ceiling over the whole surface brings every wall panelling's top down to it.
std::optional<CommandEnd> CeilingLayoutCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    if (quvavr::GetNodeKind(pick.node) != NodeKindCeiling || !platform::fs::Exists(text))
        return CommandEnd::Refused;
    auto ceiling = std::make_unique<CCeilingGroup>();
    if (!ceiling->LoadXml(text))
        return std::nullopt;
    CCeilingLayoutDlg dialog;
    dialog.layingMode = ceiling->FillType;
    dialog.height = Whole(ceiling->placement.SizeZ);
    dialog.length = Whole(ceiling->CL);
    dialog.width = Whole(ceiling->CW);
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return std::nullopt;
    const int mode = dialog.layingMode;
    ceiling->FillType = mode;
    vector3df reference = pick.hit;
    // The group's origin is its underside, so the picked height is lowered by the ceiling's own
    // height. A pick at 2800 with SizeZ 200 gives a PositionZ of 2600.
    reference.Y -= static_cast<float>(protocol::MmToScene(ceiling->placement.SizeZ));
    Vec3d at = SceneToPlan(reference);
    // Modes 1 and 2 fill the surface and start from its corner, replacing the picked x and y. The
    // height from the lowered reference point is kept in every mode.
    if (mode == 1 || mode == 2) {
        const vector3df size = GetNodeSize(*pick.node);
        // The picked node's Y size is the depth in plan, so it goes last, after the height.
        ceiling->SetSizeVariables(size.X, ceiling->placement.SizeZ, size.Y);
        ceiling->EvaluateFormulas();
        // The plan's smallest x and y: the engine's x runs the other way.
        const irr::core::aabbox3df box = WorldBox(*pick.node);
        const Vec3d corner = SceneToPlan(vector3df(box.MaxEdge.X, reference.Y, box.MinEdge.Z));
        at.x = corner.x;
        at.y = corner.y;
        ceiling->MoveType = -1;
        // Mode 2 makes one unit as large as the surface: on 4000 by 3000, CL becomes 4000 and CW
        // 3000. Mode 1 leaves the unit size alone, so the layout has units to repeat.
        if (mode == 2) {
            ceiling->CL = size.X;
            ceiling->CW = size.Y;
            ceiling->SetVarValue("CL", ceiling->CL);
            ceiling->SetVarValue("CW", ceiling->CW);
        }
    } else if (mode == 0) {
        // The position is the group's corner, so half the size is taken off to centre it on the
        // pick. With x at 5000 and SizeX 600 it starts at 4700.
        at.x -= ceiling->placement.SizeX / 2.0;
        at.y -= ceiling->placement.SizeY / 2.0;
    }
    ceiling->placement.PositionX = at.x;
    ceiling->placement.PositionY = at.y;
    ceiling->placement.PositionZ = at.z;
    // The layout needs the fill type, the overall size and the unit size, so it comes after all of
    // them. The formulas are evaluated again for the parts it makes.
    ceiling->LayoutCeiling();
    ceiling->EvaluateFormulas();
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CComposeGroup* placed = ListRealised(realiser, std::move(ceiling));
    if (!placed)
        return std::nullopt;
    if (mode == 1 || mode == 2) {
        // PositionZ is the ceiling's underside, and this is the height the panelling's top is
        // brought to. It is read from the placed composition because `ceiling` was emptied by the
        // move.
        const double top = placed->placement.PositionZ;
        for (const std::unique_ptr<CComposeGroup>& other : realiser.Lists().compositions) {
            if (other->GoodsType != "护墙板")
                continue;
            other->FitWallBoardsToTrim(top, -1);
            realiser.UpdateGroupNodeTransforms(*other);
        }
    }
    c.session.window->RenderFrame();
    return CommandEnd::NoFrame;
}

// The composition's variable of a line's height: added with its default when missing, set to
// the default when 0.
void EnsureLineHeight(CComposeGroup& composition, CGuiGroup& group, const char* nick, const char* name,
                      double fallback)
{
    // A value already set and not 0 is kept: DH at 80 stays 80, while DH missing or 0 becomes 60.
    double value = 0.0;
    if (!composition.GetVarValue(nick, value)) {
        composition.AddVar(nick, name, "", fallback);
        // The line will be a part of this group and its size formula names the variable, so the
        // group gets it along with the composition.
        group.AddVar(nick, name, "", fallback);
    } else if (value == 0.0) {
        composition.SetVarValue(nick, fallback);
    }
}

// 5206: a rectangle swept along the foot ("1") or the top of the selected group.
std::optional<CommandEnd> ArcKickBoardCommand(CabinetCommandContext& c, const std::string& text)
{
    CGuiGroup* group = c.SelectedGroup();
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    // With nothing selected, or a group outside a composition, the kind is empty and the same
    // message is shown as for the wrong sort of cabinet.
    const std::string kind = composition ? composition->GoodsType : "";
    if (kind != "圆弧柜" && kind != "全圆弧柜" && kind != "切角柜" && kind != "全切角柜") {
        static_cast<void>(ui::MessageBox("请先选择圆弧柜或切角柜.", "提示", ui::Buttons::Ok, ui::Icon::Information));
        return std::nullopt;
    }
    if (!platform::fs::Exists(platform::fs::ProgramPath(RectangleSection)))
        return CommandEnd::Refused;
    auto made = std::make_unique<CLoftPart>();
    made->sectfile = RectangleSection;
    made->placement.SizeX = 100;
    made->placement.SizeY = 18;
    made->placement.SizeZ = 60;
    const int n = platform::text::ParseInt(text);
    made->PosType = n;
    made->Side = 1;
    // Number and formula are set as a pair in both branches, so the line starts where evaluation
    // will put it: at height 0 for the foot, at H for the top. A number other than 1 gives a top
    // line.
    if (n == 1) {
        made->fz = "0";
        made->fsz = "DH";
        made->placement.PositionZ = 0;
        made->placement.ObjectName = "踢脚板";
        EnsureLineHeight(*composition, *group, "DH", "底线高度", 60);
    } else {
        made->fz = "H";
        made->fsz = "TH";
        made->placement.PositionZ = composition->placement.SizeZ;
        made->placement.ObjectName = "顶线";
        EnsureLineHeight(*composition, *group, "TH", "顶线高度", 100);
    }
    // The 60 set above is a starting value. A top line whose TH is 80 gets SizeZ 80 before its
    // node is made, so the first node already has the right height.
    double lineHeight = 0.0;
    if (composition->GetVarValue(n == 1 ? "DH" : "TH", lineHeight))
        made->placement.SizeZ = lineHeight;
    // The group owns the part from here, and the raw pointer serves for the node calls. If no node
    // can be made the part is removed again, so the group does not keep a part that is not shown.
    CLoftPart* loft = group->AddChild(std::move(made));
    CabinetRealiser& realiser = c.cabinet.Realiser();
    if (!realiser.CreatePartNode(*loft, true)) {
        static_cast<void>(group->RemoveChild(loft));
        return std::nullopt;
    }
    realiser.RefreshPartNode(*loft, false);
    return std::nullopt;
}

// 5221: square columns at the composition's ends and beams over it make it give way.
void ColumnsAndBeamsCommand(CabinetCommandContext& c, CComposeGroup& composition, const std::string&)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    // A copy of the list, since the cabinet is changed inside both loops. Changes to the
    // document's own list then cannot disturb the iteration.
    const std::vector<irr::scene::ISceneNode*> nodes = realiser.Host().Document().nodeList;
    // Read once, so all columns are judged against the width the composition had before the first
    // was enclosed.
    const double width = composition.placement.SizeX;
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node || std::string(node->getName()).find("方柱") == std::string::npos ||
            !NodeTouchesGroup(*node, composition))
            continue;
        const Vec3d centre = composition.WorldToLocal(SceneToPlan(NodeBoxCentre(*node)));
        const vector3df size = GetNodeSize(*node);
        // No result means the column does not stand at an end of the composition, and it is passed
        // over.
        const std::optional<ColumnRoom> room = ColumnRoomAtEnd(centre.x, size.X, width);
        if (!room)
            continue;
        // The last argument is the column's far face in the composition's depth: its centre plus
        // half its size. A column 400 deep centred at y 50 reaches to 250.
        composition.EncloseColumn(room->side, room->width, size.Y / 2.0 + centre.y);
    }
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node || std::string(node->getName()).find("梁") == std::string::npos || !NodeTouchesGroup(*node, composition))
            continue;
        const Vec3d at = WorldToGroupFrame(composition, node->getAbsolutePosition());
        const vector3df size = GetNodeSize(*node);
        // A reference, so each beam is compared with the sizes the composition has at that moment,
        // including a height already cut by an earlier beam.
        const ObjectPlacement& p = composition.placement;
        const bool underHeight = at.z > 0 && at.z < p.SizeZ;
        // A beam whose position lies within the first half of the depth is enclosed, with its drop
        // below the top as height: cabinet 2400, beam at 2100, gives 300. Elsewhere a beam counts
        // if it is at least as deep as the cabinet. At or above the top, or at 0 and below, it
        // changes nothing.
        if (at.y > 0 && at.y < p.SizeY / 2 && underHeight) {
            composition.EncloseBeam(size.Y, p.SizeZ - at.z);
        } else if (size.Y >= p.SizeY && underHeight) {
            // A beam as deep as the cabinet: the cabinet ends under it.
            composition.SetSizeVariables(p.SizeX, at.z, p.SizeY);
            realiser.UpdateGroupNodeTransforms(composition);
        }
    }
}

// A trim group built from a section with the wrapping asked: false (nothing kept) on cancel.
bool AskWrapping(CGuiGroup& trim)
{
    CCornerLineWrapDlg wrap;
    if (wrap.DoModal() != ui::ModalResult::Ok)
        return false;
    // The choices are stored on the first child when it is a loft. For a trim without one they are
    // dropped and the result is still true.
    if (auto* loft = trim.ChildCount() > 0 ? dynamic_cast<CLoftPart*>(trim.Child(0)) : nullptr) {
        loft->PathType = wrap.wrapMode;
        loft->CareZhu = wrap.aroundColumn;
    }
    return true;
}

// Takes over the trim, whose position and formulas must be set beforehand. The composition's
// material replaces the trim's own if it has an image, and variables are updated after joining,
// when the trim has its parent, and before its nodes are made.
void JoinComposition(CabinetRealiser& realiser, CComposeGroup& composition, std::unique_ptr<CGuiGroup> trim)
{
    CGuiGroup& placed = *composition.AddChild(std::move(trim));
    if (!composition.material.imagefile.empty())
        placed.SetMaterial(composition.material, true);
    placed.UpdateVariables();
    static_cast<void>(realiser.RealiseCabinetGroup(placed, false));
}

// A closing line standing alone: a composition of its own, on the wall it was dropped on.
void PlaceFreeClosingLine(CabinetRealiser& realiser, std::unique_ptr<CGuiGroup> trim, irr::scene::ISceneNode* node,
                          const vector3df& hit, const std::string& baseName)
{
    auto composition = std::make_unique<CComposeGroup>();
    composition->GoodsType = trim->GoodsType;
    composition->placement.ObjectName = trim->placement.ObjectName;
    // The new composition starts with the trim's variables, and the trim's W, H and D then become
    // expressions of the same names. From here the composition's sizes drive the trim.
    MergeTemplateVars(composition->variables, trim->variables);
    trim->SetVarExp("W", "W");
    trim->SetVarExp("H", "H");
    trim->SetVarExp("D", "D");
    composition->MoveType = -1;
    vector3df at = hit;
    if (quvavr::GetNodeKind(node) == NodeKindWall) {
        composition->wallNode = node;
        composition->SetVarValue("H", GetNodeSize(*node).Z);
        composition->placement.RotationZ = node->getRotation().Y + 180.0;
        // Must come before SizeX is read below, so that the shift uses the evaluated width.
        composition->EvaluateFormulas();
        const auto [first, second] = GetWallFloorEnds(realiser, *node);
        // The origin is the line's starting edge, so near the second end it is set back by the
        // width to finish at the wall's end. With SizeX 40 it starts 40 mm before that end. Near
        // the first end the picked point is used as it is.
        if (hit.getDistanceFrom(second) < hit.getDistanceFrom(first)) {
            vector3df back = first - second;
            if (back.getLength() != 0.0f)
                back.normalize();
            at = second + back * static_cast<float>(protocol::MmToScene(composition->placement.SizeX));
        }
    }
    static_cast<void>(composition->AddChild(std::move(trim)));
    PlaceAtScenePoint(*composition, at);
    // Evaluated a second time because the trim has joined since, and must take its sizes before
    // the nodes are made.
    composition->EvaluateFormulas();
    if (CComposeGroup* placed = ListRealised(realiser, std::move(composition)))
        placed->TempleName = baseName;
}

// 5217: a waist line across wall panelling or a side column, at the picked height; a closing
// line at the nearer end of a composition, or standing alone.
std::optional<CommandEnd> SectionTrimCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    const std::string section = GetRecordValue("SectFile", text);
    const std::string posType = GetRecordValue("PosType", text);
    CGuiGroup* group = realiser.FindCabinetGroupOfNode(pick.node);
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    // "-1" asks for a waist line and "2" for a closing line. With other values nothing is placed.
    if (posType == "-1") {
        if (!composition || (composition->GoodsType != "护墙板" && composition->GoodsType != "侧饰柱"))
            return CommandEnd::Refused;
        std::unique_ptr<CGuiGroup> trim = CreateTrimGroup(section, 0, "");
        if (!trim)
            return CommandEnd::Refused;
        trim->GoodsType = "腰线";
        if (!AskWrapping(*trim))
            return CommandEnd::Refused;
        trim->placement.PositionZ = WorldToGroupFrame(*composition, pick.hit).z;
        // Without a formula the picked height stands. A formula left here would overwrite it at
        // the next evaluation.
        trim->fz.clear();
        // A pick on an existing waist line replaces it at the same height. That height must be
        // read before the deletion, and `group` must not be used after it.
        if (group->GoodsType == "腰线") {
            trim->placement.PositionZ = group->placement.PositionZ;
            realiser.DeleteCabinetGroup(*group);
        }
        JoinComposition(realiser, *composition, std::move(trim));
    } else if (posType == "2") {
        std::unique_ptr<CGuiGroup> trim = CreateTrimGroup(section, 0, "");
        if (!trim)
            return CommandEnd::Refused;
        if (trim->ChildCount() > 0)
            trim->Child(0)->fsy = "D";
        const std::string baseName = GetFileBaseName(section);
        trim->placement.ObjectName = baseName;
        trim->GoodsType = "收口线";
        if (!composition) {
            PlaceFreeClosingLine(realiser, std::move(trim), pick.node, pick.hit, baseName);
            return std::nullopt;
        }
        // Refers into the trim and is finished with before the trim is moved into JoinComposition.
        ObjectPlacement& t = trim->placement;
        const ObjectPlacement& p = composition->placement;
        t.PositionY = 0;
        t.PositionZ = 0;
        trim->fy = "0";
        trim->fz = "0";
        t.SizeZ = p.SizeZ;
        trim->fsz = "H";
        // The nearer end decides: at width 1200, a pick at x 700 puts the line at 1200 with
        // formula "W", and one at 500 puts it at 0. The exact middle counts as the right half.
        const bool leftHalf = WorldToGroupFrame(*composition, pick.hit).x < p.SizeX / 2.0;
        t.PositionX = leftHalf ? 0.0 : p.SizeX;
        trim->fx = leftHalf ? "0" : "W";
        // The section's file name decides here: a name containing this word puts the line at the
        // full depth instead of at 0.
        if (baseName.find("阴角") != std::string::npos) {
            t.PositionY = p.SizeY;
            trim->fy = "D";
        }
        JoinComposition(realiser, *composition, std::move(trim));
    }
    return std::nullopt;
}

// 5237: the composition spans its run of the wall; a lintel sits on the wall's first panelling.
bool StretchAlongWallCommand(CabinetCommandContext& c, CComposeGroup& composition, const std::string&)
{
    if (!composition.wallNode)
        return false;
    CabinetRealiser& realiser = c.cabinet.Realiser();
    std::vector<vector3df> points;
    // When fewer than two points are found nothing changes, yet the command still succeeds. It
    // returns false just for a composition without a wall.
    if (AppendPartSpanPoints(realiser, composition, points) && points.size() >= 2) {
        ObjectPlacement& p = composition.placement;
        // The distance between the first two points becomes the width, while height and depth are
        // passed back unchanged.
        composition.SetSizeVariables(protocol::SceneToMm<double>(points[0].getDistanceFrom(points[1])), p.SizeZ, p.SizeY);
        const Vec3d start = SceneToPlan(points[0]);
        p.PositionX = start.x;
        p.PositionY = start.y;
        if (composition.GoodsType == "楣板") {
            std::vector<CComposeGroup*> onWall;
            realiser.ListCompositionsOnWall(composition.wallNode, onWall);
            for (const CComposeGroup* other : onWall) {
                if (other->GoodsType != "护墙板")
                    continue;
                // Brings the two top edges level: panelling at 0 and 2400 high with a lintel 300
                // high gives 2100. Without panelling on the wall the lintel keeps its height.
                p.PositionZ = other->placement.PositionZ + other->placement.SizeZ - p.SizeZ;
                break;
            }
        }
        // Comes last so that the nodes are built from the new width and position together.
        composition.RebuildNodes();
    }
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> PanellingCommandRows()
{
    // Static, because the returned span points at this array and would dangle if it were local.
    // The wrapper in each row has to fit its handler's parameters: a pick, a listed node or the
    // selected composition.
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandArcKickBoard, Answers<ArcKickBoardCommand>, CommandEnd::Frame},
        {protocol::CommandWallPanelling, OnPickedNode<WallPanellingCommand>, CommandEnd::Frame},
        {protocol::CommandCeilingLayout, OnPickedNode<CeilingLayoutCommand>, CommandEnd::Frame},
        {protocol::CommandEditWallPanelling, OnListedNode<EditWallPanellingCommand>, CommandEnd::Frame},
        {protocol::CommandSectionTrim, OnPickedNode<SectionTrimCommand>, CommandEnd::Frame},
        {protocol::CommandColumnsAndBeams, OnSelectedComposition<ColumnsAndBeamsCommand>, CommandEnd::Frame},
        {protocol::CommandStretchAlongWall, OnSelectedComposition<StretchAlongWallCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
