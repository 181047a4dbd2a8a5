// The run-wide production settings and the look-ups of their special edges.
#include "lib3d/cabinet/model/ProductionSettings.h"

#include "lib3d/cabinet/model/CabinetModelState.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {

// Reaches the production settings held in the model's run-wide state and looks up their special
// edges. FindSpecialEdge gives an index into that shared list, so it holds only until the list
// changes.
ProductionSettings& Production()
{
    return ModelState().production;
}

// The first matching entry wins, so the list's order decides; -1 means none matched.
int FindSpecialEdge(std::string_view name)
{
    const std::vector<SpecialEdge>& edges = Production().SpecialEdges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (Contains(name, edges[i].PanelType))
            return static_cast<int>(i);
    }
    return -1;
}

// Yields one code per character, with 0 for a non-digit so that positions stay aligned: "1a3"
// gives 1, 0, 3 and returns 3.
int ParseDigitList(const SpecialEdge& edge, std::vector<int>& codes)
{
    codes.clear();
    for (const char c : edge.Value)
        codes.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    return static_cast<int>(codes.size());
}

}  // namespace lib3d
