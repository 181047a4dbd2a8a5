// Single parts of a realised cabinet changed in place: edits of a part's fields and profile, a
// door board's section, a new part beside another.
#include "lib3d/commands/cabinet/PartEditing.h"

#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/commands/cabinet/CabinetCommandContext.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace lib3d {

namespace {

using platform::text::ParseInt;

// The section record of a file as the program finds it; a file that is nowhere leaves the
// record as it was filled. False then.
bool ReadSectionRecord(std::string_view path, QvShapesProfile& profile)
{
    const std::string found = ResolveTemplatePath(path, "");
    if (found.empty())
        return false;
    (void)ReadQvShapesXml(found, profile);  // a section without a light point is read all the same
    return true;
}

// A board with an outline: a bar through the board's thickness, or null without a thin axis.
std::unique_ptr<CBarPart> MakeShapedBar(int thinAxis)
{
    switch (thinAxis) {
    case 1:
        return std::make_unique<CDbarPart>();
    case 2:
        return std::make_unique<CHbarPart>();
    case 3:
        return std::make_unique<CVbarPart>();
    default:
        return nullptr;
    }
}

// A board turned into a profile bar of the outline and shown; false, the board staying, without a
// thin axis or when the bar gets no node.
bool ShapeBoard(CabinetRealiser& realiser, CCabinetPart& board, std::string_view text)
{
    std::unique_ptr<CBarPart> bar = MakeShapedBar(board.GetThinAxis());
    CGuiGroup* group = board.parent;
    if (!bar || !group)
        return false;
    bar->CopyGeometryFrom(board);
    (void)ParseShapeText(GetRecordValue("Shape", text), bar->shapedata);
    if (const std::string offset = GetRecordValue("Offset", text); !offset.empty())
        bar->Offset = ParseInt(offset);
    CCabinetPart* added = group->AddChildToScene(std::move(bar));
    if (!added)
        return false;
    realiser.DeletePartNode(board);
    realiser.RefreshPartNode(*added, true);
    return true;
}

void EditBar(CBarPart& bar, std::string_view text)
{
    if (const std::string section = GetRecordValue("SectFile", text); !section.empty())
        bar.sectfile = section;
    else if (const std::string shape = GetRecordValue("Shape", text); !shape.empty())
        (void)ParseShapeText(shape, bar.shapedata);
    if (const std::string offset = GetRecordValue("Offset", text); !offset.empty())
        bar.Offset = ParseInt(offset);
    // Only a vertical bar mirrors its section from this text.
    if (const std::string flip = GetRecordValue("Flip", text); !flip.empty() && bar.Axis() == BarAxis::Z)
        bar.side = ParseInt(flip);
}

void EditLoft(CLoftPart& loft, std::string_view text)
{
    const std::string section = GetRecordValue("SectFile", text);
    if (section.empty())
        return;
    loft.sectfile = section;
    QvShapesProfile profile;
    profile.width = loft.placement.SizeY;  // the sweep's section is its depth by its height
    profile.height = loft.placement.SizeZ;
    (void)ReadSectionRecord(section, profile);
    loft.placement.SizeY = profile.width;
    loft.placement.SizeZ = profile.height;
}

void EditLoftFrame(CLoftFramePart& frame, std::string_view text)
{
    if (const std::string section = GetRecordValue("SectFile", text); !section.empty()) {
        frame.sectfile = section;
        QvShapesProfile profile;
        profile.width = frame.sw;
        (void)ReadSectionRecord(section, profile);
        frame.sw = profile.width;
    } else if (const std::string shape = GetRecordValue("Shape", text); !shape.empty()) {
        (void)ParseShapeText(shape, frame.pathdata);
    }
    if (const std::string closed = GetRecordValue("ClosePath", text); !closed.empty())
        frame.ClosePath = closed != "0";
}

void EditModel(CModelPart& model, std::string_view text)
{
    if (const std::string file = GetRecordValue("SectFile", text); !file.empty())
        model.modelfile = file;
    if (const std::string flip = GetRecordValue("Flip", text); !flip.empty())
        model.Flip = ParseInt(flip);
}

// The bar a door's section makes: 0 horizontal, 1 vertical; none for another direction.
std::unique_ptr<CBarPart> MakeDoorBar(int direction)
{
    if (direction == 0)
        return std::make_unique<CHbarPart>();
    if (direction == 1)
        return std::make_unique<CVbarPart>();
    return nullptr;
}

// A door bar's section and the size it sets: a horizontal bar's height, a vertical bar's width.
void TakeDoorSection(CCabinetPart& bar, std::string_view path, const QvShapesProfile& profile, int direction)
{
    if (auto* profiled = dynamic_cast<CBarPart*>(&bar))
        profiled->sectfile = std::string(path);
    if (direction == 0)
        bar.placement.SizeZ = profile.height;
    else
        bar.placement.SizeX = profile.width;
}

void PlaceModel(CModelPart& model, const CCabinetPart& reference, std::string_view text)
{
    const ObjectPlacement& r = reference.placement;
    model.modelfile = GetRecordValue("ModelFile", text);
    model.placement.ObjectName = GetFileBaseName(model.modelfile);
    // A fitting keeps the size it was made at, not the size of the board it stands beside.
    model.ModelData = 1;
    model.placement.RotationZ = 180;
    model.placement.PositionX = reference.parent->placement.SizeX / 2;
    model.placement.PositionY = r.PositionY + r.SizeY;
    model.placement.PositionZ = r.PositionZ;
}

void PlacePanel(CPanelPart& panel, const CCabinetPart& reference, std::string_view text)
{
    constexpr double kBoard = 18.0;
    const ObjectPlacement& r = reference.placement;
    const ObjectPlacement& g = reference.parent->placement;
    ObjectPlacement& p = panel.placement;
    p.ObjectName = GetRecordValue("Name", text);
    p.SizeX = r.SizeX;
    p.SizeY = r.SizeY;
    p.SizeZ = r.SizeZ;
    p.PositionX = r.PositionX;
    p.PositionY = r.PositionY;
    p.PositionZ = r.PositionZ;
    double* others[2] = {nullptr, nullptr};
    switch (ParseInt(GetRecordValue("PanelType", text))) {
    case 0:  // a back board behind the reference
        p.SizeY = kBoard;
        p.PositionY += r.SizeY;
        others[0] = &p.SizeX;
        others[1] = &p.SizeZ;
        break;
    case 1:  // a side board right of it
        p.SizeX = kBoard;
        p.SizeY = g.SizeY;
        p.PositionY = 0;
        p.PositionX += r.SizeX;
        others[0] = &p.SizeY;
        others[1] = &p.SizeZ;
        break;
    case 2:  // a shelf above it
        p.SizeZ = kBoard;
        p.SizeY = g.SizeY;
        p.PositionY = 0;
        p.PositionZ += r.SizeZ;
        others[0] = &p.SizeX;
        others[1] = &p.SizeY;
        break;
    default:
        break;
    }
    // A board never comes out as thin as its thickness across its face.
    for (double* size : others)
        if (size && *size <= kBoard)
            *size = 2 * kBoard;
}

// A bar or frame of a section: named by the section, of the reference's size and place, sized
// by the section where it is at least 20 mm.
std::unique_ptr<CCabinetPart> MakeSectionPart(const std::string& kind, const CCabinetPart& reference,
                                              const std::string& section)
{
    constexpr double kLeast = 20.0;
    const ObjectPlacement& r = reference.placement;
    std::unique_ptr<CCabinetPart> part;
    QvShapesProfile profile;
    if (kind == "loftframe") {
        auto frame = std::make_unique<CLoftFramePart>();
        frame->sectfile = section;
        profile.width = kLeast;
        profile.height = kLeast;
        part = std::move(frame);
    } else {
        std::unique_ptr<CBarPart> bar;
        if (kind == "hbar") {
            bar = std::make_unique<CHbarPart>();
            profile.width = r.SizeY;
            profile.height = r.SizeZ;
        } else if (kind == "vbar") {
            bar = std::make_unique<CVbarPart>();
            profile.width = r.SizeX;
            profile.height = r.SizeY;
        } else {
            bar = std::make_unique<CDbarPart>();
            profile.width = r.SizeX;
            profile.height = r.SizeZ;
        }
        bar->sectfile = section;
        part = std::move(bar);
    }
    ObjectPlacement& p = part->placement;
    p.ObjectName = GetFileBaseName(section);
    p.SizeX = r.SizeX;
    p.SizeY = r.SizeY;
    p.SizeZ = r.SizeZ;
    p.PositionX = r.PositionX;
    p.PositionY = r.PositionY;
    p.PositionZ = r.PositionZ;
    (void)ReadSectionRecord(section, profile);
    const auto take = [&](double& size, double value) {
        if (value >= kLeast)
            size = value;
    };
    if (kind == "hbar") {
        take(p.SizeY, profile.width);
        take(p.SizeZ, profile.height);
    } else if (kind == "vbar") {
        take(p.SizeX, profile.width);
        take(p.SizeY, profile.height);
    } else if (kind == "dbar") {
        take(p.SizeX, profile.width);
        take(p.SizeZ, profile.height);
    } else {
        p.SizeY = profile.height;
        static_cast<CLoftFramePart&>(*part).sw = profile.width;
    }
    if (kind == "dbar")
        p.PositionX += r.SizeX;
    else
        p.PositionY += r.SizeY;
    return part;
}

// A door's kind: "移门" sliding, "掩门" hinged.
bool IsEditedDoorKind(std::string_view kind)
{
    return kind == "移门" || kind == "掩门";
}

}  // namespace

std::optional<CommandEnd> EditCabinetPart(CabinetRealiser& realiser, CCabinetPart& part, std::string_view text)
{
    if (const std::string name = GetRecordValue("Name", text); !name.empty())
        part.placement.ObjectName = name;
    bool regrained = false;
    if (const std::string grain = GetRecordValue("matdir", text); !grain.empty()) {
        const int rotate = ParseInt(grain);
        if (rotate != part.material.rotate) {
            part.material.rotate = rotate;
            part.material.matdata.clear();
            realiser.ApplyModelPartMaterial(part, part.material, false);
            regrained = true;
        }
    }
    if (const std::string keep = GetRecordValue("keepmat", text); !keep.empty())
        part.keepmat = ParseInt(keep);
    if (const std::string base = GetRecordValue("BaseMat", text); !base.empty()) {
        part.BaseMat = base;
        if (const std::string baseName = GetRecordValue("BaseName", text); !baseName.empty())
            part.BaseName = baseName;
        return regrained ? std::nullopt : std::optional(CommandEnd::NoFrame);
    }
    const std::string& kind = part.placement.ClassName;
    // The board is gone once its bar stands in its place: only the bar is refreshed.
    if (kind == "panel" && !GetRecordValue("Shape", text).empty() && ShapeBoard(realiser, part, text))
        return std::nullopt;
    if (auto* bar = dynamic_cast<CBarPart*>(&part))
        EditBar(*bar, text);
    else if (auto* loft = dynamic_cast<CLoftPart*>(&part))
        EditLoft(*loft, text);
    else if (auto* frame = dynamic_cast<CLoftFramePart*>(&part))
        EditLoftFrame(*frame, text);
    else if (auto* model = dynamic_cast<CModelPart*>(&part))
        EditModel(*model, text);
    realiser.RefreshPartNode(part, true);
    return std::nullopt;
}

bool GiveDoorBoardSection(CabinetRealiser& realiser, CCabinetPart& part, std::string_view sectionPath)
{
    CGuiGroup* door = part.parent;
    const std::string& kind = part.placement.ClassName;
    if (!door || !IsEditedDoorKind(door->GoodsType) || (kind != "panel" && kind != "hbar" && kind != "vbar"))
        return false;
    QvShapesProfile profile;
    // A section that is nowhere would turn the board into a bar of no section.
    if (!ReadSectionRecord(sectionPath, profile))
        return false;
    const int direction = profile.DirType;
    const std::string linkCode = ReadLinkCodeFile(ResolveTemplatePath(sectionPath, ""));
    CCabinetPart* bar = &part;
    if ((direction == 0 && kind != "hbar") || (direction == 1 && kind != "vbar")) {
        std::unique_ptr<CBarPart> made = MakeDoorBar(direction);
        made->CopyGeometryFrom(part);
        TakeDoorSection(*made, sectionPath, profile, direction);
        bar = door->AddChildToScene(std::move(made));
        if (!bar)
            return true;
        realiser.DeletePartNode(part);
    } else if (direction == 0 || direction == 1) {
        TakeDoorSection(part, sectionPath, profile, direction);
    } else {
        return true;
    }
    bar->LinkCode = linkCode;
    realiser.RefreshPartNode(*bar, true);
    return true;
}

bool AddPartBeside(CabinetRealiser& realiser, CCabinetPart& reference, std::string_view text)
{
    CGuiGroup* group = reference.parent;
    if (!group)
        return true;
    const std::string kind = GetRecordValue("Class", text);
    std::unique_ptr<CCabinetPart> part;
    if (kind == "model") {
        auto model = std::make_unique<CModelPart>();
        PlaceModel(*model, reference, text);
        part = std::move(model);
    } else if (kind == "panel") {
        auto panel = std::make_unique<CPanelPart>();
        PlacePanel(*panel, reference, text);
        part = std::move(panel);
    } else if (kind == "loftframe" || kind == "hbar" || kind == "vbar" || kind == "dbar") {
        const std::string section = GetRecordValue("SectFile", text);
        if (section.empty())
            return false;
        part = MakeSectionPart(kind, reference, section);
    } else {
        return true;
    }
    CCabinetPart* added = group->AddChildToScene(std::move(part));
    if (!added) {
        (void)platform::ui::MessageBox("创建物体失败，请检查相关文件是否合法。", "软件提示");
        return false;
    }
    realiser.RefreshPartNode(*added, true);
    return true;
}

}  // namespace lib3d
