// Curtain valances ("帘头"): as many equal panels as the width calls for.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/records/NumberText.h"

namespace lib3d {
namespace {

// Panels of a valance by its width; 0 where the count stays as it is.
int ValancePanelCount(double width)
{
    struct Step {
        double upTo;
        int panels;
    };
    constexpr Step steps[] = {{600, 0}, {1200, 2}, {2200, 3}, {4400, 4}, {5600, 5}, {7000, 6}};
    for (const Step& step : steps) {
        if (width <= step.upTo)
            return step.panels;
    }
    return 7;
}

}  // namespace

void CGuiGroup::SplitIntoEqualParts(int count)
{
    if (count < 1)
        return;
    const auto wanted = static_cast<std::size_t>(count);
    const double width = placement.SizeX;
    while (children.size() > wanted)
        DeleteChild(children[wanted].get());
    while (!children.empty() && children.size() < wanted) {
        const std::size_t index = children.size();
        std::unique_ptr<CCabinetPart> copy = children.front()->Clone();
        copy->placement.PositionX = static_cast<double>(index) * width / count;
        // A copy the scene refuses is gone: stop rather than try again for ever.
        if (!AddChildToScene(std::move(copy)))
            break;
    }
    const std::string countText = IntToText(count);
    for (std::size_t j = 0; j < children.size(); ++j) {
        CCabinetPart& part = *children[j];
        part.placement.SizeX = width / count;
        part.placement.PositionX = static_cast<double>(j) * width / count;
        part.fx = IntToText(static_cast<int>(j)) + "*W/" + countText;
        part.fsx = "W/" + countText;
    }
}

void CGuiGroup::RebuildValance()
{
    if (GoodsType != "帘头")
        return;
    const double width = placement.SizeX;
    if (width <= 600 && children.size() >= 2) {
        while (children.size() > 1)
            DeleteChild(children[1].get());
        CCabinetPart& first = *children.front();
        first.placement.SizeX = width;
        first.placement.PositionX = 0;
        first.fsx = "W";
        first.fx = "0";
        RebuildNodes();
        return;
    }
    const int panels = ValancePanelCount(width);
    if (panels > 0 && children.size() != static_cast<std::size_t>(panels))
        SplitIntoEqualParts(panels);
    RebuildNodes();
}

}  // namespace lib3d
