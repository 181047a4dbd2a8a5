// The template dialog's room list and 3D generation options without its widgets: the rooms of
// the plan editor's "RoomList" text and the option records put in front of a scene description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace designer {

struct RoomRow {
    std::string rname;   // the row's caption
    std::string target;  // the room's identity in the plan
};

// One row per "!"-separated room record; an empty text gives none.
[[nodiscard]] std::vector<RoomRow> RoomListRows(std::string_view roomList);

struct SceneOptions {
    bool wire = false;   // "描边"
    bool quick = true;   // "快速"
    bool day = true;     // "白天"
    bool night = false;  // "晚上"
    bool last = true;    // "继承材质灯光"
};

// The records, each closed by "!": "RoomCount=n" only for more than one room, then wireState,
// quickState, OutLightState (1 day, 2 night, none when neither is chosen) and MatLightByLast.
[[nodiscard]] std::string SceneOptionRecords(std::string_view roomList, const SceneOptions& options);

}  // namespace designer
