// Where F11 puts a model's insertion point: the move of its mesh for the entered text and the
// message that reports it.
#pragma once

#include <aabbox3d.h>
#include <vector3d.h>

#include <string>
#include <string_view>

namespace lib3d {

struct InsertionPointMove {
    irr::core::vector3df offset;
    std::string message;
};

// "底部", "顶部", "中心", "中心背部", "中心前部", or a number of millimetres to move down by.
// "中心" moves the box centre to the origin.
[[nodiscard]] InsertionPointMove InsertionPointFor(const irr::core::aabbox3df& box, std::string_view text);

}  // namespace lib3d
