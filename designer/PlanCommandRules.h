// The texts the host builds for the plan movie's commands and the plan menus, apart from the
// main form: node types of clicked objects, thumbnail sizes, the scene hand-over's records,
// picture records, drag positions, colour and font answers and the right-button menu's items.
#pragma once

#include "designer/Upubfuntion.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace designer {

// "&nodetype=n" for the clicked object's record (its `objname` and, for picture and drawing
// blocks and other catalogue pieces (`PartsNumber`), `PSTypeName`); "" when no rule names the
// object.
[[nodiscard]] std::string NodeTypeSuffix(std::string_view record);

// The thumbnail of a W x H picture: 100 on the longer side, the other side rounded up.
[[nodiscard]] std::pair<int, int> ThumbnailSize(int width, int height);

// What the settings and the open document add to the plan on its way to 3D, in front of the
// template dialog's option records.
struct SceneHostRecords {
    std::string qv3dFilePath;
    std::string wallLight;  // trimmed quva3d.ini values
    std::string sunLight;
};
// The plan text with the scene records in front, each closed by "!".
[[nodiscard]] std::string SceneDescriptionText(std::string_view plan, std::string_view optionRecords,
                                               const SceneHostRecords& host);
// How many rooms a `RoomList` text names.
[[nodiscard]] int RoomCount(std::string_view roomList);
// True when the plan holds a room, a wall or a floor.
[[nodiscard]] bool PlanHasStructure(std::string_view plan);

// The movie variable that answers a block request: the path without "\", "." and ":".
[[nodiscard]] std::string BlockVariableName(std::string_view path);

// The picture block of a W x H picture at 6 mm per pixel.
[[nodiscard]] std::string PictureBlockRecord(std::string_view path, int width, int height);
// The floor-plan underlay of a W x H picture at `mmPerPixel`, with its size in mm.
struct UnderlayRecord {
    std::string record;
    int widthMm = 0;
    int lengthMm = 0;
};
[[nodiscard]] UnderlayRecord FloorPlanUnderlay(std::string_view path, int width, int height, double mmPerPixel);

// A control point as a stage position ("xpos=..&ypos=..") computed in 32-bit floats.
[[nodiscard]] std::string StagePosition(int x, int y, float offsetX, float offsetY, float scale);

// The colour dialog's colour for the movie's RRGGBB number, and the movie's "0xRRGGBB" for the
// dialog's choice (a Windows colour value, red in the low byte).
[[nodiscard]] std::uint32_t DialogColourOf(std::uint32_t movieColour);
[[nodiscard]] std::string MovieColourText(std::uint32_t dialogColour);
// "name&size&BBGGRR", and "&1" when the style is exactly italic.
[[nodiscard]] std::string FontCommandText(std::string_view name, int size, std::uint32_t colour, bool bold,
                                          bool italic, bool underline, bool strikeOut);

// The right-button menu's visibility rules for an object text (not "0"), the movie's
// `Object_Now` and `Vomb_Object`: items the rules name are set, the others keep their state.
void SetRightMenuVisibility(std::string_view object, std::string_view objectNow, std::string_view vombObject,
                            std::map<std::string, bool>& visible);

}  // namespace designer
