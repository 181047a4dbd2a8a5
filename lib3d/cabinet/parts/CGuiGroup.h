// A cabinet and every sub-assembly in it (body, drawer, door, run of shelves): a part that
// owns an ordered list of child parts and the template variables their formulas read.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/formula/TemplateVar.h"

#include <optional>
#include <string_view>

namespace lib3d {

class CPanelPart;
class CModelPart;
class CLoftPart;

// Where a wardrobe's order last laid one of the boards it adds by number (a divider or a shelf
// of a row): slot `index` (from 1) of `count` (a divider's among those of its bay `bay`, from 0,
// of the bays its template leaves; a shelf's row among the rows), at `along` (a divider's x, a
// shelf's z) and `back` (its y), mm in the composition's frame. A board found elsewhere was
// placed by the user.
struct OrderedBoardSlot {
    int bay = 0;
    int index = 0;
    int count = 0;
    double along = 0.0;
    double back = 0.0;
};

class CGuiGroup : public CCabinetPart {
public:
    CGuiGroup();
    // Destroys the children with the group.
    ~CGuiGroup() override;

    TemplateVarList variables;
    int GroupType = 0;         // 0 listed in the composition's template, 1 own template file, 2 inline or added
    std::string TemplateFile;  // the template the group was loaded from; section and model look-ups search beside it
    std::string GoodsType;     // the kind text: "柜体", "抽屉", "中竖板", "帘头", ...
    irr::scene::ISceneNode* wallNode = nullptr;  // a composition's wall; not owned
    std::string TempleName;
    int MoveType = 0;
    int AutoRot = 0;
    std::optional<OrderedBoardSlot> orderSlot;  // none for a board of the template or the user

    // ---- Children, in order. The group owns them; each child's parent is this group.
    [[nodiscard]] std::size_t ChildCount() const { return children.size(); }
    [[nodiscard]] CCabinetPart* Child(std::size_t index) const { return children[index].get(); }
    // Appends the part, sets its parent and answers it.
    template <class Kind>
    Kind* AddChild(std::unique_ptr<Kind> part)
    {
        Kind* added = part.get();
        AppendChild(std::move(part));
        return added;
    }
    // Takes the first occurrence out of the list and hands it back, unchanged; null when the
    // group does not hold it.
    [[nodiscard]] std::unique_ptr<CCabinetPart> RemoveChild(const CCabinetPart* part);
    // -1 when the group does not hold the part.
    [[nodiscard]] int IndexOfChild(const CCabinetPart* part) const;
    // Puts `part` in the place of the child at `index` (parent set) and hands that child back.
    [[nodiscard]] std::unique_ptr<CCabinetPart> ReplaceChildAt(std::size_t index, std::unique_ptr<CCabinetPart> part);
    // Destroys every child (nested groups with theirs) and empties the variable list too.
    virtual void DeleteChildren();
    // Appends a new part and gives it its scene node. Null when no node could be made: the
    // part is then destroyed and the children are as they were.
    CCabinetPart* AddChildToScene(std::unique_ptr<CCabinetPart> part);
    // Removes the child's scene node and destroys it.
    void DeleteChild(CCabinetPart* part);

    // ---- The part operations as a group does them.
    void BindModel(CabinetModelState* state) override;
    // A deep copy, as CloneGroup.
    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // "GoodsType=...&objectname=...&position=...&MoveType=..." (no keepmat, matdir or Flip).
    [[nodiscard]] std::string GetParamString() const override;
    // Size from W, H, D; the own variables from the parent's; then the direct children's
    // formulas from the own variables.
    void EvaluateFormulas() override;
    // Fits the group into the bay around it when its single board, or its rotation, allow.
    void FitToSpace(int mode) override;
    [[nodiscard]] bool AddToScene() override;
    void RebuildNodes() override;
    // The group's material and that of its children, except fixed ones and those whose name
    // or category keeps their own. Nothing for keepmat 1 and posts ("支柱", "铝侧柱").
    void SetMaterial(const PartMaterial& source, bool takeData) override;

    // The variables with the stamp of their symbols, for the formulas that read them; every
    // evaluation against this list binds it here.
    [[nodiscard]] BoundVars BindVariables() { return variablesBinding.Bind(variables); }

    // ---- Re-evaluation from the parent (none descends into child groups).
    void UpdateVariables();
    virtual void ReevaluateFromParent();
    void UpdateWidths();
    // W, H, D limited to each variable's Min and Max, then EvaluateFormulas.
    void SetSizeClamped(double width, double height, double depth);
    // `SetSizeVariables`: the size a placement gives the group. A group keeps within its
    // limits (SetSizeClamped); a hinged door is made to its opening whatever they say.
    virtual void SetSizeVariables(double width, double height, double depth) { SetSizeClamped(width, height, depth); }

    // ---- Collections over the tree (depth first; the list is not emptied first).
    void CollectNodeRefs(std::vector<irr::scene::ISceneNode*>& nodes) const;
    // Parts, never groups, whose ClassName equals the filter (every part for "").
    void CollectParts(std::vector<CCabinetPart*>& parts, std::string_view filter) const;
    // Panels, then bars drawn from an inline outline of more than two points.
    void CollectBoards(std::vector<CCabinetPart*>& boards) const;
    [[nodiscard]] CCabinetPart* FindPartByName(std::string_view name) const;
    // Index of the first direct "model" child with "拉手" in its name, -1 when none.
    [[nodiscard]] int FindHandleChild() const;

    // ---- Overlaps (IsTouching).
    void CollectOverlapping(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) const;
    [[nodiscard]] bool OverlapsOtherBoard(const CCabinetPart& part) const;
    [[nodiscard]] bool OverlapsBoardsOutside() const;
    // Whether a board lacks a join the scene should find at its ends, by its thin axis.
    [[nodiscard]] bool HasUnjoinedSide(const CCabinetPart& part) const;

    // ---- Copies.
    // The group with copies of its children (nested groups deep) and variables, no scene
    // node and no node group. The copy keeps the parent pointer but is in no child list.
    [[nodiscard]] virtual std::unique_ptr<CGuiGroup> CloneGroup() const;
    // CloneGroup, appended to this group's parent, which owns it. Needs a parent.
    CGuiGroup* CloneIntoParent() const;
    // A group of the same size, kind, name and variables whose children are copies of every
    // part below this one, placed in this group's parent frame with numbers for formulas.
    [[nodiscard]] std::unique_ptr<CGuiGroup> MakeFlatCopy() const;
    // Every field of another group and copies of its variables; the children stay as they are.
    using CCabinetPart::Assign;
    CGuiGroup& Assign(const CGuiGroup& other);

    // ---- Variables.
    void SetVarExp(std::string_view nick, std::string_view exp) { variables.SetVarExp(nick, exp); }
    void SetVarValue(std::string_view nick, double value) { variables.SetVarValue(nick, value); }
    void AddVarFromText(std::string_view record) { variables.AddVarFromText(record); }
    void AddVar(std::string_view nick, std::string_view name, std::string_view exp, double value)
    {
        variables.AddVar(nick, name, exp, value);
    }
    [[nodiscard]] bool UpdateVarFromText(std::string_view record) { return variables.UpdateVarFromText(record); }
    [[nodiscard]] bool GetVarValue(std::string_view nick, double& value) const { return variables.GetVarValue(nick, value); }
    [[nodiscard]] std::string GetVarExp(std::string_view nick) const { return variables.GetVarExp(nick); }
    [[nodiscard]] int FindVar(std::string_view nick) const { return variables.FindVar(nick); }
    [[nodiscard]] std::string GetVarsText(std::string_view filter) const { return variables.GetVarsText(filter); }
    [[nodiscard]] bool GetVarSelectValue(std::string_view nick, int index, double& value) const
    {
        return variables.GetVarSelectValue(nick, index, value);
    }

    // ---- Files of the cabinet library. The path of an existing file, "" when none.
    [[nodiscard]] std::string GetSectionPath(std::string_view file) const;
    [[nodiscard]] std::string GetModelPath(std::string_view file) const;

    // ---- Materials.
    void SetBaseMat(std::string_view code, std::string_view name);
    virtual void ClearChildMatData();

    // ---- Valances ("帘头").
    // A valance takes as many equal panels as its width calls for; other groups are left alone.
    virtual void RebuildValance();
    // Makes the group hold `count` equal parts side by side (nothing for a count below 1).
    virtual void SplitIntoEqualParts(int count);

    // ---- Kind tests.
    // Has a parent and is "柜体" or of the parent's kind: takes its variables from the parent.
    [[nodiscard]] bool IsCabinetBodyMember() const;
    [[nodiscard]] bool IsSingleBoardGroup() const;
    // A board group (kind with "板", not "柜体") whose one child is a bar drawn from a section:
    // such boards bound bays as the cabinet body does.
    [[nodiscard]] bool IsProfileBoardGroup() const;

    // ---- New children. A file named without a drive is under the program folder.
    CPanelPart* AddPanel(double sizeX, double sizeY, double sizeZ, double posX, double posY, double posZ);
    // Null, without a message, when the file does not exist.
    CModelPart* AddModel(std::string_view file, double sizeX, double sizeY, double sizeZ, double posX, double posY,
                         double posZ);
    // Null, with a message, when the section file does not exist.
    CLoftPart* AddLoft(std::string_view file, double sizeX, double sizeY, double sizeZ);

    // ---- The scene around the group.
    // (top, bottom, left, right) of the bay in the parent's frame; false when none was found.
    [[nodiscard]] bool GetGroupBay(std::vector<double>& limits);
    int FindBayBoards(std::vector<CCabinetPart*>& parts);
    // Siblings (not wine racks) that rest on, hang from, or end at the group, by their extents
    // in the parent's frame. False without a parent.
    bool CollectSiblingsAbove(std::vector<CCabinetPart*>& siblings) const;
    bool CollectSiblingsBelow(std::vector<CCabinetPart*>& siblings) const;
    bool CollectSiblingsLeft(std::vector<CCabinetPart*>& siblings) const;
    bool CollectSiblingsRight(std::vector<CCabinetPart*>& siblings) const;
    // A composition standing against its wall; other groups never are.
    [[nodiscard]] virtual bool IsAgainstWall() const { return false; }

protected:
    // Size x, z, y from the variables W, H, D; a later variable of a name wins.
    void SizeFromVariables();
    // CloneGroup's steps into a new group of the caller's kind: fields, node pointers
    // cleared, copies of the children and variables.
    void FillCopy(CGuiGroup& copy) const;
    // Called for each child as it leaves the list (RemoveChild, DeleteChild, DeleteChildren),
    // before it is destroyed: kinds that keep observers of their children drop them here.
    virtual void ForgetChild(const CCabinetPart* /*part*/) {}

private:
    // Each variable's own formula against the parent's variables (a failing one keeps its
    // value); W, H and D first take the group's size formulas when `syncSizes`. Needs a parent.
    void EvaluateOwnVariables(bool syncSizes);
    void AppendChild(std::unique_ptr<CCabinetPart> part);
    // Copies the group fields (not the part fields, children or variables).
    void CopyGroupFields(const CGuiGroup& other);

    std::vector<std::unique_ptr<CCabinetPart>> children;
    // The symbols `variables` had when last bound, and each variable's formula compiled by its
    // position; neither is copied.
    VarListBinding variablesBinding;
    std::vector<BoundFormula> variableFormulas;
};

// Whether the part is a group (its children and variables are then reachable).
[[nodiscard]] inline CGuiGroup* AsGroup(CCabinetPart* part)
{
    return dynamic_cast<CGuiGroup*>(part);
}
[[nodiscard]] inline const CGuiGroup* AsGroup(const CCabinetPart* part)
{
    return dynamic_cast<const CGuiGroup*>(part);
}

}  // namespace lib3d
