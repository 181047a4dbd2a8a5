// A drawer edited from its settings, a curtain body rolled up.
#include "lib3d/commands/cabinet/DrawerCurtainEdits.h"

#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/ModelFileLookup.h"

namespace lib3d {

namespace {

// A gap or allowance a template may leave out: 18 mm, one board, when it does.
constexpr double DefaultAllowance = 18.0;
// A rolled-up body hangs this much less deep (mm).
constexpr double RollUpDepthLoss = 20.0;

double VarOrAllowance(const CGuiGroup& group, std::string_view nick)
{
    double value = DefaultAllowance;
    return group.GetVarValue(nick, value) ? value : DefaultAllowance;
}

}  // namespace

void ApplyDrawerSettings(CDrawerUnit& drawer, const DrawerSettingsAnswer& answer)
{
    const CGuiGroup* composition = drawer.parent;
    if (!composition)
        return;
    ObjectPlacement& p = drawer.placement;
    const double front = composition->placement.SizeY - VarOrAllowance(*composition, "GD");
    const double depth = answer.rail.length + VarOrAllowance(drawer, "MD");
    p.PositionY = front - depth;
    drawer.Rail = answer.rail;
    drawer.SetVarValue("TW", answer.rail.width);
    drawer.SetSizeVariables(p.SizeX, p.SizeZ, depth);
    drawer.RebuildNodes();
    drawer.CoverUp = answer.coverUp;
    drawer.CoverDown = answer.coverDown;
    drawer.CoverLeft = answer.coverLeft;
    drawer.CoverRight = answer.coverRight;
    drawer.FitToSpace(0);
}

bool RollUpCurtainBody(CGuiGroup& body, std::string_view programFolder)
{
    const CGuiGroup* composition = body.parent;
    if (!composition || composition->GoodsType != "窗帘" || body.GoodsType != "帘身" || body.ChildCount() == 0)
        return false;
    auto* model = dynamic_cast<CModelPart*>(body.Child(0));
    if (!model || model->placement.ClassName != "model")
        return false;
    // Named without its extension: the library may hold the model under another model format.
    const std::string rolledUp = GetFileBaseName(RolledUpCurtainModel);
    if (GetFileBaseName(model->modelfile) == rolledUp)
        return true;
    // The model is looked for before the part takes it: a missing one leaves the body whole. The
    // part keeps the file found, so that a saved curtain loads it again.
    const std::string file = ResolveModelFile(
        UnderProgramFolder(programFolder, "\\定制产品\\模型\\" + std::string(RolledUpCurtainModel)));
    if (file.empty())
        return false;
    model->modelfile = file;
    model->placement.SizeY -= RollUpDepthLoss;
    model->RebuildNodes();
    return true;
}

}  // namespace lib3d
