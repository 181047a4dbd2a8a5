/*
 * Turns the entered text and the model's box into the mesh offset that brings the chosen place to
 * the origin, with the message to show. For a box from Y = 0 to 2, the bottom gives 0, the top -2
 * and the centre -1.
 */
#include "lib3d/frame/input/InsertionPoint.h"

#include "lib3d/records/NumberText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

namespace lib3d {

InsertionPointMove InsertionPointFor(const irr::core::aabbox3df& box, std::string_view text)
{
    const irr::core::vector3df& min = box.MinEdge;
    const irr::core::vector3df& max = box.MaxEdge;
    // Half the height about the centre, so a box not starting at 0 still ends centred.
    const float centreY = -(min.Y + max.Y) / 2.0f;
    if (text == "底部")
        return {{0.0f, -min.Y, 0.0f}, "物体插入点已设置到底部。"};
    if (text == "顶部")
        return {{0.0f, -max.Y, 0.0f}, "物体插入点已设置到顶部。"};
    if (text == "中心")
        return {-(min + max) / 2.0f, "物体插入点已设置到中心。"};
    // The back is the lowest Z and the front the highest; X is left alone.
    if (text == "中心背部")
        return {{0.0f, centreY, -min.Z}, "物体插入点已设置到中心背部。"};
    if (text == "中心前部")
        return {{0.0f, centreY, -max.Z}, "物体插入点已设置到中心前部。"};
    // Text that matches none of the words is read as a number; a positive one lowers the mesh.
    const auto millimetres = static_cast<float>(ParseRecordNumber(text));
    return {{0.0f, -protocol::MmToScene(millimetres), 0.0f}, "物体插入点已移动" + std::string(text) + "毫米。"};
}

}  // namespace lib3d
