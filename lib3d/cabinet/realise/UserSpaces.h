// The bays (开间) of a wardrobe that the user set by hand: kept through later changes of its
// size while they leave the flexible bay room, given up as far as they must when they do not.
#pragma once

#include <string>

namespace lib3d {

class CComposeGroup;

// `KeepUserSpacesFitting`, once the composition has been evaluated: the flexible space keeps at
// least its own Min, or the board thickness T without one (18 without T), so that its bay holds a
// board. Where the spaces the user set (`CComposeGroup::userSpaces`) leave it less, they give up
// what it lacks, the last set first, none below its own Min; the composition is evaluated again.
// Answers what to tell, a sentence per space changed ("左开间1200在宽度1200的衣柜里放不下，已改为
// 1128。"); empty when every space fits.
[[nodiscard]] std::string KeepUserSpacesFitting(CComposeGroup& composition);

}  // namespace lib3d
