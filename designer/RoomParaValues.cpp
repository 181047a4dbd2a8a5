// Reading and writing the property record of the room parameter dialog.
#include "designer/RoomParaValues.h"
#include "designer/TextParts.h"

#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cctype>

namespace designer {

namespace {

// Turns a key=value record into the dialog's values and back. ReadRoomParaRecord looks the keys up
// in the record, puts defaults where numbers do not parse and loads the pictures from disk;
// WriteRoomParaRecord joins the values with "&" again. Both tell the kind of object by looking for
// "roomobj", "地面" or "墙" inside the name, so the name has to stay unchanged between them for the
// same groups of keys to apply. ClampedEditValue serves the edits in the meantime.
constexpr std::array<std::string_view, 12> RoomNames = {
    "客厅", "餐厅", "厨房", "卫生间", "大堂", "客厅(含餐厅)", "卧室", "主卧室", "书房", "儿童房", "客房", "衣帽间"};

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
    // bytes would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

int WholeOr(std::string_view text, int fallback)
{
    int value = fallback;
    // The fallback is returned afresh on failure, so it does not matter what the failed parse left
    // in value.
    return TryStrToInt(text, value) ? value : fallback;
}

std::uint32_t ColourOr(std::string_view text)
{
    int value = 0;
    // The number passes through a signed int and the cast keeps its bits; a text that does not
    // parse becomes white.
    return TryStrToInt(text, value) ? static_cast<std::uint32_t>(value) : WhiteColour;
}

// A wall or top picture: kept only when its name holds ".jpg" and the file is there.
RoomParaPicture ExistingJpeg(std::string_view path)
{
    // A refused picture comes back with an empty path too, so the record written later names no
    // file for that face.
    RoomParaPicture picture;
    if (path.empty() || !Contains(LowerAscii(path), ".jpg") || !platform::fs::Exists(path))
        return picture;
    picture.path = std::string(path);
    picture.image = LoadJpegPicture(path);
    return picture;
}

// A picture whose path is kept whether or not it can be shown.
RoomParaPicture KeptPicture(std::string_view path)
{
    RoomParaPicture picture{std::string(path), {}};
    if (!path.empty())
        picture.image = LoadJpegPicture(path);
    return picture;
}

std::string Number(double value)
{
    return platform::text::FormatGeneral(value);
}

double NumberOr(std::string_view text, double fallback)
{
    double value = fallback;
    return platform::text::TryParseDouble(text, value) ? value : fallback;
}

}  // namespace

QImage LoadJpegPicture(std::string_view path)
{
    QImage image;
    const auto bytes = platform::fs::ReadFile(path);
    // fromRawData does not copy: bytes must stay alive until the decoding is done, after which the
    // image holds its own pixels.
    if (bytes)
        image.loadFromData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())), "JPG");
    return image;
}

int ClampedEditValue(std::string_view text, int previous, int low, int high)
{
    // The previous value is clamped as well. With limits 100 and 2000, "50" gives 100, and "abc"
    // after 600 gives 600. low must not exceed high, or std::clamp is undefined.
    return std::clamp(WholeOr(text, previous), low, high);
}

RoomParaValues ReadRoomParaRecord(std::string_view record)
{
    const auto r = [record](std::string_view key) { return GetKeyValue(key, record); };
    RoomParaValues v;
    v.name = r("name");
    const std::string rname = r("rname");
    const bool isRoom = Contains(v.name, "roomobj");
    const bool isFloor = Contains(v.name, "地面");
    // The list restricts only objects that are neither room nor floor; for those two, any
    // non-empty rname is taken over further down.
    if (std::find(RoomNames.begin(), RoomNames.end(), rname) != RoomNames.end())
        v.rname = rname;

    // This default ends as white whether or not the "0x" form parses, since ColourOr falls back to
    // the same value.
    std::string wallColour = "0xffffff";
    std::string topColour = "0xffffff";
    if (!r("wbmpc").empty())
        wallColour = r("wbmpc");
    if (!r("tbmpc").empty())
        topColour = r("tbmpc");

    v.bmpw = WholeOr(r("bmpw"), 600);
    v.bmpl = WholeOr(r("bmpl"), 600);
    v.wbmpw = WholeOr(r("wbmpw"), 600);
    v.wbmpl = WholeOr(r("wbmpl"), 600);
    v.tbmpw = WholeOr(r("tbmpw"), 600);
    v.tbmpl = WholeOr(r("tbmpl"), 600);
    // The outer face starts with the inner wall's picture size. The record's own w1 sizes are read
    // only with twoside=0, and there a missing one becomes 600, not this value.
    v.w1bmpw = v.wbmpw;
    v.w1bmpl = v.wbmpl;

    if (r("yaoxian") == "1") {
        v.yaoxian = true;
        v.yaoh = WholeOr(r("yaoh"), 50);
        v.yaoz = WholeOr(r("yaoz"), 1000);
        v.yao = KeptPicture(r("ybitmap"));
    }
    v.roomTypeEnabled = isRoom || isFloor;
    if (isFloor) {
        v.topZposEnabled = true;
        // An empty, "NaN", "undefined" or unparsable level means no top: makeTop goes off and the
        // text keeps its "2800". The writer then sends an empty topzpos, which reads back as no
        // top again.
        const std::string topzpos = r("topzpos");
        double level = 0;
        if (!topzpos.empty() && topzpos != "NaN" && topzpos != "undefined"
            && platform::text::TryParseDouble(topzpos, level))
            v.topZposText = platform::text::FormatFixed(level, 2);
        else
            v.makeTop = false;
    }
    v.topColour = ColourOr(topColour);
    v.wallColour = ColourOr(wallColour);
    v.tjxian = r("tjxian") == "1";
    v.thxian = r("thxian") == "1";
    // This flag and twoside are on unless the record says "0", so a missing key counts as on;
    // flags such as tjxian need an exact "1".
    v.autobool = r("autobool") != "0";
    v.wall = ExistingJpeg(r("wbitmap"));
    v.top = ExistingJpeg(r("tbitmap"));
    // Unlike the wall and top pictures, the floor keeps its path even when the file is missing or
    // no ".jpg"; the pixel size then stays 0.
    v.floor.path = r("bitmap");
    if (!v.floor.path.empty() && Contains(LowerAscii(v.floor.path), ".jpg") && platform::fs::Exists(v.floor.path)) {
        v.floor.image = LoadJpegPicture(v.floor.path);
        v.bmpfw = v.floor.image.width();
        v.bmpfl = v.floor.image.height();
    }

    v.twoside = r("twoside") != "0";
    if (!v.twoside) {
        v.wall1 = KeptPicture(r("w1bitmap"));
        v.wall1Colour = ColourOr(r("w1bmpc"));
        v.w1bmpw = WholeOr(r("w1bmpw"), 600);
        v.w1bmpl = WholeOr(r("w1bmpl"), 600);
        v.tj1xian = r("tj1xian") == "1";
        v.th1xian = r("th1xian") == "1";
        if (r("yao1xian") == "1") {
            v.yao1xian = true;
            v.yao1h = WholeOr(r("yao1h"), 50);
            v.yao1z = WholeOr(r("yao1z"), 1000);
            v.yao1 = KeptPicture(r("y1bitmap"));
        }
    }
    if (isFloor || isRoom) {
        // Both sizes are needed: with only one of them the ring stays off and both texts keep
        // their defaults, 200 and 650.
        if (!r("ththick").empty() && !r("thdepth").empty()) {
            v.ringTh = true;
            v.ringThickText = r("ththick");
            v.ringDepthText = r("thdepth");
            v.thcao = r("thcao") == "1";
        }
        v.topline = r("topline") == "1";
        if (!rname.empty())
            v.rname = rname;
    }
    if (Contains(v.name, "墙") || isRoom) {
        // The text is taken over unchecked, even when empty; the writer puts 120 mm in place of
        // one that does not parse.
        v.wallThickText = r("wallthick");
        v.wallThickEnabled = true;
    }
    return v;
}

std::string WriteRoomParaRecord(const RoomParaValues& v)
{
    using platform::text::FormatInt;
    const bool isRoom = Contains(v.name, "roomobj");
    const bool isFloor = Contains(v.name, "地面");
    std::string t = "name=" + v.name + "&wbitmap=" + v.wall.path + "&tbitmap=" + v.top.path;
    if (!v.floor.path.empty())
        t += "&bitmap=" + v.floor.path;
    t += std::string("&tjxian=") + Flag(v.tjxian) + "&thxian=" + Flag(v.thxian) + "&yaoxian=" + Flag(v.yaoxian)
         + "&autobool=" + Flag(v.autobool);
    // Colours go out as decimal numbers, white as 16777215, which ColourOr reads back.
    t += "&wbmpc=" + FormatInt(v.wallColour) + "&tbmpc=" + FormatInt(v.topColour);
    t += "&bmpw=" + FormatInt(v.bmpw) + "&bmpl=" + FormatInt(v.bmpl) + "&wbmpw=" + FormatInt(v.wbmpw)
         + "&wbmpl=" + FormatInt(v.wbmpl) + "&tbmpw=" + FormatInt(v.tbmpw) + "&tbmpl=" + FormatInt(v.tbmpl);
    // The waist-line keys go out only with yaoxian=1, the one case in which the reader looks at
    // them.
    if (v.yaoxian)
        t += "&yaoh=" + FormatInt(v.yaoh) + "&yaoz=" + FormatInt(v.yaoz) + "&ybitmap=" + v.yao.path;
    // The outer face tab is shown for polyline walls too: their outer face is written as well.
    if (Contains(v.name, "自由墙") || Contains(v.name, "多义墙") || isRoom) {
        if (!v.twoside) {
            t += "&twoside=0&w1bitmap=" + v.wall1.path + "&w1bmpc=" + FormatInt(v.wall1Colour)
                 + "&w1bmpw=" + FormatInt(v.w1bmpw) + "&w1bmpl=" + FormatInt(v.w1bmpl);
            // These two are left out when off, since the reader takes anything but "1" as off.
            if (v.tj1xian)
                t += "&tj1xian=1";
            if (v.th1xian)
                t += "&th1xian=1";
            if (v.yao1xian)
                t += "&yao1xian=1&yao1h=" + FormatInt(v.yao1h) + "&yao1z=" + FormatInt(v.yao1z)
                     + "&y1bitmap=" + v.yao1.path;
            else
                t += "&yao1xian=0";
        } else {
            t += "&twoside=1";
        }
    }
    // The plan editor takes wall thickness in its 20-mm unit.
    if (Contains(v.name, "墙") || isRoom)
        t += "&wallthick=" + Number(protocol::MmToPlanUnits(NumberOr(v.wallThickText, 120)));
    if (isFloor)
        t += "&topzpos=" + (v.makeTop ? Number(NumberOr(v.topZposText, 2800)) : std::string());
    if (isFloor || isRoom) {
        t += "&rname=" + v.rname;
        // The pixel size comes from the loaded image, not from bmpfw and bmpfl, so it fits a
        // picture replaced since the record was read.
        if (!v.floor.image.isNull())
            t += "&bmpfw=" + FormatInt(v.floor.image.width()) + "&bmpfl=" + FormatInt(v.floor.image.height());
        if (v.ringTh)
            t += "&thdepth=" + v.ringDepthText + "&ththick=" + v.ringThickText + "&thcao=" + Flag(v.thcao);
        t += std::string("&topline=") + Flag(v.topline);
    }
    return t;
}

}  // namespace designer
