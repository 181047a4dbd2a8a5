// The editing commands on chosen objects. Each is one edit and one undo step (none when nothing
// changed); ids that name no object are skipped. Edits that move openings or walls rewrite the
// hole texts of the walls concerned. Distances come in mm, angles in degrees.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

// Copies beside the originals, `offset` plan units away; an opening standing in a wall is
// copied along its wall instead, past its own width. Copies get free names and plan names and
// leave the 3D identity (`NodeID`) and the wizard room behind. Returns the copies' ids.
std::vector<ObjectId> CopyObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids,
                                  PlanPoint offset);

// "CountX=..&CountY=..&DisX=..&DisY=..": copies in a grid, DisX and DisY mm between neighbours.
inline constexpr int MaxArrayCount = 100;
inline constexpr int MaxArrayCopies = 1000;
// False with `message` when a count is not a whole number from 1 to MaxArrayCount, the copies
// would be more than MaxArrayCopies, or a distance is not a finite number; nothing is copied.
[[nodiscard]] bool ArrayCopy(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids,
                             std::string_view text, std::string& message);

// Mirrors box objects in place (see MirrorObject); false when none could be.
bool MirrorObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, bool acrossWidth);

// Turns each object about its own centre, or all about the middle of their common bounds.
void RotateObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, double degrees,
                   bool aboutCommonCentre);

void MoveObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, double dxMillimetres,
                 double dyMillimetres);

// "AlignX=left|right|center|link|none&AlignY=top|bottom|center|link|none": the objects after the
// first are lined up with it by their bounds; "link" puts each against the one before it. False
// with `message` for fewer than two objects or an unknown choice.
[[nodiscard]] bool AlignObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids,
                                std::string_view text, std::string& message);

// To the top (drawn last in their layer) or the bottom, keeping their order among themselves.
void ReorderObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, bool toTop);

// Frozen objects (`freeze` "1") cannot be picked; with no ids every object thaws.
void FreezeObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids);

void SetObjectColour(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, std::uint32_t rgb);

// "name&size&BBGGRR" and "&1" for italic onto the texts and dimensions among the objects: keys
// `fontname`, `fontsize`, `fontcolor` (the colour number as given, decimal), `fontitalic`.
[[nodiscard]] bool SetObjectFont(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids,
                                 std::string_view text, std::string& message);

enum class ValueField { Length, Width, Height, Rotation, X, Y, Z };
// One figure of FiguresOf set to `text`; false with `message` when it is not a number in range
// or the object has no such figure.
[[nodiscard]] bool SetObjectValue(PlanDocument& document, UndoStack& undo, ObjectId id, ValueField field,
                                  std::string_view text, std::string& message);

// Removes the objects, and the doors, windows and openings standing in removed walls with them,
// as one edit.
void DeleteObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids);

// A text object "文字#n" at the point: `text` (free text), `fontname`, `fontsize`, `fontcolor`,
// and a box as wide as the text needs at its size. Returns its id, 0 for an empty text.
ObjectId AddTextObject(PlanDocument& document, UndoStack& undo, PlanPoint at, std::string_view text);
// Gives a text object new words; an empty text deletes it.
void SetObjectText(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view text);

}  // namespace planmovie
