// A wardrobe template's boards cut at its order's dividers and given way to its order's shelves.
#include "lib3d/cabinet/realise/TemplateBoardCuts.h"

#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/realise/WardrobeBoxes.h"
#include "lib3d/records/NumberText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// A cell narrower than this (mm) takes no piece: a divider flush with a board's end leaves none.
constexpr double kNarrowestPiece = 1.0;

struct Cell {
    double x0, x1;
};

// The stretches of [x0, x1] that no cut covers, left to right.
std::vector<Cell> CellsBetween(double x0, double x1, std::vector<std::pair<double, double>> cuts)
{
    std::ranges::sort(cuts);
    std::vector<Cell> cells;
    double from = x0;
    for (const auto& [start, end] : cuts) {
        if (std::min(start, x1) - from >= kNarrowestPiece)
            cells.push_back({from, std::min(start, x1)});
        from = std::max(from, end);
    }
    if (x1 - from >= kNarrowestPiece)
        cells.push_back({from, x1});
    return cells;
}

std::vector<std::pair<double, double>> CutsThrough(const FrameBox& board, const std::vector<FrameBox>& dividers)
{
    std::vector<std::pair<double, double>> cuts;
    for (const FrameBox& divider : dividers)
        if (BoxesMeet(board, divider))
            cuts.emplace_back(divider.x0, divider.x1);
    return cuts;
}

// A board of the template the order's boards may cross: no side board, and laid whole again by
// its formulas for place and width.
bool IsFittable(const CCabinetPart& part)
{
    return !AsGroup(&part) && !IsBodyUpright(part) && part.cutPiece < 2 && !part.fx.empty() && !part.fsx.empty();
}

// The pieces cut from `board` beyond its first, by their numbers: copies of it, formulas and all.
std::vector<CCabinetPart*> PiecesOf(const CGuiGroup& body, const CCabinetPart& board)
{
    std::vector<CCabinetPart*> pieces;
    for (std::size_t i = 0; i < body.ChildCount(); ++i) {
        CCabinetPart* part = body.Child(i);
        if (part != &board && part->cutPiece >= 2 && part->placement.ObjectName == board.placement.ObjectName &&
            part->fx == board.fx && part->fz == board.fz && part->fsx == board.fsx)
            pieces.push_back(part);
    }
    std::ranges::sort(pieces, {}, &CCabinetPart::cutPiece);
    return pieces;
}

void Lay(CCabinetPart& part, const Cell& cell, double offset)
{
    part.placement.PositionX = cell.x0 - offset;
    part.placement.SizeX = cell.x1 - cell.x0;
}

void FitBoard(CGuiGroup& body, CCabinetPart& board, const std::vector<FrameBox>& dividers,
              const std::vector<FrameBox>& shelves)
{
    std::vector<CCabinetPart*> pieces = PiecesOf(body, board);
    if (board.cutPiece != 0 || !pieces.empty())
        board.EvaluateFormulas();
    const FrameBox whole = BoxInComposition(board);
    const double offset = whole.x0 - board.placement.PositionX;
    const bool givenWay = std::ranges::any_of(shelves, [&](const FrameBox& shelf) { return BoxesMeet(whole, shelf); });
    const std::vector<Cell> cells =
        givenWay ? std::vector<Cell>{} : CellsBetween(whole.x0, whole.x1, CutsThrough(whole, dividers));
    const bool realised = body.nodeGroup != nullptr;

    const std::size_t wanted = cells.size() > 1 ? cells.size() - 1 : 0;
    while (pieces.size() > wanted) {
        body.DeleteChild(pieces.back());
        pieces.pop_back();
    }
    while (pieces.size() < wanted) {
        std::unique_ptr<CCabinetPart> copy = board.Clone();
        copy->cutPiece = static_cast<int>(pieces.size()) + 2;
        Lay(*copy, cells[pieces.size() + 1], offset);
        CCabinetPart* added = body.AddChild(std::move(copy));
        // A piece whose node cannot be made is gone again; the board stays cut short of it.
        if (realised && !added->AddToScene())
            break;
        pieces.push_back(added);
    }
    if (cells.empty()) {
        board.cutPiece = -1;
        board.placement.SizeX = 0;
        if (CabinetScene* scene = board.Scene(); scene && board.sceneNode)
            scene->SceneDeletePart(board);
        return;
    }
    board.cutPiece = cells.size() > 1 ? 1 : 0;
    Lay(board, cells.front(), offset);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->cutPiece = static_cast<int>(i) + 2;
        Lay(*pieces[i], cells[i + 1], offset);
    }
    if (realised && !board.sceneNode)
        (void)board.AddToScene();
}

// A drawer's width and place as the cut gave them: its own formula in brackets and what the cut
// takes off or adds ("(L1)-459", "(T)+477"), so that each of its later evaluations keeps them and
// a fit takes the bracket off again first.
std::string CutFormula(const std::string& formula, char sign, double amount)
{
    return "(" + formula + ")" + sign + FormatFixed(amount, 4);
}

std::string UncutFormula(const std::string& formula)
{
    const std::size_t close = formula.rfind(')');
    if (formula.empty() || formula.front() != '(' || close == std::string::npos || close + 1 >= formula.size())
        return formula;
    const char sign = formula[close + 1];
    return sign == '-' || sign == '+' ? formula.substr(1, close - 1) : formula;
}

// A drawer a divider runs through takes the widest of the cells its width leaves (the leftmost of
// equal ones), within its own limits; it needs formulas for its place and width to be laid whole
// again.
void FitDrawer(CGuiGroup& drawer, const std::vector<FrameBox>& dividers)
{
    if (drawer.fx.empty() || drawer.fsx.empty())
        return;
    if (drawer.cutPiece != 0) {
        drawer.fx = UncutFormula(drawer.fx);
        drawer.fsx = UncutFormula(drawer.fsx);
        drawer.cutPiece = 0;
        drawer.UpdateVariables();
    }
    const FrameBox whole = BoxOfGroup(drawer);
    const std::vector<std::pair<double, double>> cuts = CutsThrough(whole, dividers);
    const std::vector<Cell> cells = cuts.empty() ? std::vector<Cell>{} : CellsBetween(whole.x0, whole.x1, cuts);
    if (cells.empty())
        return;
    const Cell widest = *std::ranges::max_element(cells, {}, [](const Cell& c) { return c.x1 - c.x0; });
    drawer.cutPiece = 1;
    drawer.fx = CutFormula(drawer.fx, '+', widest.x0 - whole.x0);
    drawer.fsx = CutFormula(drawer.fsx, '-', (whole.x1 - whole.x0) - (widest.x1 - widest.x0));
    drawer.UpdateVariables();
}

}  // namespace

void FitTemplateBoards(CComposeGroup& composition)
{
    CGuiGroup* body = composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr;
    if (!body || body->GoodsType != "柜体")
        return;
    std::vector<FrameBox> dividers;
    for (const CGuiGroup* divider : OrderDividers(composition))
        dividers.push_back(BoxOfGroup(*divider));
    std::vector<FrameBox> shelves;
    for (const CGuiGroup* shelf : OrderShelves(composition))
        shelves.push_back(BoxOfGroup(*shelf));
    if (dividers.empty() && shelves.empty() && !HoldsFittedTemplateBoards(composition))
        return;
    // The originals first: fitting one adds and removes pieces at the end of the list.
    std::vector<CCabinetPart*> boards;
    for (std::size_t i = 0; i < body->ChildCount(); ++i)
        if (IsFittable(*body->Child(i)))
            boards.push_back(body->Child(i));
    for (CCabinetPart* board : boards)
        FitBoard(*body, *board, dividers, shelves);
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        if (CGuiGroup* drawer = AsGroup(composition.Child(i)); drawer && drawer->GoodsType == "抽屉")
            FitDrawer(*drawer, dividers);
}

bool HoldsFittedTemplateBoards(const CComposeGroup& composition)
{
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        const CGuiGroup* group = AsGroup(composition.Child(i));
        if (!group)
            continue;
        if (group->cutPiece != 0)
            return true;
        if (group->GoodsType != "柜体")
            continue;
        for (std::size_t j = 0; j < group->ChildCount(); ++j)
            if (group->Child(j)->cutPiece != 0)
                return true;
    }
    return false;
}

}  // namespace lib3d
