// A board's drilling lists: clearing and rebuilding them, and the counts the production
// record reads.
#include "lib3d/cabinet/production/PartDrilling.h"

#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {

// OwnHoles is emptied link by link because a CLink is held by shared pointer: dropping it from
// Links need not end it, and a link kept elsewhere would still list its holes.
void ClearDrilling(CCabinetPart& board)
{
    CabinetScene* scene = board.Scene();
    for (const std::shared_ptr<CLink>& link : board.Links) {
        link->OwnHoles.clear();
        if (scene != nullptr)
            scene->SceneDestroyConnector(*link);
    }
    board.Links.clear();
    board.Holes.clear();
}

int RebuildDrilling(CCabinetPart& board)
{
    SelectLineSets(board);
    // Copies: a rule set's own making may not see the list change under it.
    const std::vector<LineRuleSet> sets = board.LineSetsOfPart;
    // The order of the sets matters: a dowel moves 32 mm along where a cam fitting of an earlier
    // set already sits.
    for (const LineRuleSet& set : sets)
        MakeHardware(board, set);
    // The size of the whole list, so links that were there before the call count too.
    return static_cast<int>(board.Links.size());
}

// `side` is written only when the answer is 1; with 0 or 2 the caller's old value stays.
int GetHoleSide(const CCabinetPart& board, int& side)
{
    if (board.Holes.empty())
        return 0;
    bool front = false;
    bool back = false;
    for (const std::unique_ptr<HoleRecord>& hole : board.Holes) {
        front = front || hole->Face == 0;
        back = back || hole->Face == 1;
    }
    if (front && back)
        return 2;
    side = back ? 2 : 1;
    return 1;
}

// Each insert hole counts at most once, by its first later match. Three at one point on faces 0,
// 1, 0 give 2: the first pairs with the second, the second with the third. X 99.6 matches 100.4,
// but 100.4 does not match 100.5, which rounds to 101.
int CountGlueHoles(const CCabinetPart& board)
{
    if (board.placement.SizeX == 0.0 || board.placement.SizeY == 0.0 || board.placement.SizeZ == 0.0)
        return 0;
    const auto isInsert = [](const HoleRecord& hole) {
        return hole.Name == "胶粒孔" && (hole.Face == 0 || hole.Face == 1);
    };
    int count = 0;
    for (std::size_t i = 0; i < board.Holes.size(); ++i) {
        const HoleRecord& first = *board.Holes[i];
        if (!isInsert(first))
            continue;
        for (std::size_t j = i + 1; j < board.Holes.size(); ++j) {
            const HoleRecord& second = *board.Holes[j];
            if (isInsert(second) && second.Face != first.Face && RoundHalfUp(second.X) == RoundHalfUp(first.X) &&
                RoundHalfUp(second.Y) == RoundHalfUp(first.Y)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

int CountLinkRods(const CCabinetPart& board, const CCabinetPart& other)
{
    if (other.GetThinAxis() != board.GetThinAxis())
        return 0;
    int count = 0;
    for (const std::unique_ptr<HoleRecord>& hole : board.Holes) {
        // The hole refers to its connector weakly; one whose connector is gone is skipped.
        const std::shared_ptr<CLink> link = hole->Link.lock();
        if (link && link->Name == "双头连杆" && link->Part == &other)
            ++count;
    }
    return count;
}

// Two passes, because clearing a board just before its own rebuild would wipe the holes an earlier
// board had already drilled into it.
void RedrillBoards(CGuiGroup& group)
{
    std::vector<CCabinetPart*> boards;
    group.CollectBoards(boards);
    for (CCabinetPart* board : boards)
        ClearDrilling(*board);
    for (CCabinetPart* board : boards)
        RebuildDrilling(*board);
}

}  // namespace lib3d
