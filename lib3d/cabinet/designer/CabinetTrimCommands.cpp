// Trims on a cabinet: caps on column edgings.
#include "lib3d/cabinet/designer/CabinetOperations.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"

#include <memory>
#include <string>

namespace lib3d {

// Adds a column cap to the composition whose column edging was picked, with size, model and name
// taken from the command text. The work runs in a fixed order: find the edging and its
// composition, refuse if that corner already has a cap, build a model part, wrap it in a group,
// then hand the group to the composition and realise it. Every refusal comes before AddChild, so a
// false answer leaves the composition unchanged.
bool AddColumnCap(CabinetCommandContext& c, const CabinetPick& pick, std::string_view text)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* edging = realiser.FindCabinetGroupOfNode(pick.node);
    auto* composition = edging ? dynamic_cast<CComposeGroup*>(edging->parent) : nullptr;
    if (!composition || edging->GoodsType != "柱包边")
        return false;
    const std::string name = GetRecordValue("name", text);
    // Any name other than "上柱头", an empty one included, is handled as a lower cap.
    const bool upper = name == "上柱头";
    // The side comes from the edging's position against half the composition's width: at width
    // 3000 an edging at 1200 is left, while one at exactly 1500 counts as right.
    const bool left = edging->placement.PositionX < composition->placement.SizeX / 2.0;
    const CGuiGroup* existing = left ? (upper ? composition->FindLeftUpperColumnCap() : composition->FindLeftLowerColumnCap())
                                     : (upper ? composition->FindRightUpperColumnCap()
                                              : composition->FindRightLowerColumnCap());
    if (existing)
        return false;

    auto part = std::make_unique<CModelPart>();
    ObjectPlacement& p = part->placement;
    p.SizeX = platform::text::ParseInt(GetRecordValue("width", text));
    p.SizeY = platform::text::ParseInt(GetRecordValue("length", text));
    p.SizeZ = platform::text::ParseInt(GetRecordValue("height", text));
    p.RotationZ = platform::text::ParseDouble(GetRecordValue("angle", text));
    p.ObjectName = name;
    part->modelfile = GetRecordValue("modelfile", text);
    // The model path is tried as given first, then with the program folder put directly in front
    // of it; no separator is inserted here.
    if (!platform::fs::Exists(part->modelfile))
        part->modelfile = platform::fs::GetProgramFolder() + part->modelfile;
    if (!platform::fs::Exists(part->modelfile))
        return false;
    part->LinkCode = GetRecordValue("LinkCode", text);
    part->fx = "0";
    part->fy = "0";
    part->fz = "0";

    auto cap = std::make_unique<CGuiGroup>();
    cap->GoodsType = "柱头";
    ObjectPlacement& g = cap->placement;
    g.ObjectName = name;
    g.SizeX = p.SizeX;
    g.SizeY = p.SizeY;
    g.SizeZ = p.SizeZ;
    // The group's variables repeat the part's size, with H taken from SizeZ and D from SizeY, so
    // height and depth must not be swapped.
    cap->AddVar("W", "宽度", "", p.SizeX);
    cap->AddVar("H", "高度", "", p.SizeZ);
    cap->AddVar("D", "深度", "", p.SizeY);
    cap->LinkCode = part->LinkCode.empty() ? ReadLinkCodeFile(part->modelfile) : part->LinkCode;
    const ObjectPlacement& e = edging->placement;
    g.PositionX = e.PositionX;
    // The cap starts where the edging's depth ends: an edging at y 10 with SizeY 20 puts it at y
    // 30. In height, an upper cap sits at the composition's SizeZ and a lower one at the edging's
    // own z.
    g.PositionY = e.PositionY + e.SizeY;
    g.PositionZ = upper ? composition->placement.SizeZ : e.PositionZ;
    cap->fz = upper ? "H" : "";
    cap->fx = edging->fx;
    cap->GroupType = 2;
    static_cast<void>(cap->AddChild(std::move(part)));
    // Ownership passes to the composition here and `cap` is empty afterwards, so the remaining
    // steps work through the returned reference.
    CGuiGroup& placed = *composition->AddChild(std::move(cap));
    if (!composition->material.imagefile.empty())
        placed.SetMaterial(composition->material, true);
    // Material and variables are settled before the group is realised, so that its scene nodes are
    // made from the final values.
    placed.UpdateVariables();
    static_cast<void>(realiser.RealiseCabinetGroup(placed, false));
    // Trim paths take column caps into account, so the line on the cap's side, crown for upper and
    // skirting for lower, has its node transforms updated once the cap is in place.
    if (CGuiGroup* line = upper ? composition->FindCrownMoulding() : composition->FindSkirtingLine())
        realiser.UpdateGroupNodeTransforms(*line);
    return true;
}

}  // namespace lib3d
