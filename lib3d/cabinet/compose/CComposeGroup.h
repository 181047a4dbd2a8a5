// A composition ("ComposeGroup"): the product a designer places as one piece, a whole
// wardrobe, a corner or top-cabinet run. Its children are cabinet groups; its variables size
// them, and its width is divided into spaces of which one takes the rest.
#pragma once

#include "lib3d/cabinet/parts/CGuiGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace lib3d {

// One space (开间) across the composition's width; its width lives in the variable NickName.
struct ComposeSpace {
    std::string NickName;
    double Width = 0.0;
    int Type = 0;  // 0 fixed, 1 takes what the others leave
};

// The room between two neighbouring side boards at one height, mm along the composition.
struct SideBoardSpan {
    double x = 0.0;  // the left board's right face
    double width = 0.0;
};

// A side board ("…侧板", thin across the width) of the composition's body, mm along the composition.
struct BodySideBoard {
    double x = 0.0;  // left face
    double thickness = 0.0;

    [[nodiscard]] double Right() const { return x + thickness; }
};

// What ReplaceCabinet did, and what the caller owns afterwards.
struct CabinetReplacement {
    int index = 0;                      // old's place; the child count when old is no child
    std::unique_ptr<CGuiGroup> old;     // taken out of the list; null when it was no child
    std::unique_ptr<CGuiGroup> unused;  // the replacement, handed back when old was no child
};

class CComposeGroup : public CGuiGroup {
public:
    CComposeGroup();

    std::vector<ComposeSpace> SpaceList;
    std::string Qv2dName;    // the composition's object in the 2D plan
    std::string RoomNumber;  // 1-based room number as text, set by the room listing
    std::string DoorType;    // the template's door type ("移门到顶", ...)
    // The fixed spaces whose widths the user set by hand, by NickName: kept through later
    // changes of the composition while they fit (file attribute "UserSpaces", "L1,L3").
    std::vector<std::string> userSpaces;

    // ---- The group operations as a composition does them.
    void EvaluateFormulas() override;
    // Every cabinet's AddToScene, in list order; true.
    [[nodiscard]] bool AddToScene() override;
    void ReevaluateFromParent() override;
    // The ComposeGroup document. False, nothing written, when no document can be made.
    [[nodiscard]] bool SaveXml(std::string_view path) const;
    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
    [[nodiscard]] bool IsAgainstWall() const override { return wallNode != nullptr; }
    void DeleteChildren() override;
    // Every part of every cabinet gets a default material (not just its data emptied).
    void ClearChildMatData() override;

    // ---- Variables and spaces.
    // W, H, D from the variables (the later of a NickName wins), then the space widths.
    virtual void SyncSizeFromVariables();
    virtual void PushVariablesToCabinets();
    virtual void UpdateSpaceWidths();
    // The spaces from the variables of Type "0" or "1"; answers their number.
    int RebuildOptionList();
    // Makes `name` the one flexible space, then rebuilds the list.
    void SelectOption(std::string_view name);
    // UpdateSpaceWidths, then UpdateWidths on every cabinet that is not a sliding door.
    void RefreshSpaces();
    // `nick` was set by hand: a fixed space (Type 0) joins userSpaces; anything else is no
    // bay the user holds.
    void KeepUserSpace(std::string_view nick);
    [[nodiscard]] bool IsUserSpace(std::string_view nick) const;

    // ---- Files.
    // The ComposeGroup document as text (no handle, position or product id); "" when no
    // document can be made.
    [[nodiscard]] virtual std::string GetXmlText() const;
    // A module ("ManyGroup") of the loose cabinets whose centre lies strictly between left and
    // right. False only when no document can be made.
    [[nodiscard]] virtual bool SaveModuleXml(std::string_view path, double left, double right) const;
    // Loads a composition template into this (new) composition and drops empty cabinets.
    [[nodiscard]] virtual bool LoadXml(std::string_view path);
    // The ComposeGroup element of the SaveXml document, appended to `parent`.
    virtual void WriteXmlElement(pugi::xml_node parent) const;

    // ---- Cabinets.
    [[nodiscard]] virtual CGuiGroup* FindCabinetByTemplate(std::string_view path) const;
    // Removes every cabinet's nodes through the scene and destroys the cabinets.
    virtual void RemoveCabinetsFromScene();
    // Puts `replacement` in `old`'s place with copies of old's variables (copied even when old
    // is no child). Old leaves the list as it is, nodes included: the caller owns it then.
    [[nodiscard]] CabinetReplacement ReplaceCabinet(CGuiGroup& old, std::unique_ptr<CGuiGroup> replacement);
    // Each side column (left, then right) becomes the cabinet of its template; the old column
    // leaves the scene and is destroyed. A side without a column or a loadable template stays.
    void ReplaceSideColumns(std::string_view leftPath, std::string_view rightPath);

    // ---- Searches (first match, or null).
    [[nodiscard]] CGuiGroup* FindCrownMoulding() const;
    [[nodiscard]] CGuiGroup* FindSkirtingLine() const;
    [[nodiscard]] CGuiGroup* FindLeftColumnEdging() const;
    [[nodiscard]] CGuiGroup* FindRightColumnEdging() const;
    [[nodiscard]] CGuiGroup* FindLeftSideColumn() const;
    [[nodiscard]] CGuiGroup* FindRightSideColumn() const;
    [[nodiscard]] CGuiGroup* FindLeftUpperColumnCap() const;
    [[nodiscard]] CGuiGroup* FindRightUpperColumnCap() const;
    [[nodiscard]] CGuiGroup* FindLeftLowerColumnCap() const;
    [[nodiscard]] CGuiGroup* FindRightLowerColumnCap() const;
    [[nodiscard]] CGuiGroup* FindLeftEndPanel(const CGuiGroup* except) const;
    [[nodiscard]] CGuiGroup* FindRightEndPanel(const CGuiGroup* except) const;
    [[nodiscard]] CCabinetPart* FindFrontSkirt() const;
    [[nodiscard]] CCabinetPart* FindLeftSkirt() const;
    [[nodiscard]] CCabinetPart* FindRightSkirt() const;
    [[nodiscard]] CCabinetPart* FindTopBoard() const;
    [[nodiscard]] CCabinetPart* FindBackPanelAt(double x, double y, double z) const;
    [[nodiscard]] CCabinetPart* FindPartByNameAt(std::string_view text, double x, double y, double z) const;
    void CollectFeet(std::vector<CGuiGroup*>& feet) const;
    void CollectFullHeightDoors(std::vector<CGuiGroup*>& doors) const;
    int CollectWaveValances(std::vector<CGuiGroup*>& valances) const;
    void RebuildWaveValances();
    // Side boards crossing height z, one per x, in ascending x; answers their number.
    int CollectSideBoardsAtHeight(double z, std::vector<CCabinetPart*>& boards) const;

    // ---- Sections and dividers: wall boards, columns, beams, splits, closing boards, merges.
    // Fits 护墙板 boards under a ceiling (mode -1), a top trim (0) or a bottom trim (1) of `size`.
    virtual void FitWallBoardsToTrim(double size, int mode);
    // Cuts the panels back round a wall column at the left (side 0) or right (1) end and closes
    // it with a 中背板 and a 中竖板; any other side does nothing.
    virtual void EncloseColumn(int side, double width, double depth);
    // Cuts the panels back under a ceiling beam and closes it with a 中背板 and a 中横板.
    virtual void EncloseBeam(double depth, double height);
    // Splits the body panels that `part` touches and whose width spans it.
    virtual void SplitPanelsAroundPart(CCabinetPart& part);
    // Splits the body panels that span [x, x + width] strictly, except those named with `except`.
    virtual void SplitPanelsAtGap(double x, double width, std::string_view except);
    // Whether the two boxes overlap by more than zero on every axis.
    [[nodiscard]] virtual bool OverlapsComposition(const CComposeGroup& other) const;
    // Takes copies of `other`'s cabinets (bodies of the same kind joined); `other` is unchanged.
    virtual void MergeComposition(const CComposeGroup& other);
    // A new composition made of this one and copies of `other`'s cabinets, put into the scene.
    [[nodiscard]] virtual std::unique_ptr<CComposeGroup> MergedCopy(const CComposeGroup& other) const;
    // Filler boards (收口板) against the walls and ceiling: side 0 all, 1 top, 2 left, 3 right.
    virtual void AddClosingBoards(int side);
    // The body's x-thin 侧板 boards whose width formula starts with the space's name.
    virtual int FindSpaceSideBoards(std::string_view name, std::vector<CCabinetPart*>& boards) const;
    // One piece of the body panel `name` per space, between the space dividers.
    virtual void SplitPanelAtSpaces(std::string_view name);
    // The second side board of every divider space (variables of Type "2").
    virtual int ListSpaceDividers(std::vector<CCabinetPart*>& boards) const;

    // ---- Feet and base height.
    // A body standing above 0 comes down to the base, every cabinet with it.
    void DropToFloor();
    // Places `foot` and its copies at the corners; answers the number of feet.
    int PlaceFeet(std::unique_ptr<CGuiGroup> foot);

    // ---- Placement against neighbours and board operations.
    // Overlapping, or this one's origin within `tolerance` of the other's footprint.
    [[nodiscard]] virtual bool IsNear(const CComposeGroup& other, double tolerance) const;
    // Turns as the other does and moves flush beside, above or below it.
    virtual void SnapBeside(const CComposeGroup& other);
    // Stretches the cabinets to their spaces; level 0 also refits overlapping or loose boards.
    virtual void RefitBoards(int level);
    // The span along the wall (top, bottom, left, right) through the scene; 0 when none.
    virtual int GetWallSpan(std::vector<double>& span);
    [[nodiscard]] virtual double GetBodyBaseHeight() const;
    // The first horizontal body or single-board shelf at the world point; null when none.
    [[nodiscard]] virtual CCabinetPart* FindShelfAt(const Vec3d& point) const;
    // The 顶柜 with sliding doors to the top that stands on this one; null when none.
    [[nodiscard]] virtual CComposeGroup* FindTopCabinetAbove() const;
    // A new one-board cabinet (W, H, D variables) appended to the composition.
    CGuiGroup* AddBoardGroup(std::string_view kind, std::string_view name, const Vec3d& position, const Vec3d& size);
    // The body's side boards standing within the width, from left to right, the outer ones
    // included: the bays the template leaves lie between them.
    [[nodiscard]] std::vector<BodySideBoard> BodySideBoards() const;
    // The spans between neighbouring side boards crossing height z, from left to right.
    [[nodiscard]] std::vector<SideBoardSpan> SpansBetweenSideBoards(double z) const;
    // A 层板 between each pair of neighbouring side boards crossing height h; answers the count.
    int AddShelvesBetweenSideBoards(double height, double depth, double thickness);
    // Shortens the boards behind an inset hinged door by the variable PD (set to `inset`).
    void ApplyDoorInset(double inset);

protected:
    // CloneGroup's steps into a copy of the caller's kind; with `everyChild` the models and
    // parts are copied too, not only the cabinets.
    void FillComposeCopy(CComposeGroup& copy, bool everyChild) const;
};

}  // namespace lib3d
