// Room rows and scene option records of the template dialog.
#include "designer/TempleValues.h"

#include "designer/Upubfuntion.h"

#include "platform/text/Numbers.h"

namespace designer {

std::vector<RoomRow> RoomListRows(std::string_view roomList)
{
    std::vector<RoomRow> rows;
    for (const std::string& record : SplitText(roomList, "!"))
        rows.push_back({GetKeyValue("rname", record), GetKeyValue("target", record)});
    return rows;
}

// Two rooms with the default options give
// "RoomCount=2!wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!".
std::string SceneOptionRecords(std::string_view roomList, const SceneOptions& options)
{
    std::string records;
    const std::size_t rooms = SplitText(roomList, "!").size();
    // An empty list and a single room both write no count.
    if (rooms > 1)
        records += "RoomCount=" + platform::text::FormatInt(static_cast<long long>(rooms)) + "!";
    records += options.wire ? "wireState=1!" : "wireState=0!";
    records += options.quick ? "quickState=1!" : "quickState=0!";
    // Day is tested first, so it wins when both flags are set. With neither set the record is left
    // out, whereas the other options write their 0.
    if (options.day)
        records += "OutLightState=1!";
    else if (options.night)
        records += "OutLightState=2!";
    records += options.last ? "MatLightByLast=1!" : "MatLightByLast=0!";
    return records;
}

}  // namespace designer
