// The base of every cabinet element: a board, bar, sweep or model, and every group of them.
// Sizes and positions are mm in the parent group's frame, angles degrees.
#pragma once

#include "lib3d/cabinet/parts/PartMaterial.h"
#include "lib3d/cabinet/parts/HoleRecord.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/formula/BoundFormula.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/scene/ObjectPlacement.h"
#include "lib3d/scene/SceneCoordinates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

struct CNodeGroup;
class CGuiGroup;
class CLink;
class CabinetScene;
struct CabinetModelState;

// A part's box spans (0, 0, 0) to (SizeX, SizeY, SizeZ) in its own frame. A part is owned by
// its parent group's child list (or by whoever made it until it joins one); the parent, the
// scene node and the node group are observers.
class CCabinetPart {
public:
    CCabinetPart();
    virtual ~CCabinetPart();
    CCabinetPart(const CCabinetPart&) = delete;
    CCabinetPart& operator=(const CCabinetPart&) = delete;

    ObjectPlacement placement;
    // What a group's formula pass reads of each child stands together from here to
    // `placementEvaluated`, a few cache lines of the part: the placement's sizes and position,
    // the six formulas, the turns and the compiled forms.
    std::string fx, fy, fz;     // position formulas over the parent's variables
    std::string fsx, fsy, fsz;  // size formulas
    double RotationX = 0.0;
    double RotationY = 0.0;

private:
    // The six formulas compiled, in the order of kPlacementFormulas; made by the second
    // evaluation, never copied (a copy compiles its own).
    std::unique_ptr<std::array<BoundFormula, 6>> boundFormulas;
    bool placementEvaluated = false;  // once, without compiled forms

public:
    std::string pid;
    irr::scene::ISceneNode* sceneNode = nullptr;  // set and cleared by the realisation
    CNodeGroup* nodeGroup = nullptr;              // a realised group's node group
    CGuiGroup* parent = nullptr;
    // The session the part's tree belongs to: its scene and its parts' ids. None: the part
    // runs sceneless. A part joining a group takes the group's; copies keep it.
    CabinetModelState* model = nullptr;
    // The six in the order of a part's position and size (x, y, z, then sizes x, y, z).
    static constexpr std::array<std::string CCabinetPart::*, 6> kPlacementFormulas{
        &CCabinetPart::fx, &CCabinetPart::fy, &CCabinetPart::fz,
        &CCabinetPart::fsx, &CCabinetPart::fsy, &CCabinetPart::fsz};
    // One of the six formulas above (`&CCabinetPart::fx` ...) evaluated against `vars` as
    // EvaluateFormula does: false and `value` untouched when it fails. The first evaluation of
    // a part reads the text; later ones keep the compiled forms, bound to the list. A loaded
    // part is mostly evaluated once (siblings share most results), so loading compiles none.
    // Inline, so that a constant formula picks its compiled slot at compile time.
    bool EvaluatePlacementFormula(const std::string CCabinetPart::*formula, const BoundVars& vars, double& value)
    {
        std::size_t slot = 0;
        while (slot + 1 < kPlacementFormulas.size() && kPlacementFormulas[slot] != formula)
            ++slot;
        if (!boundFormulas) {
            if (!placementEvaluated) {
                placementEvaluated = true;
                return EvaluateFormula(this->*formula, vars.vars, value);
            }
            boundFormulas = std::make_unique<std::array<BoundFormula, 6>>();
        }
        return (*boundFormulas)[slot].Evaluate(this->*formula, vars, value);
    }
    PartMaterial material;
    int keepmat = 0;  // 1: SetMaterial leaves the part; not 0: group material passes skip it
    std::string BaseMat;
    std::string BaseName;
    int visible = 1;
    // A template board that the boards of a wardrobe's order cross: 0 whole; n >= 1 piece n of
    // it cut where the order's dividers cross it (piece 1 is the template's own part, whose
    // formulas give the whole board); -1 taken away where the order's shelves lie.
    int cutPiece = 0;
    // How FitToSpace may stretch along x, y, z: -1 never, 0 as the thin axis allows, 1 also
    // where explicit permission is needed.
    int AlignX = 0;
    int AlignY = 0;
    int AlignZ = 0;
    std::string LinkCode;
    std::string Pm2dFile;
    std::string Lm2dFile;
    std::string Cm2dFile;

    // ---- Production drilling, built and emptied by the production library (PartDrilling). A
    // copy of a part starts with all three empty.
    std::vector<LineRuleSet> LineSetsOfPart;     // copies of the rule sets that apply
    std::vector<std::shared_ptr<CLink>> Links;   // the board's connectors
    std::vector<std::unique_ptr<HoleRecord>> Holes;  // drilled into it, by its own or others' connectors

    // A new part of the same kind with every field copied, no scene node and no node group.
    // It keeps the parent pointer but is in no child list: the caller adds it where it belongs.
    [[nodiscard]] virtual std::unique_ptr<CCabinetPart> Clone() const;
    // Name, sizes, formulas, position, parent and material of `other`; the copied material
    // loses its matdata. Class name, rotations, production texts and Align values stay.
    virtual void CopyGeometryFrom(const CCabinetPart& other);
    // "classname=...&objectname=...&position=x,y,z&rotation=...&size=...&fx=..." (the part
    // parameter text the cabinet commands exchange).
    [[nodiscard]] virtual std::string GetParamString() const;
    // Evaluates the six formulas against the parent's variables; a failing formula keeps its
    // value. Needs a parent.
    virtual void EvaluateFormulas();
    // The reference point inside the box: (0, 0, 0) for the base part.
    [[nodiscard]] virtual Vec3d GetPivotOffset() const;
    [[nodiscard]] virtual Vec3d LocalToWorld(const Vec3d& point) const;
    [[nodiscard]] virtual Vec3d WorldToLocal(const Vec3d& point) const;
    [[nodiscard]] virtual Vec3d GetWorldCenter() const;
    // Whether the boxes overlap strictly (a shared face does not); only parts of one cabinet
    // (the same grandparent) can.
    [[nodiscard]] virtual bool IsTouching(const CCabinetPart& other) const;
    // Stretches the part into the free space the scene finds around it: mode 0 by the thin
    // axis, 1 width, 2 depth, 3 height. Nothing when fewer than six limits are found.
    virtual void FitToSpace(int mode);
    [[nodiscard]] virtual bool IsSingleChildBoard() const;
    // Gives the part its scene node. The part must be in its parent's child list. False when
    // the scene could make no node: the part has then been taken out of its parent and
    // destroyed, and must not be touched. Without a scene the part stays, without a node.
    [[nodiscard]] virtual bool AddToScene();
    virtual void RebuildNodes();
    // Takes every field of `source` except `rotate` (the grain stays) and, unless `takeData`,
    // matdata. Nothing when keepmat is exactly 1.
    virtual void SetMaterial(const PartMaterial& source, bool takeData);
    // 0 none, 1 y, 2 x, 3 z: the axis of the board's thickness.
    [[nodiscard]] virtual int GetThinAxis() const;
    // (face size, face size, thickness), the face sizes in grain order.
    [[nodiscard]] virtual std::array<double, 3> GetGrainSize() const;
    // (face size, face size, thickness) as the board is cut.
    [[nodiscard]] virtual std::array<double, 3> GetBoardSize() const;
    // A point of this part's frame in `other`'s frame, through the scene.
    [[nodiscard]] virtual Vec3d MapPointToPart(const Vec3d& point, const CCabinetPart& other) const;
    // The nearest part above, below, beyond x = 0, x = SizeX, y = 0, y = SizeY (null where
    // none): the list is replaced; the result is the scene's count.
    virtual int FindNeighbourBoards(std::vector<CCabinetPart*>& parts) const;
    // The parts touching the box's six faces in that order (null where none).
    virtual int FindCornerJoins(std::vector<CCabinetPart*>& parts) const;
    // The free space around the part in its position's frame: top, bottom, low x, high x,
    // low y, high y. 6 when all were found.
    virtual int ProbeSpace(std::vector<double>& limits) const;
    [[nodiscard]] virtual std::string GetNodeMaterialName() const;
    // One banding code per edge of the board (0 none, 1 thin, 2 thick): four, or as many as
    // the special edge its name matches gives; the list is replaced. 0 without a thin axis.
    virtual int GetEdgeBanding(std::vector<int>& codes) const;

    // The scene of the part's session, or null.
    [[nodiscard]] CabinetScene* Scene() const;
    // The part (a group with every part under it) joins the session; its id in another
    // session is given back.
    virtual void BindModel(CabinetModelState* state);

    // Copies every field of `other`, the observers included, but not its drilling: connectors
    // and holes have one owner. The session stays.
    CCabinetPart& Assign(const CCabinetPart& other);

    // Cuts the board back round a column in a back corner (mode 0 left, 1 right) by a wide and
    // b deep. A shelf becomes a new shaped board (a vbar), returned for the caller to put in
    // its place; otherwise null, the board changed in place or not at all.
    [[nodiscard]] std::unique_ptr<CCabinetPart> NotchBoardForColumn(int mode, double a, double b);
    // Cuts the board back under a beam at the top back, a high and b deep. A side board that
    // keeps a step becomes a new shaped board (an hbar); otherwise null as above.
    [[nodiscard]] std::unique_ptr<CCabinetPart> NotchBoardForBeam(double a, double b);
    // Cuts the board in two across x (axis 1) at `at` of the parent's x, leaving `gap`: this
    // board keeps the left piece, the right piece is returned. Null, nothing changed, for
    // another axis or a cut that leaves either piece without length.
    [[nodiscard]] std::unique_ptr<CCabinetPart> SplitBarAt(int axis, double at, double gap);

protected:
    // The parameter text up to the size formulas (groups write their own head).
    void AppendPlacementText(std::string& text) const;
    // The same with `sizeX` written as the width.
    void AppendPlacementText(std::string& text, double sizeX) const;
    // The parameter text of shaped parts and sweeps: the part's text without "Flip" and the
    // closing Align keys, the width given.
    [[nodiscard]] std::string ShapedPartParamHead(double sizeX) const;
    // "&BaseMat=" (when set), "&keepmat=" (when not 0) and "&matdir=".
    void AppendMaterialText(std::string& text) const;
    // The "&Flip=" pair of a model's parameter text; empty for other kinds.
    [[nodiscard]] virtual std::string ModelFlipText() const;
    // Clone's common steps for a kind: the base fields, node pointers cleared.
    template <class Kind>
    [[nodiscard]] std::unique_ptr<Kind> CloneBase() const
    {
        auto copy = std::make_unique<Kind>();
        copy->Assign(*this);
        copy->model = model;
        copy->sceneNode = nullptr;
        copy->nodeGroup = nullptr;
        return copy;
    }
};

}  // namespace lib3d
