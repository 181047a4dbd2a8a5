// A board's drilling lists: clearing and rebuilding them, and the counts the production
// record reads.
#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {

void CCabinetPart::ClearDrilling()
{
    CabinetScene* scene = Scene();
    for (const std::shared_ptr<CLink>& link : Links) {
        link->OwnHoles.clear();
        if (scene != nullptr)
            scene->SceneDestroyConnector(*link);
    }
    Links.clear();
    Holes.clear();
}

int CCabinetPart::RebuildDrilling()
{
    SelectLineSets();
    // Copies: a rule set's own making may not see the list change under it.
    const std::vector<LineRuleSet> sets = LineSetsOfPart;
    for (const LineRuleSet& set : sets)
        MakeHardware(set);
    return static_cast<int>(Links.size());
}

int CCabinetPart::GetHoleSide(int& side) const
{
    if (Holes.empty())
        return 0;
    bool front = false;
    bool back = false;
    for (const std::unique_ptr<HoleRecord>& hole : Holes) {
        front = front || hole->Face == 0;
        back = back || hole->Face == 1;
    }
    if (front && back)
        return 2;
    side = back ? 2 : 1;
    return 1;
}

int CCabinetPart::CountGlueHoles() const
{
    if (placement.SizeX == 0.0 || placement.SizeY == 0.0 || placement.SizeZ == 0.0)
        return 0;
    const auto isInsert = [](const HoleRecord& hole) {
        return hole.Name == "胶粒孔" && (hole.Face == 0 || hole.Face == 1);
    };
    int count = 0;
    for (std::size_t i = 0; i < Holes.size(); ++i) {
        const HoleRecord& first = *Holes[i];
        if (!isInsert(first))
            continue;
        for (std::size_t j = i + 1; j < Holes.size(); ++j) {
            const HoleRecord& second = *Holes[j];
            if (isInsert(second) && second.Face != first.Face && RoundHalfUp(second.X) == RoundHalfUp(first.X) &&
                RoundHalfUp(second.Y) == RoundHalfUp(first.Y)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

int CCabinetPart::CountLinkRods(const CCabinetPart& other) const
{
    if (other.GetThinAxis() != GetThinAxis())
        return 0;
    int count = 0;
    for (const std::unique_ptr<HoleRecord>& hole : Holes) {
        const std::shared_ptr<CLink> link = hole->Link.lock();
        if (link && link->Name == "双头连杆" && link->Part == &other)
            ++count;
    }
    return count;
}

void CGuiGroup::RedrillBoards()
{
    std::vector<CCabinetPart*> boards;
    CollectBoards(boards);
    for (CCabinetPart* board : boards)
        board->ClearDrilling();
    for (CCabinetPart* board : boards)
        board->RebuildDrilling();
}

}  // namespace lib3d
