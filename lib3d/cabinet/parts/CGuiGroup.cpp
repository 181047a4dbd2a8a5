// The cabinet group: its child list, copies, parameter text, scene entries and materials.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace lib3d {
namespace {

// Children whose name or material category keeps their own material and base material.
bool KeepsOwnMaterial(const CCabinetPart& part)
{
    return ContainsAny(part.placement.ObjectName, {"示例坊", "滑轨", "通花"}) ||
           ContainsAny(part.material.sortname, {"中花", "皮纹", "百叶"}) || part.keepmat != 0;
}

}  // namespace

CGuiGroup::CGuiGroup()
{
    placement.ClassName = "guigroup";
    AlignX = 1;
}

CGuiGroup::~CGuiGroup() = default;

// AddChild and FillCopy both come through here. A group without a model yet binds none; its
// BindModel later reaches the children.
void CGuiGroup::AppendChild(std::unique_ptr<CCabinetPart> part)
{
    assert(part);
    part->parent = this;
    if (model)
        part->BindModel(model);
    children.push_back(std::move(part));
}

std::unique_ptr<CCabinetPart> CGuiGroup::RemoveChild(const CCabinetPart* part)
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [part](const auto& child) { return child.get() == part; });
    if (found == children.end())
        return nullptr;
    ForgetChild(part);
    // Moved out before the erase, which would otherwise destroy the part. Its parent pointer still
    // names this group.
    std::unique_ptr<CCabinetPart> removed = std::move(*found);
    children.erase(found);
    return removed;
}

int CGuiGroup::IndexOfChild(const CCabinetPart* part) const
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == part)
            return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<CCabinetPart> CGuiGroup::ReplaceChildAt(std::size_t index, std::unique_ptr<CCabinetPart> part)
{
    assert(index < children.size() && part);
    ForgetChild(children[index].get());
    part->parent = this;
    if (model)
        part->BindModel(model);
    // After the swap `part` holds the old child, so the new one takes over its position in the
    // order and the old one goes back to the caller alive.
    std::swap(children[index], part);
    return part;
}

void CGuiGroup::BindModel(CabinetModelState* state)
{
    CCabinetPart::BindModel(state);
    for (const auto& child : children)
        child->BindModel(state);
}

void CGuiGroup::DeleteChildren()
{
    // Each child goes as the kind it is; a nested group takes its own parts with it.
    for (const auto& child : children)
        ForgetChild(child.get());
    // The list is emptied before the children are destroyed, so a destructor that looks back at
    // the group finds none of them.
    std::vector<std::unique_ptr<CCabinetPart>> doomed = std::move(children);
    children.clear();
    doomed.clear();
    variables.clear();
}

CCabinetPart* CGuiGroup::AddChildToScene(std::unique_ptr<CCabinetPart> part)
{
    CCabinetPart* added = AddChild(std::move(part));
    return added->AddToScene() ? added : nullptr;
}

// Only direct children are found; a part inside a nested group is ignored. The scene entry goes
// first, while the part is still alive and in the list.
void CGuiGroup::DeleteChild(CCabinetPart* part)
{
    if (IndexOfChild(part) < 0)
        return;
    if (CabinetScene* scene = Scene()) {
        if (CGuiGroup* group = AsGroup(part))
            scene->SceneDeleteGroup(*group);
        else
            scene->SceneDeletePart(*part);
    }
    std::unique_ptr<CCabinetPart> doomed = RemoveChild(part);
}

std::unique_ptr<CCabinetPart> CGuiGroup::Clone() const
{
    return CloneGroup();
}

void CGuiGroup::CopyGroupFields(const CGuiGroup& other)
{
    GroupType = other.GroupType;
    TemplateFile = other.TemplateFile;
    GoodsType = other.GoodsType;
    wallNode = other.wallNode;
    TempleName = other.TempleName;
    MoveType = other.MoveType;
    AutoRot = other.AutoRot;
    orderSlot = other.orderSlot;
}

void CGuiGroup::FillCopy(CGuiGroup& copy) const
{
    copy.CCabinetPart::Assign(*this);
    copy.CopyGroupFields(*this);
    // Reset after Assign so that the copy cannot share the original's scene nodes.
    copy.sceneNode = nullptr;
    copy.nodeGroup = nullptr;
    // Clone is virtual, so each child is copied as its own kind and nested groups bring their
    // subtrees.
    for (const auto& child : children)
        copy.AppendChild(child->Clone());
    copy.variables = variables;
}

std::unique_ptr<CGuiGroup> CGuiGroup::CloneGroup() const
{
    auto copy = std::make_unique<CGuiGroup>();
    FillCopy(*copy);
    return copy;
}

CGuiGroup* CGuiGroup::CloneIntoParent() const
{
    assert(parent && "only a group with a parent can join it");
    return parent->AddChild(CloneGroup());
}

// The variables are replaced but the children stay, so their formulas see the new values only at
// the next evaluation.
CGuiGroup& CGuiGroup::Assign(const CGuiGroup& other)
{
    if (&other == this)
        return *this;
    CCabinetPart::Assign(other);
    CopyGroupFields(other);
    variables = other.variables;
    return *this;
}

std::string CGuiGroup::GetParamString() const
{
    // The first field carries no "&"; the later ones bring their own, so BaseMat can be left out
    // when empty.
    std::string text = "GoodsType=" + GoodsType;
    AppendPlacementText(text);
    if (!BaseMat.empty())
        text += "&BaseMat=" + BaseMat;
    text += "&AlignX=" + IntToText(AlignX) + "&AlignY=" + IntToText(AlignY) + "&AlignZ=" + IntToText(AlignZ);
    text += "&MoveType=" + IntToText(MoveType);
    return text;
}

bool CGuiGroup::AddToScene()
{
    CabinetScene* scene = Scene();
    // Having no scene counts as success, so groups can be built without a display.
    return !scene || scene->SceneRealiseGroup(*this);
}

void CGuiGroup::RebuildNodes()
{
    if (CabinetScene* scene = Scene())
        scene->SceneRefreshGroup(*this);
}

void CGuiGroup::FitToSpace(int /*mode*/)
{
    if (IsSingleBoardGroup()) {
        const CCabinetPart& board = *children.front();
        // A locked axis (-1) blocks the whole fit if the board extends along it: x or z for a
        // front or back board, z for a side board, x for a shelf. A board with no clear thin axis
        // is not fitted.
        switch (board.GetThinAxis()) {
        case 1:
            if (board.AlignX == -1 || board.AlignZ == -1)
                return;
            break;
        case 2:
            if (board.AlignZ == -1)
                return;
            break;
        case 3:
            if (board.AlignX == -1)
                return;
            break;
        default:
            return;
        }
    } else if (placement.RotationZ != 0.0) {
        return;
    }
    if (CabinetScene* scene = Scene())
        (void)scene->SceneFitGroupToBay(*this);
}

void CGuiGroup::SetMaterial(const PartMaterial& source, bool takeData)
{
    // Only keepmat 1 stops a group here, whereas KeepsOwnMaterial stops a plain part at any
    // nonzero value.
    if (keepmat == 1 || GoodsType == "支柱" || GoodsType == "铝侧柱")
        return;
    material = source;
    for (const auto& child : children) {
        // Nested groups are passed the call whatever their name or category and apply the test
        // above themselves. With keepmat 2 a nested group still takes the material, while a board
        // keeps its own.
        if (AsGroup(child.get()) || !KeepsOwnMaterial(*child))
            child->SetMaterial(source, takeData);
    }
}

// Any nonzero keepmat stops this one, unlike SetMaterial. An empty name changes the code and
// leaves BaseName alone.
void CGuiGroup::SetBaseMat(std::string_view code, std::string_view name)
{
    if (keepmat != 0)
        return;
    for (const auto& child : children) {
        if (CGuiGroup* group = AsGroup(child.get())) {
            // Other nested groups, such as a drawer inside a "柜体", keep their base material along
            // with everything below them.
            if (group->IsCabinetBodyMember() || group->GoodsType == "L架")
                group->SetBaseMat(code, "");
            continue;
        }
        if (KeepsOwnMaterial(*child))
            continue;
        child->BaseMat = code;
        if (!name.empty())
            child->BaseName = name;
    }
    BaseMat = code;
    if (!name.empty())
        BaseName = name;
}

// CollectParts lists parts and never groups, so a group's own matdata stays.
void CGuiGroup::ClearChildMatData()
{
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        if (part->keepmat == 0)
            part->material.matdata.clear();
    }
}

bool CGuiGroup::IsCabinetBodyMember() const
{
    return parent && (GoodsType == "柜体" || GoodsType == parent->GoodsType);
}

bool CGuiGroup::IsSingleBoardGroup() const
{
    if (GoodsType == "柜体" || !Contains(GoodsType, "板") || !parent || children.size() != 1)
        return false;
    const CCabinetPart& child = *children.front();
    // A child drawn from a section file belongs to IsProfileBoardGroup, so the two tests are never
    // both true.
    const std::string* section = BarSectionFile(child);
    if (section && !section->empty())
        return false;
    return child.IsSingleChildBoard();
}

bool CGuiGroup::IsProfileBoardGroup() const
{
    if (GoodsType == "柜体" || !Contains(GoodsType, "板") || children.size() != 1)
        return false;
    const std::string* section = BarSectionFile(*children.front());
    return section && !section->empty();
}

bool CGuiGroup::GetGroupBay(std::vector<double>& limits)
{
    // Cleared first, so a group without a scene does not hand back limits from an earlier call.
    limits.clear();
    CabinetScene* scene = Scene();
    return scene && scene->SceneGetGroupBay(*this, limits) == 1;
}

// Unlike GetGroupBay this does not empty the list itself; without a scene it answers 0 and leaves
// `parts` as it was.
int CGuiGroup::FindBayBoards(std::vector<CCabinetPart*>& parts)
{
    CabinetScene* scene = Scene();
    return scene ? scene->SceneFindBayBoards(*this, parts) : 0;
}

}  // namespace lib3d
