// A board's production drilling: its connectors and holes, made from the rule sets of the
// production settings. Every board of a composition is cleared before any is rebuilt: a
// connector drills into its neighbour too.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/production/CLink.h"

namespace lib3d {

class CGuiGroup;

// Drops every connector of the board (its shown model through the scene) and every hole.
void ClearDrilling(CCabinetPart& board);
// Refills LineSetsOfPart with the rule sets of the production settings that apply.
int SelectLineSets(CCabinetPart& board);
// The connectors of one rule set, validated, drilled and appended; answers how many.
int MakeHardware(CCabinetPart& board, const LineRuleSet& set);
int MakeDoorHinges(CCabinetPart& board, const LineRuleSet& set);
int MakeGrooveLinks(CCabinetPart& board, const LineRuleSet& set);
// SelectLineSets, then MakeHardware with each; answers the number of Links. Does not clear.
int RebuildDrilling(CCabinetPart& board);
// 0 without holes; 2 when both large faces have holes; else 1 and `side` 1 (face 0, or no
// hole on a large face) or 2 (face 1).
[[nodiscard]] int GetHoleSide(const CCabinetPart& board, int& side);
// Glue-insert holes on a large face with a later one on the other face at the same rounded
// X and Y.
[[nodiscard]] int CountGlueHoles(const CCabinetPart& board);
// Holes of double-ended rods in `board` whose connector belongs to `other`; 0 when the thin
// axes differ.
[[nodiscard]] int CountLinkRods(const CCabinetPart& board, const CCabinetPart& other);
// Clears the drilling of every production board of the group, then rebuilds each in the same
// order.
void RedrillBoards(CGuiGroup& group);

}  // namespace lib3d
