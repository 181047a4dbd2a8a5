// The scene description of a generated flat: rooms in a row of 4 m by 3 m, each with its floor,
// ceiling and a free wall along its front.
#pragma once

#include <string>

inline std::string GeneratedFlat(int rooms)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < rooms; ++i) {
        const std::string x0 = std::to_string(i * 200);
        const std::string x1 = std::to_string(i * 200 + 200);
        const std::string xm = std::to_string(i * 200 + 100);
        text += "name=地面#" + std::to_string(i) + "&qv2dname=房间" + std::to_string(i) + "&array=" + x0 + ",0;" + x1
                + ",0;" + x1 + ",150;" + x0 + ",150;A&area=30000&zpos=0&topzpos=2800!";
        text += "name=自由墙#" + std::to_string(i) + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0
                + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos=" + xm + "&ypos=-5&zheight=2800&twoside=1!";
    }
    return text;
}
