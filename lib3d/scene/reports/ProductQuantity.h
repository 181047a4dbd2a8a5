// How much of a catalogue product a scene node is: pieces, metres or square metres by the
// product's calculation method.
#pragma once

#include <ISceneNode.h>

#include <string_view>
#include <vector>

namespace lib3d {

// `ComputeAreaByMethod`: with the node's size w, l, h in millimetres (GetNodeSize): walls
// w x h in m²; floors and ceilings Info "area", else the world surface area x 0.01; replaced
// modules 1; other nodes by Info "SubType": "2" the "area" or the box's surface in m², "0" the
// rule of "CompID" (5 .. 25) or of "jisuanfa" (the rule's code + 100), else 1.
[[nodiscard]] float ComputeAreaByMethod(irr::scene::ISceneNode* node);

// A quantity written in a record ("area"): the C atof rules, but a number that is not finite as
// a float ("nan", "-inf", 1e39) reads as 0, as a price that is no number does, so that no
// report and no saved scene carries "inf" or "nan".
[[nodiscard]] float QuantityOfText(std::string_view text);

// `IndexOfText`: the position of the first entry equal to the text, -1 when absent.
[[nodiscard]] int IndexOfText(const std::vector<std::string>& list, std::string_view text);

}  // namespace lib3d
