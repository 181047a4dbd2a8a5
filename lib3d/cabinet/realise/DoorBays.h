// The carcass's partitions behind the joints of a row of hinged leaves, so that every leaf or
// pair of leaves opens onto a bay of its own.
#pragma once

#include <vector>

namespace lib3d {

class CComposeGroup;
class CabinetRealiser;

// `joints`: the middles of the gaps between neighbouring leaves, mm along the composition's width.
// The partitions are the side boards (named "…侧板", thin across the width) of the composition's
// body strictly inside its width. Where the body's bays are the composition's spaces in their
// order (the side boards from left to right with the fixed spaces' widths between them), the
// fixed spaces are set so that each partition's middle stands at a joint: of the ways that fit
// the spaces' limits, the one with the fewest leaves in its fullest bay (a leaf or a pair each,
// where the bays allow), then the one that moves the partitions least; the body and everything
// sized by the spaces follow. Partitions already there, or standing across joints where no way
// fits, stay; so do all of them, silently, where the user set a bay by hand (userSpaces).
// Otherwise (fewer joints than partitions, no way within the limits, bays that are no such spaces)
// the partitions stay where they are, the user is told why, and the answer is false.
bool AlignPartitionsToJoints(CabinetRealiser& realiser, CComposeGroup& composition, const std::vector<double>& joints);

}  // namespace lib3d
