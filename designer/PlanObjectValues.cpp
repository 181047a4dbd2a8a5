// The select-by-name list, the door and window answer and the object-to-wall distances.
#include "designer/PlanObjectValues.h"
#include "designer/TextParts.h"

#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/MovieNames.h"

#include <utility>

namespace designer {

namespace {

// The record's number as GetRecordIndex reads it, -1 when it is none.
int RecordNumber(std::string_view record)
{
    try {
        // The failure value is lowered by one again in BuildSelByNameRows, so an unreadable record
        // ends up with row number -2, apart from real objects.
        return GetRecordIndex(record);
    } catch (const std::exception&) {
        return -1;
    }
}

// Rooms show their name with the prefix replaced, so "roomobj_3" reads "矩形房间3". Other objects show
// the title of their file, and their own name when the record has no file.
std::string DisplayName(std::string_view record)
{
    std::string name = GetKeyValue("name", record);
    if (Contains(name, "roomobj_")) {
        name = platform::text::ReplaceAll(std::move(name), "roomobj_", "矩形房间");
        return name;
    }
    const std::string file = GetKeyValue("file", record);
    return file.empty() ? name : GetFileTitle(GetPathFileName(file));
}

// Returns 0 for a parent that is no whole number, which makes the record a top-level one in the
// tree.
int ParentNumber(std::string_view record)
{
    int parent = 0;
    return TryStrToInt(GetKeyValue("parent", record), parent) ? parent : 0;
}

}  // namespace

ObjectCategory ClassifyPlanObject(std::string_view record)
{
    // Comes first, so a hidden object is filed under Hide whatever its name. Only the exact text
    // "false" hides.
    if (GetKeyValue("visible", record) == "false")
        return ObjectCategory::Hide;
    const std::string name = GetKeyValue("name", record);
    if (Contains(name, "roomobj_"))
        return ObjectCategory::Room;
    if (Contains(name, "多义墙"))
        return ObjectCategory::Xwall;
    if (Contains(name, "自由墙"))
        return ObjectCategory::Freewall;
    if (Contains(name, "地面"))
        return ObjectCategory::Floor;
    if (Contains(name, "文字") || Contains(name, "标注"))
        return ObjectCategory::BiaoZhu;
    // These single characters match many names, so they are tested after the more specific words;
    // "充填矩形" and "多义线" both land here. What no test names is a part.
    if (Contains(name, "线") || Contains(name, "形"))
        return ObjectCategory::Shape;
    return ObjectCategory::Parts;
}

std::vector<SelByNameRow> BuildSelByNameRows(const StringList& records, const SelByNameFilter& filter)
{
    // Holds pointers into `records`, which avoids copying the texts and stays valid because the
    // list is not changed here.
    std::vector<const std::string*> order;
    if (!filter.tree) {
        for (const auto& record : records)
            order.push_back(&record);
    } else {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (ParentNumber(records[i]) > 0)
                continue;
            order.push_back(&records[i]);
            // A parent is given as a position in the list counted from 1, not as the record's own
            // number: children of records[2] carry parent=3. One level is followed below each
            // top-level object.
            for (std::size_t j = 0; j < records.size(); ++j)
                if (j != i && ParentNumber(records[j]) == static_cast<int>(i) + 1)
                    order.push_back(&records[j]);
        }
    }
    std::vector<SelByNameRow> rows;
    for (const std::string* record : order) {
        // The category's enum value is the index into the filter, so both have to keep the same
        // order. Each record is judged alone: a child stays, still indented, when its parent is
        // filtered out.
        if (!filter.shown[static_cast<std::size_t>(ClassifyPlanObject(*record))])
            continue;
        std::string text = DisplayName(*record);
        if (filter.tree && ParentNumber(*record) > 0)
            text = "  " + text;
        rows.push_back({std::move(text), RecordNumber(*record) - 1});
    }
    return rows;
}

WindoorValues ReadWindoorRecord(std::string_view record, WindoorValues current)
{
    current.width = GetKeyValue("width", record);
    current.height = GetKeyValue("height", record);
    current.zpos = GetKeyValue("zpos", record);
    current.hasbt = GetKeyValue("hasbt", record) == "1";
    // The height is read only when the flag is on; otherwise the value passed in stays, "20" by
    // default, ready for when the box is ticked. The frame width below works the same way.
    if (current.hasbt)
        current.btheight = GetKeyValue("btheight", record);
    current.hasframe = GetKeyValue("hasframe", record) == "1";
    if (current.hasframe)
        current.framewidth = GetKeyValue("framewidth", record);
    const std::string left = GetKeyValue("disleft", record);
    const std::string right = GetKeyValue("disright", record);
    // One known end is not enough: unless both distances are present, both are set to "0" and
    // WriteWindoorAnswer leaves them out.
    current.distanceEnabled = !left.empty() && !right.empty();
    current.disleft = current.distanceEnabled ? left : "0";
    current.disright = current.distanceEnabled ? right : "0";
    return current;
}

std::optional<std::string> WriteWindoorAnswer(std::string_view record, const WindoorValues& values, bool leftChosen)
{
    // An unchanged width is answered with the record's target instead of a width. The comparison
    // is of text, so "900" and "900.0" count as different.
    std::string answer = values.width == GetKeyValue("width", record) ? "target=" + GetKeyValue("target", record)
                                                                       : "width=" + values.width;
    answer += "&height=" + values.height + "&zpos=" + values.zpos;
    answer += values.hasbt ? "&hasbt=1&btheight=" + values.btheight : std::string("&hasbt=0");
    answer += values.hasframe ? "&hasframe=1&framewidth=" + values.framewidth : std::string("&hasframe=0");
    if (values.distanceEnabled) {
        // Only the chosen end is sent, as a shift from the record's value and not as the new
        // distance: 500 changed to 650 sends 150, changed to 350 sends -150.
        const char* key = leftChosen ? "disleft" : "disright";
        const std::string& now = leftChosen ? values.disleft : values.disright;
        const std::string before = GetKeyValue(key, record);
        // An untouched text is skipped before parsing, so it cannot make the whole answer fail.
        if (now != before) {
            double a = 0, b = 0;
            if (!platform::text::TryParseDouble(now, a) || !platform::text::TryParseDouble(before, b))
                return std::nullopt;
            answer += std::string("&") + key + "=" + platform::text::FormatGeneral(a - b);
        }
    }
    return answer;
}

void ReadWallPosRecord(WallPosValues& values, std::string_view record)
{
    static constexpr std::array<const char*, 4> Keys = {"back", "front", "left", "right"};
    std::array<std::string, 4> distance;
    for (std::size_t side = 0; side < 4; ++side) {
        distance[side] = GetKeyValue(Keys[side], record);
        // A side the record lacks is disabled but keeps its former text.
        values.enabled[side] = !distance[side].empty();
        if (values.enabled[side])
            values.text[side] = distance[side];
    }
    int number = 0;
    // Parsed into a separate variable so that a missing or bad size leaves the stored one as it
    // was.
    const bool hasWidth = TryStrToInt(GetKeyValue("width", record), number);
    if (hasWidth)
        values.objectWidth = number;
    const bool hasLength = TryStrToInt(GetKeyValue("length", record), number);
    if (hasLength)
        values.objectLength = number;
    int a = 0, b = 0;
    // The span is the room between the two walls: back 300, front 700 and length 600 give 1600. It
    // is renewed only when this record supplies all three numbers, so old and new values are not
    // mixed.
    if (hasLength && TryStrToInt(distance[0], a) && TryStrToInt(distance[1], b))
        values.spanBackFront = a + b + values.objectLength;
    if (hasWidth && TryStrToInt(distance[2], a) && TryStrToInt(distance[3], b))
        values.spanLeftRight = a + b + values.objectWidth;
}

std::optional<std::string> ApplyWallPosSide(WallPosValues& values, int side)
{
    if (side < 1 || side > 4)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(side - 1);
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3.
    const std::size_t opposite = index ^ 1U;  // B-F, L-R
    int distance = 0;
    if (!TryStrToInt(values.text[index], distance))
        return std::nullopt;
    // Without a known opposite distance there is no span to hold to, so the text is sent as typed.
    if (values.enabled[opposite]) {
        const bool depth = index < 2;
        const int span = depth ? values.spanBackFront : values.spanLeftRight;
        const int size = depth ? values.objectLength : values.objectWidth;
        // With span 1600 and size 600, a distance of 1200 is cut to 1000 and the opposite becomes
        // 0; 400 stays and the opposite becomes 600.
        if (span < distance + size) {
            distance = span - size;
            values.text[index] = platform::text::FormatInt(distance);
        }
        values.text[opposite] = platform::text::FormatInt(span - distance - size);
    }
    return "type=" + platform::text::FormatInt(side) + "&dis=" + values.text[index];
}

}  // namespace designer

namespace designer {

std::optional<std::pair<std::string, std::string>> RoomWizardCommand(const RoomWizardInput& input)
{
    int thick = 0, number = 0;
    // The thickness has to be a whole number even when the sides are not measured on the axes and
    // it goes unused.
    if (!TryStrToInt(input.thick, thick) || !TryStrToInt(input.height, number))
        return std::nullopt;
    bool valid = true;
    // Returns one side's text and clears `valid` on a bad number; once cleared, it stays so. On
    // axes one wall thickness comes off: 3000 with 240 gives 2760. Sides c and d are checked only
    // for an L-shaped room, since nothing else asks for them.
    const auto side = [&](const std::string& text) {
        int length = 0;
        valid = valid && TryStrToInt(text, length);
        return input.onAxes ? platform::text::FormatInt(length - thick) : text;
    };
    const std::string height = "height=" + input.height;
    std::pair<std::string, std::string> command;
    if (!input.lShape)
        command = {std::string(protocol::movie::WizardRoom), height + "&length=" + side(input.a) + "&width=" + side(input.b)};
    else
        command = {std::string(protocol::movie::WizardLRoom), height + "&sidea=" + side(input.a) + "&sideb=" + side(input.b)
                                              + "&sidec=" + side(input.c) + "&sided=" + side(input.d)
                                              + "&rot=" + input.rotation};
    // Can be tested only now, because the sides are parsed while the command is put together. A
    // half-valid command is discarded here.
    if (!valid)
        return std::nullopt;
    return command;
}

}  // namespace designer
