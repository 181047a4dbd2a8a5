// The quantity rule of catalogue products.
#include "lib3d/scene/reports/ProductQuantity.h"

#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace lib3d {
namespace {

// Turns a scene node into the quantity its product is counted by. The node's kind is asked first,
// then the SubType in its Info text, and only SubType "0" goes on to the table of calculation
// rules; whatever matches nothing counts as one piece. Area texts in records pass through one
// parser that keeps non-finite values out of the sums.
struct Size {
    float w;
    float l;
    float h;
};

// The calculation methods by code; "jisuanfa" names a method by its code + 100.
float QuantityByRule(int code, const Size& s, irr::scene::ISceneNode* node)
{
    // Sides are in millimetres, so lengths scale by 0.001 and areas by 1e-6: 2000 wide and 1500
    // high give 3 by rule 5 and, as a full perimeter, 7 by rule 9.
    switch (code) {
    case 5: return s.w * s.h * 1e-6f;
    case 6: return s.w * 0.001f;
    case 7: return s.l * 0.001f;
    case 8: return s.h * 0.001f;
    case 9: return (s.h + s.w) * 0.002f;
    case 10: return (2.0f * s.h + s.w) * 0.001f;
    case 11: return s.l * s.h * 1e-6f;
    case 12: return s.l * s.w * 1e-6f;
    case 13: return NodeSurfaceArea(node) * 0.01f;
    case 16: return (s.l + s.w) * 0.002f;
    case 19: return NodeSurfaceArea(node) * 0.005f;
    case 25: return s.h * s.w * 2.2e-6f;
    default: return 1.0f;
    }
}

// Must list the same codes as the switch above: a code missing here is never looked up, and one
// missing there counts as 1.
constexpr int RuleCodes[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 25};

float AreaValueOr(const std::string& info, float otherwise)
{
    const std::string area = GetRecordValue("area", info);
    return area.empty() ? otherwise : QuantityOfText(area);
}

}  // namespace

float QuantityOfText(std::string_view text)
{
    const double quantity = platform::text::ParseDouble(text);
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined.
    return std::isfinite(quantity) && std::fabs(quantity) <= std::numeric_limits<float>::max()
               ? static_cast<float>(quantity)
               : 0.0f;
}

float ComputeAreaByMethod(irr::scene::ISceneNode* node)
{
    if (!node)
        return 0.0f;
    const irr::core::vector3df size = GetNodeSize(*node);  // width, length, height
    const Size s{size.X, size.Y, size.Z};
    const std::string info = quvavr::GetNodeText(node, "Info");
    switch (quvavr::GetNodeKind(node)) {
    case NodeKindWall:
        return s.w * s.h * 1e-6f;
    case NodeKindFloor:
    case NodeKindCeiling:
        // A scene unit is 100 mm, so one square unit is 0.01 m².
        return AreaValueOr(info, NodeSurfaceArea(node) * 0.01f);
    case NodeKindCeilingModule:
        return 1.0f;
    default:
        break;
    }
    const std::string subType = GetRecordValue("SubType", info);
    if (subType == "2")
        return AreaValueOr(info, 2.0f * (s.w * s.h + s.w * s.l + s.h * s.l) * 1e-6f);
    const std::string compId = GetRecordValue("CompID", info);
    const std::string method = GetRecordValue("jisuanfa", info);
    if (subType != "0" || (compId.empty() && method.empty()))
        return 1.0f;
    // Either field can match and the codes are tried in ascending order: CompID "12" with jisuanfa
    // "105" takes rule 5.
    for (const int code : RuleCodes)
        if (compId == IntToText(code) || method == IntToText(code + 100))
            return QuantityByRule(code, s, node);
    return 1.0f;
}

int IndexOfText(const std::vector<std::string>& list, std::string_view text)
{
    const auto found = std::ranges::find(list, text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace lib3d
