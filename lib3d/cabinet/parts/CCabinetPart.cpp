// The cabinet part: fields, copies, the parameter text, materials and the scene entries.
#include "lib3d/cabinet/parts/CCabinetPart.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/records/NumberText.h"

#include <utility>

namespace lib3d {
namespace {

// Holds the behaviour shared by cabinet parts: copying fields, writing the parameter text,
// evaluating placement formulas and passing scene work on. Scene requests go through Scene(),
// which is null without a session or when the session has no scene, and each caller has its own
// sceneless result. Parent, node and session pointers are observed, not owned, so copying and
// destruction treat them apart from the plain fields. A part should be bound to its session and
// placed in its parent's child list before AddToScene.
std::string JoinNumbers(double a, double b, double c)
{
    return NumberToText(a) + "," + NumberToText(b) + "," + NumberToText(c);
}

}  // namespace

CCabinetPart::CCabinetPart() = default;

CCabinetPart::~CCabinetPart()
{
    // A shown connector model must not outlive its connector.
    if (CabinetScene* scene = Scene()) {
        // Links are shared, so a connector object may outlive this part; its scene model is
        // therefore removed explicitly rather than left to the list's destruction.
        for (const std::shared_ptr<CLink>& link : Links)
            scene->SceneDestroyConnector(*link);
    }
    // An id read back after the part is gone must name nothing.
    if (model)
        model->partHandles.Forget(this);
}

CabinetScene* CCabinetPart::Scene() const
{
    return model ? model->scene : nullptr;
}

// The old session must drop its id before the pointer changes, because afterwards it can't be
// reached from here. Binding the same session again keeps the id, and binding null detaches the
// part.
void CCabinetPart::BindModel(CabinetModelState* state)
{
    if (model && model != state)
        model->partHandles.Forget(this);
    model = state;
}

// Makes a plain base part, so a kind with fields of its own overrides this and copies them after
// CloneBase.
std::unique_ptr<CCabinetPart> CCabinetPart::Clone() const
{
    return CloneBase<CCabinetPart>();
}

// The node pointers are copied too, so two parts would name one scene node until the caller clears
// them, as CloneBase does. The session pointer, the drilling lists and the compiled formulas are
// left alone.
CCabinetPart& CCabinetPart::Assign(const CCabinetPart& other)
{
    if (&other == this)
        return *this;
    placement.Assign(other.placement);
    pid = other.pid;
    sceneNode = other.sceneNode;
    nodeGroup = other.nodeGroup;
    parent = other.parent;
    fx = other.fx;
    fy = other.fy;
    fz = other.fz;
    fsx = other.fsx;
    fsy = other.fsy;
    fsz = other.fsz;
    material = other.material;
    keepmat = other.keepmat;
    BaseMat = other.BaseMat;
    BaseName = other.BaseName;
    visible = other.visible;
    cutPiece = other.cutPiece;
    AlignX = other.AlignX;
    AlignY = other.AlignY;
    AlignZ = other.AlignZ;
    RotationX = other.RotationX;
    RotationY = other.RotationY;
    LinkCode = other.LinkCode;
    Pm2dFile = other.Pm2dFile;
    Lm2dFile = other.Lm2dFile;
    Cm2dFile = other.Cm2dFile;
    return *this;
}

// Unlike Assign this has no check for the same object: copying a part onto itself would still
// clear its matdata.
void CCabinetPart::CopyGeometryFrom(const CCabinetPart& other)
{
    placement.ObjectName = other.placement.ObjectName;
    placement.SizeX = other.placement.SizeX;
    placement.SizeY = other.placement.SizeY;
    placement.SizeZ = other.placement.SizeZ;
    fx = other.fx;
    fy = other.fy;
    fz = other.fz;
    fsx = other.fsx;
    fsy = other.fsy;
    fsz = other.fsz;
    placement.PositionX = other.placement.PositionX;
    placement.PositionY = other.placement.PositionY;
    placement.PositionZ = other.placement.PositionZ;
    parent = other.parent;
    material = other.material;
    material.matdata.clear();
}

void CCabinetPart::AppendPlacementText(std::string& text) const
{
    AppendPlacementText(text, placement.SizeX);
}

// Only the written width is replaced; placement.SizeX stays unchanged. The formulas are written as
// text beside the evaluated numbers, so both forms travel together.
void CCabinetPart::AppendPlacementText(std::string& text, double sizeX) const
{
    const ObjectPlacement& p = placement;
    text += "&objectname=" + p.ObjectName;
    text += "&position=" + JoinNumbers(p.PositionX, p.PositionY, p.PositionZ);
    text += "&rotation=" + JoinNumbers(RotationX, RotationY, p.RotationZ);
    text += "&size=" + JoinNumbers(sizeX, p.SizeY, p.SizeZ);
    text += "&fx=" + fx + "&fy=" + fy + "&fz=" + fz;
    text += "&fsx=" + fsx + "&fsy=" + fsy + "&fsz=" + fsz;
}

// The flip text comes from a virtual call between the placement and material keys, so a model kind
// can add its pair without rewriting the whole string.
std::string CCabinetPart::GetParamString() const
{
    std::string text = "classname=" + placement.ClassName;
    AppendPlacementText(text);
    text += ModelFlipText();
    AppendMaterialText(text);
    text += "&AlignX=" + IntToText(AlignX) + "&AlignY=" + IntToText(AlignY) + "&AlignZ=" + IntToText(AlignZ);
    return text;
}

void CCabinetPart::AppendMaterialText(std::string& text) const
{
    if (!BaseMat.empty())
        text += "&BaseMat=" + BaseMat;
    if (keepmat != 0)
        text += "&keepmat=" + IntToText(keepmat);
    // The angle is written as a whole number: a rotate of 89.6 gives "&matdir=90". Unlike the two
    // keys above it is written even at 0.
    text += "&matdir=" + IntToText(RoundHalfUp(material.rotate));
}

std::string CCabinetPart::ShapedPartParamHead(double sizeX) const
{
    std::string text = "classname=" + placement.ClassName;
    AppendPlacementText(text, sizeX);
    AppendMaterialText(text);
    return text;
}

std::string CCabinetPart::ModelFlipText() const
{
    return {};
}

void CCabinetPart::EvaluateFormulas()
{
    if (!parent)
        return;
    // One binding of the parent's variables serves all six formulas.
    const BoundVars vars = parent->BindVariables();
    ObjectPlacement& p = placement;
    // A formula that fails keeps its value.
    const std::pair<std::string CCabinetPart::*, double*> targets[] = {
        {&CCabinetPart::fsx, &p.SizeX}, {&CCabinetPart::fsy, &p.SizeY}, {&CCabinetPart::fsz, &p.SizeZ},
        {&CCabinetPart::fx, &p.PositionX}, {&CCabinetPart::fy, &p.PositionY}, {&CCabinetPart::fz, &p.PositionZ}};
    for (const auto& [formula, value] : targets) {
        // An empty formula means the number was set directly and stays. The result can be dropped
        // because a failed evaluation leaves the value untouched.
        if (!(this->*formula).empty())
            (void)EvaluatePlacementFormula(formula, vars, *value);
    }
}

bool CCabinetPart::AddToScene()
{
    CabinetScene* scene = Scene();
    // Running sceneless counts as success, so the part stays in its group.
    if (!scene)
        return true;
    if (scene->SceneAddPart(*this))
        return true;
    // No node could be made: the part leaves its group and is destroyed here, after which
    // nothing of it may be touched.
    if (CGuiGroup* group = parent)
        std::unique_ptr<CCabinetPart> dropped = group->RemoveChild(this);
    // The removed part was held only for the if statement above, so with a parent this object is
    // already destroyed here; returning a constant reads no member.
    return false;
}

void CCabinetPart::RebuildNodes()
{
    if (CabinetScene* scene = Scene())
        scene->SceneRefreshPart(*this);
}

// Only a keepmat of 1 blocks the change; other values still let a direct call through.
void CCabinetPart::SetMaterial(const PartMaterial& source, bool takeData)
{
    if (keepmat == 1)
        return;
    const double ownRotate = material.rotate;
    // Moved out first, since the assignment below overwrites the whole material. With takeData
    // set, the saved text is simply dropped. A part turned 90 stays at 90 even when the source has
    // 0.
    std::string ownData = std::move(material.matdata);
    material = source;
    material.rotate = ownRotate;
    if (!takeData)
        material.matdata = std::move(ownData);
}

Vec3d CCabinetPart::MapPointToPart(const Vec3d& point, const CCabinetPart& other) const
{
    if (CabinetScene* scene = Scene())
        return scene->SceneMapPointBetweenParts(*this, point, other);
    // Without a scene the point goes through world coordinates: out of this part's frame, then
    // into the other's.
    return WorldToPartFrame(other, PartFrameToWorld(*this, point));
}

int CCabinetPart::FindNeighbourBoards(std::vector<CCabinetPart*>& parts) const
{
    // Cleared before the scene is looked up, so a sceneless call returns 0 with an empty list, not
    // the caller's old entries.
    parts.clear();
    CabinetScene* scene = Scene();
    return scene ? scene->SceneFindNeighbourParts(*this, parts) : 0;
}

int CCabinetPart::FindCornerJoins(std::vector<CCabinetPart*>& parts) const
{
    parts.clear();
    CabinetScene* scene = Scene();
    return scene ? scene->SceneFindJoinedParts(*this, parts) : 0;
}

// Without a scene the result is 0, below the six limits FitToSpace needs, so a sceneless part
// isn't stretched.
int CCabinetPart::ProbeSpace(std::vector<double>& limits) const
{
    limits.clear();
    CabinetScene* scene = Scene();
    return scene ? scene->SceneProbePartSpace(*this, limits) : 0;
}

// The name is asked of the scene's node, not read from the material field, so it is empty without
// a scene even when a material is set.
std::string CCabinetPart::GetNodeMaterialName() const
{
    CabinetScene* scene = Scene();
    return scene ? scene->SceneGetNodeOverlayTexture(*this) : std::string();
}

}  // namespace lib3d
