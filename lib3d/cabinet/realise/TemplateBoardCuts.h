// A wardrobe template's own boards where the boards of its order cross them: a shelf or rod that a
// divider runs through is cut at it, a piece to each cell; one that the order's shelves lie on gives
// way to them; a drawer a divider runs through takes the cell it stands in most. Laid again from
// the template's formulas at every change, so that a board comes back whole where nothing of the
// order crosses it any longer. The pieces and the boards given way say so (`cutPiece`), in the
// composition's file too.
#pragma once

namespace lib3d {

class CComposeGroup;

// `FitTemplateBoards`, once the order's dividers and shelves stand where they are to stand: the
// body's boards other than its side boards whose place and width are formulas, and the drawers.
// A piece made joins the body (and the scene when the body has its nodes); a piece no longer
// wanted leaves both; a board given way keeps its formulas and loses its node. The caller updates
// the other nodes.
void FitTemplateBoards(CComposeGroup& composition);

// Whether a board or drawer of the composition stands cut or given way: a saved wardrobe that holds
// one is fitted again once its formulas have laid its boards whole.
[[nodiscard]] bool HoldsFittedTemplateBoards(const CComposeGroup& composition);

}  // namespace lib3d
