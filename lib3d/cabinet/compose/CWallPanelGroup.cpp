// Wall panelling: its template, its layout of panels and waist line, and panel replacement.
#include "lib3d/cabinet/compose/CWallPanelGroup.h"

#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/compose/PanelLibrary.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/templates/TrimProfiles.h"
#include "lib3d/records/NumberText.h"
#include "platform/fs/Files.h"
#include "platform/xml/Document.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// Turns a name into a library path, and gives an empty string when there is no candidate or no
// such file. Callers test for empty instead of asking the disk again.
std::string ExistingWallPanelFile(std::string_view text, std::string_view folder)
{
    std::string path = PanelLibraryCandidate(text, folder);
    return !path.empty() && platform::fs::Exists(path) ? path : std::string();
}

// The panel template the text names; a name that finds no file is tried as given, so that
// the user hears which one did not load.
std::unique_ptr<CGuiGroup> LoadWallPanelTemplate(const CWallPanelGroup& group, const std::string& text)
{
    const std::string path = group.GetModelFile(text);
    return LoadSingleGroup(path.empty() ? text : path);
}

}  // namespace

CWallPanelGroup::CWallPanelGroup()
{
    // LoadXml compares against this same text after opening a template and refuses other kinds, so
    // the two must stay alike.
    GoodsType = "护墙板";
    MoveType = -1;
}

std::unique_ptr<CGuiGroup> CWallPanelGroup::CloneGroup() const
{
    auto copy = std::make_unique<CWallPanelGroup>();
    FillComposeCopy(*copy, true);
    copy->CW = CW;
    copy->MP = MP;
    copy->MH = MH;
    copy->MT = MT;
    copy->UpModel = UpModel;
    copy->DownModel = DownModel;
    copy->MidSect = MidSect;
    copy->PanelCount = PanelCount;
    // The panel pointers of the source refer to its own children, so copying them would tie the
    // clone to another group's panels. The child at the same index in the copy is taken instead,
    // which relies on the copy keeping the child order. A null pointer, or one that is not found,
    // gives null.
    const auto sameChild = [&](const CGuiGroup* child) -> CGuiGroup* {
        for (std::size_t i = 0; child && i < ChildCount(); ++i) {
            if (Child(i) == child)
                return AsGroup(copy->Child(i));
        }
        return nullptr;
    };
    copy->DownPanel = sameChild(DownPanel);
    copy->UpPanel = sameChild(UpPanel);
    copy->WaistGroup = sameChild(WaistGroup);
    return copy;
}

std::string CWallPanelGroup::GetModelFile(std::string_view text) const
{
    return ExistingWallPanelFile(text, kWallPanelModelFolder);
}

std::string CWallPanelGroup::GetSectionFile(std::string_view text) const
{
    return ExistingWallPanelFile(text, kWallPanelSectionFolder);
}

bool CWallPanelGroup::LoadXml(std::string_view path)
{
    const PanelTemplateRoot opened = OpenPanelTemplate(path, *this);
    if (!opened.root)
        return false;
    const pugi::xml_node root = opened.root;
    if (GoodsType != "护墙板")
        return false;
    ReadPanelTemplateBody(root, *this);
    DownModel = XmlText(root, "DownModel");
    UpModel = XmlText(root, "UpModel");
    MidSect = XmlText(root, "MidSect");
    ReadXmlInt(root, "AlignZ", AlignZ);
    // The lower panel's file is a condition for loading. The upper panel and the waist line are
    // not checked here, as LayoutPanels can do without either.
    if (GetModelFile(DownModel).empty())
        return false;
    ObjectPlacement& p = placement;
    // The variables have short names, and W, H and D go to SizeX, SizeZ and SizeY in that order.
    // EvaluateFormulas uses the same table, so a new dimension belongs in both.
    const std::pair<const char*, double*> fields[] = {{"W", &p.SizeX}, {"H", &p.SizeZ}, {"D", &p.SizeY},
                                                      {"CW", &CW},     {"MP", &MP},      {"MH", &MH},
                                                      {"MT", &MT}};
    for (const auto& [nick, field] : fields)
        (void)GetVarValue(nick, *field);
    return true;
}

int CWallPanelGroup::CountPanels() const
{
    // A wall under half a panel still gets one; a width of 0 would give no panel at all.
    if (!(CW > 0.0))
        return 1;
    // Rounds to the nearest whole panel: 2600 / 600 is 4.33 and gives 4, 2700 / 600 is 4.5 and
    // gives 5, and 200 / 600 would give 0 but is raised to 1.
    return std::max(1, RoundHalfUp(placement.SizeX / CW));
}

void CWallPanelGroup::EvaluateFormulas()
{
    ObjectPlacement& p = placement;
    for (const TemplateVar& var : variables) {
        const std::pair<const char*, double*> fields[] = {{"W", &p.SizeX}, {"H", &p.SizeZ}, {"D", &p.SizeY},
                                                          {"CW", &CW},     {"MP", &MP},      {"MH", &MH},
                                                          {"MT", &MT}};
        for (const auto& [nick, field] : fields) {
            if (var.NickName == nick)
                *field = var.Value;
        }
    }
    PanelCount = CountPanels();
    // CW starts as the wanted panel width and becomes the exact one: 2600 at 600 gives 4 panels of
    // 650. A second run finds 2600 / 650 = 4 again, so the value stays put.
    CW = p.SizeX / PanelCount;
    // Must come before the children update, as their formulas refer to CW.
    SetVarValue("CW", CW);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (CGuiGroup* child = AsGroup(Child(i)))
            child->UpdateVariables();
    }
}

// `first` is panel 0 and already stands in place, so the copies start at 1. Position and formula
// say the same thing: at a pitch of 650, copy 2 stands at 1300 with the formula "2*CW", and so
// follows later changes of width.
void CWallPanelGroup::AppendPanelRow(CGuiGroup& first, int count, double pitch)
{
    for (int i = 1; i < count; ++i) {
        CGuiGroup* copy = first.CloneIntoParent();
        copy->placement.PositionX = i * pitch;
        copy->fx = std::to_string(i) + "*CW";
    }
}

void CWallPanelGroup::LayoutPanels()
{
    // Both templates are loaded before the old panels go, so a lower panel that fails to load
    // leaves the present layout as it was.
    std::unique_ptr<CGuiGroup> down = LoadWallPanelTemplate(*this, DownModel);
    if (!down)
        return;
    down->GroupType = 2;
    std::unique_ptr<CGuiGroup> up;
    if (!UpModel.empty())
        up = LoadWallPanelTemplate(*this, UpModel);

    const int n = CountPanels();
    const double width = placement.SizeX;
    const double height = placement.SizeZ;
    const double depth = placement.SizeY;
    const double pitch = width / n;
    // Lower and upper panels meet at the middle of the waist line, which covers the joint. With MP
    // 900 and MH 60 the joint is at 930, and in a wall 2400 high the upper panel gets 1470.
    double z0 = MP + MH / 2.0;
    // A single panel keeps the group's own goods type; panels in a row get the plain panel type.
    const std::string panelKind = n == 1 ? GoodsType : std::string("墙板");

    down->placement.ObjectName = "下墙板";
    down->GoodsType = panelKind;
    down->MoveType = -1;
    down->fsz = "MP+MH/2";
    // With no upper panel, AlignZ 1 stretches the lower one to the full height; otherwise it still
    // ends at the joint. This also applies when an upper template was named but did not load.
    if (!up && AlignZ == 1) {
        down->fsz = "H";
        z0 = height;
    }
    down->SetSizeClamped(pitch, z0, depth);
    down->fsx = "CW";
    down->fsy = "D";

    // The former panels leave the scene and are destroyed, not just forgotten.
    DestroyPanelChildren(*this);
    PanelCount = n;
    WaistGroup = nullptr;
    DownPanel = AddChild(std::move(down));
    AppendPanelRow(*DownPanel, n, pitch);

    UpPanel = nullptr;
    if (up) {
        up->placement.ObjectName = "上墙板";
        up->GroupType = 2;
        up->GoodsType = panelKind;
        up->MoveType = -1;
        up->SetSizeClamped(pitch, height - z0, depth);
        up->placement.PositionZ = z0;
        up->fz = "MP+MH/2";
        up->fsx = "CW";
        up->fsy = "D";
        up->fsz = "H-MP-MH/2";
        UpPanel = AddChild(std::move(up));
        AppendPanelRow(*UpPanel, n, pitch);
    }

    if (const std::string section = GetSectionFile(MidSect); !section.empty())
        AppendWaistLine(section);
    if (!material.imagefile.empty()) {
        // Copied so that the argument does not refer to the member itself during the call. It
        // comes last, when the new panels and waist line have been added.
        const PartMaterial own = material;
        SetMaterial(own, true);
    }
}

void CWallPanelGroup::AppendWaistLine(const std::string& section)
{
    const double width = placement.SizeX;
    auto waist = std::make_unique<CGuiGroup>();
    waist->placement.ObjectName = "腰线";
    waist->GoodsType = "腰线";
    waist->GroupType = 2;
    waist->MoveType = -1;
    waist->LinkCode = ReadLinkCodeFile(section);
    waist->pid = ReadProfileProductId(section);
    ObjectPlacement& w = waist->placement;
    w.SizeX = width;
    w.SizeY = MT;
    w.SizeZ = MH;
    // The group's own W, H and D serve the bar inside it. D therefore means two things here: the
    // wall's depth in the waist line's formulas, and the thickness MT in those of the bar.
    waist->SetVarValue("W", width);
    waist->SetVarValue("H", MH);
    waist->SetVarValue("D", MT);
    w.PositionX = 0.0;
    // Sits against the front of the panels, at the wall's full depth.
    w.PositionY = placement.SizeY;
    w.PositionZ = MP;
    waist->fy = "D";
    waist->fz = "MP";
    waist->fsx = "W";
    waist->fsy = "MT";
    waist->fsz = "MH";

    auto bar = std::make_unique<CHbarPart>();
    bar->placement.ObjectName = "腰线";
    bar->sectfile = section;
    bar->placement.SizeX = width;
    bar->placement.SizeY = MT;
    bar->placement.SizeZ = MH;
    bar->fsx = "W";
    bar->fsy = "D";
    bar->fsz = "H";
    waist->AddChild(std::move(bar));
    WaistGroup = AddChild(std::move(waist));
}

// Replaces every child that shares the given panel's name, which covers a whole row, as the copies
// are made from its first panel. If the template does not load, nothing changes.
void CWallPanelGroup::ReplacePanels(const CCabinetPart& panel, std::string_view templatePath)
{
    const std::unique_ptr<CGuiGroup> model = LoadSingleGroup(templatePath);
    if (!model)
        return;
    model->GroupType = 2;
    // `panel` may be among the panels destroyed below.
    const std::string name = panel.placement.ObjectName;
    // Gathered before anything is added, so that new panels cannot match the name and be replaced
    // in turn.
    std::vector<CCabinetPart*> old;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (Child(i)->placement.ObjectName == name)
            old.push_back(Child(i));
    }
    std::vector<CGuiGroup*> fresh;
    CabinetScene* scene = Scene();
    for (CCabinetPart* replaced : old) {
        std::unique_ptr<CGuiGroup> copy = model->CloneGroup();
        copy->CopyGeometryFrom(*replaced);
        const ObjectPlacement& r = replaced->placement;
        // Each copy takes the size of the panel it stands in for, and its formulas are evaluated
        // after these variables are set and the copy has joined the group.
        copy->SetVarValue("W", r.SizeX);
        copy->SetVarValue("D", r.SizeY);
        copy->SetVarValue("H", r.SizeZ);
        CGuiGroup* added = AddChild(std::move(copy));
        added->EvaluateFormulas();
        if (scene)
            (void)scene->SceneRealiseGroup(*added);
        fresh.push_back(added);
    }
    // Asked before the old panels are deleted, because ForgetChild can clear these pointers. A
    // true answer also means `old` is not empty, so `fresh` has a first element.
    const bool wasDown = std::find(old.begin(), old.end(), DownPanel) != old.end();
    const bool wasUp = std::find(old.begin(), old.end(), UpPanel) != old.end();
    for (CCabinetPart* replaced : old)
        DeleteChild(replaced);
    // The first panel of a row replaced is the first of its replacements.
    if (wasDown)
        DownPanel = fresh.front();
    if (wasUp)
        UpPanel = fresh.front();
}

// The three pointers do not own their panels; the child list does. Clearing them when a child goes
// keeps them from pointing at a destroyed panel.
void CWallPanelGroup::ForgetChild(const CCabinetPart* part)
{
    if (part == DownPanel)
        DownPanel = nullptr;
    if (part == UpPanel)
        UpPanel = nullptr;
    if (part == WaistGroup)
        WaistGroup = nullptr;
}

}  // namespace lib3d
