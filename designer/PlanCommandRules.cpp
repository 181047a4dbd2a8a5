// Texts for the plan movie's commands and the plan menus.
#include "designer/PlanCommandRules.h"
#include "designer/TextParts.h"

#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <cstdio>
#include <initializer_list>

namespace designer {

namespace {

// Turns plan records, picture sizes, colours and menu state into the texts and flags the plan
// movie and its menus work with. The functions keep no state between calls; SetRightMenuVisibility
// alone changes something of the caller's, the map passed to it. Objects are recognised by
// substrings of their Chinese names through this helper, so a broad word can match inside a longer
// one and the order of tests decides the result. Colours pass through Hex6, which prints the
// number as it stands, so each caller settles the byte order itself.
bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts)
{
    for (std::string_view part : parts) {
        if (Contains(text, part))
            return true;
    }
    return false;
}

// The character's first occurrence is the text's last character.
bool EndsWithOnly(std::string_view text, std::string_view character)
{
    // Sizes are in bytes, so a character of several bytes works too. "门套门" fails although it ends
    // in "门", because the first match is at 0.
    const std::size_t at = text.find(character);
    return at != std::string_view::npos && at + character.size() == text.size();
}

std::string Hex6(std::uint32_t value)
{
    char digits[16];
    // The mask drops the top byte, so the result has exactly six digits, padded with zeros: 0xFF
    // is "0000FF".
    std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(value & 0xFFFFFFu));
    return digits;
}

}  // namespace

std::string NodeTypeSuffix(std::string_view record)
{
    const std::string name = GetKeyValue("objname", record);
    // The plan names a catalogue piece (`PartsNumber`) after its model, not as a picture block: it
    // is one all the same, classed by its type, so that a wardrobe named "2门衣柜" is no door and
    // gets the block's tools (离墙距离 among them).
    if (ContainsAny(name, {"PNG图块", "DWG图块"}) || !GetKeyValue("PartsNumber", record).empty()) {
        // Blocks and catalogue pieces are decided here and do not reach the name rules below; a
        // type that ends in neither character gives 0.
        const std::string type = GetKeyValue("PSTypeName", record);
        return EndsWithOnly(type, "门") || EndsWithOnly(type, "窗") ? "&nodetype=4" : "&nodetype=0";
    }
    struct Rule {
        std::initializer_list<std::string_view> parts;
        const char* suffix;
    };
    // The first matching rule wins, so order matters: "实多义线" contains "多义线" and has to be tested
    // before it, or it would get 5 instead of 2. A name with both "门" and "墙" counts as an
    // opening, 4.
    static const Rule rules[] = {
        {{"门", "窗", "开口"}, "&nodetype=4"},      {{"地面"}, "&nodetype=1"},
        {{"墙"}, "&nodetype=3"},                    {{"实多义线", "圆形吊顶"}, "&nodetype=2"},
        {{"多义线"}, "&nodetype=5"},                {{"方柱", "圆柱", "暖气"}, "&nodetype=0"},
    };
    for (const Rule& rule : rules) {
        if (ContainsAny(name, rule.parts))
            return rule.suffix;
    }
    return {};
}

std::pair<int, int> ThumbnailSize(int width, int height)
{
    // Whole-number ceilings: 100 * 333 / 1000 is 33.3 and gives 34.
    const auto ceilRatio = [](long long a, long long b) { return static_cast<int>((a + b - 1) / b); };
    // The longer side is the divisor, so it has to be above zero. 333 x 1000 gives {34, 100}; a
    // square takes the second return and gives {100, 100}. The long long factor keeps the product
    // from overflowing an int.
    if (width < height)
        return {ceilRatio(100LL * width, height), 100};
    return {100, ceilRatio(100LL * height, width)};
}

std::string SceneDescriptionText(std::string_view plan, std::string_view optionRecords, const SceneHostRecords& host)
{
    std::string text;
    if (!host.sunLight.empty())
        text += "SunLight=" + host.sunLight + "!";
    if (!host.wallLight.empty())
        text += "WallLight=" + host.wallLight + "!";
    if (!host.qv3dFilePath.empty())
        text += "qv3dfilepath=" + host.qv3dFilePath + "!";
    // Both texts are appended as they come, with no "!" put between them.
    text += optionRecords;
    text += plan;
    return text;
}

int RoomCount(std::string_view roomList)
{
    return static_cast<int>(SplitText(roomList, "!").size());
}

bool PlanHasStructure(std::string_view plan)
{
    return ContainsAny(plan, {"roomobj", "墙", "地面"});
}

std::string BlockVariableName(std::string_view path)
{
    // Different paths can give the same name: "C:\a.b" and "C:\ab" both become "Cab".
    std::string name;
    for (const char c : path) {
        if (c != '\\' && c != '.' && c != ':')
            name += c;
    }
    return name;
}

std::string PictureBlockRecord(std::string_view path, int width, int height)
{
    using platform::text::FormatInt;
    constexpr long long mmPerPixel = 6;
    constexpr auto mmPerUnit = static_cast<long long>(protocol::kMmPerPlanUnit);
    // Width and height are in mm from here on. The bmpw1 and bmpl1 values keep mm, while width1
    // and length1 are cut to whole plan units by the integer division; 100 pixels give bmpw1=600.
    const long long w = width * mmPerPixel;
    const long long h = height * mmPerPixel;
    return "name1=充填矩形&width1=" + FormatInt(w / mmPerUnit) + "&length1=" + FormatInt(h / mmPerUnit)
           + "&file1=\\户型图\\充填矩形\\充填矩形&bitmap1=" + std::string(path) + "&bmpw1=" + FormatInt(w)
           + "&bmpl1=" + FormatInt(h);
}

UnderlayRecord FloorPlanUnderlay(std::string_view path, int width, int height, double mmPerPixel)
{
    using platform::text::FormatGeneral;
    using platform::text::FormatInt;
    UnderlayRecord underlay;
    // Fractions of a millimetre are cut before the record is built, so the record and the returned
    // sizes agree: 333 pixels at 2.5 mm are 832.5 and count as 832.
    underlay.widthMm = static_cast<int>(width * mmPerPixel);
    underlay.lengthMm = static_cast<int>(height * mmPerPixel);
    underlay.record = "name1=充填矩形&width1=" + FormatGeneral(protocol::MmToPlanUnits(underlay.widthMm))
                      + "&length1=" + FormatGeneral(protocol::MmToPlanUnits(underlay.lengthMm))
                      + "&file1=\\户型图\\充填矩形\\充填矩形&bitmap1=" + std::string(path)
                      + "&bmpw1=" + FormatInt(underlay.widthMm) + "&bmpl1=" + FormatInt(underlay.lengthMm);
    return underlay;
}

std::string StagePosition(int x, int y, float offsetX, float offsetY, float scale)
{
    // The offset comes off before scaling: x 110, offset 10 and scale 0.5 give 50.
    const float stageX = (static_cast<float>(x) - offsetX) * scale;
    const float stageY = (static_cast<float>(y) - offsetY) * scale;
    return "xpos=" + platform::text::FormatGeneral(stageX) + "&ypos=" + platform::text::FormatGeneral(stageY);
}

std::uint32_t DialogColourOf(std::uint32_t movieColour)
{
    // Swaps the red and blue bytes: 0x112233 becomes 0x332211. Anything above the low 24 bits is
    // dropped.
    const std::uint32_t red = (movieColour >> 16) & 0xFFu;
    const std::uint32_t green = (movieColour >> 8) & 0xFFu;
    const std::uint32_t blue = movieColour & 0xFFu;
    return red | (green << 8) | (blue << 16);
}

std::string MovieColourText(std::uint32_t dialogColour)
{
    // The reverse of DialogColourOf: 0x332211 prints as "332211", and taking the pairs from the
    // back gives "0x112233".
    const std::string bgr = Hex6(dialogColour);
    return "0x" + bgr.substr(4, 2) + bgr.substr(2, 2) + bgr.substr(0, 2);
}

std::string FontCommandText(std::string_view name, int size, std::uint32_t colour, bool bold, bool italic,
                            bool underline, bool strikeOut)
{
    std::string text = std::string(name) + "&" + platform::text::FormatInt(size) + "&" + Hex6(colour);
    if (italic && !bold && !underline && !strikeOut)
        text += "&1";
    return text;
}

void SetRightMenuVisibility(std::string_view object, std::string_view objectNow, std::string_view vombObject,
                            std::map<std::string, bool>& visible)
{
    visible["RMenuItemFont"] = ContainsAny(object, {"文字", "标注"});
    visible["RMenuItemOffset"] = ContainsAny(object, {"多义", "地面"});
    visible["RMenuItemArraw"] = Contains(object, "多义线");
    visible["RMenuItemOffsetWall"] = Contains(object, "多义线");
    visible["RMenuItemAllDD"] = !vombObject.empty();
    visible["RMenuItemOneDD"] = !vombObject.empty();
    // The movie's text "null" counts as no selection, just like an empty text.
    const bool selected = !objectNow.empty() && objectNow != "null";
    for (const char* item : {"TMFreezeObj", "RMenuItemProp", "RMenuItemGoTop", "RMenuItemGoBack", "RMenuItemCopy",
                             "RMenuItemMirror", "RMenuItemMirrorY", "RMenuItemMove"})
        visible[item] = selected;
    if (!selected) {
        // Set only when nothing is selected; with a selection this item keeps the state the caller
        // had in the map.
        visible["RMenuItemHitach"] = false;
        visible["RMenuItemArray"] = false;
    }
    visible["RMenuItemAlign"] = !selected;
    visible["RMenuItemArray"] = Contains(objectNow, "PNG图块");
    visible["RMenuItemColor"] = selected;
    // Has to follow the loop above, which gave both mirror items the plain selection state; here
    // they are narrowed to openings and blocks.
    const bool mirrors = ContainsAny(objectNow, {"门", "DWG图块", "PNG图块"});
    visible["RMenuItemMirror"] = mirrors;
    visible["RMenuItemMirrorY"] = mirrors;
    const bool underlay = selected && Contains(objectNow, "充填矩形");
    visible["RMenuItemRemap"] = underlay;
    visible["RMenuItemHxresize"] = underlay;
}

}  // namespace designer
