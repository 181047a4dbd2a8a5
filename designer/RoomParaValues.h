// The room parameter dialog without its widgets: the property record of a room, wall, square
// column or floor read into the values its controls show, the clamps of its edits, and the record
// written back from them. Sizes are whole millimetres; colours are Windows colour values.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace designer {

inline constexpr std::uint32_t WhiteColour = 0xFFFFFF;

// A face's texture picture: the path kept for the record, and the picture when it could be shown
// (null otherwise; the path is kept all the same).
struct RoomParaPicture {
    std::string path;
    QImage image;
};

struct RoomParaValues {
    std::string name;
    std::string rname;  // ComboBoxSType's text

    // Picture sizes in mm (at least 100 once an edit was left).
    int bmpw = 600, bmpl = 600;
    int wbmpw = 600, wbmpl = 600;
    int tbmpw = 600, tbmpl = 600;
    int w1bmpw = 600, w1bmpl = 600;
    int yaoh = 100, yaoz = 1000;
    int yao1h = 100, yao1z = 1000;
    int bmpfw = 0, bmpfl = 0;  // floor picture in pixels

    // Edits whose text goes out as typed or as its number.
    std::string wallThickText = "120";
    std::string topZposText = "2800";
    std::string ringThickText = "200";
    std::string ringDepthText = "650";

    RoomParaPicture floor, wall, wall1, top, yao, yao1;
    std::uint32_t wallColour = WhiteColour;
    std::uint32_t wall1Colour = WhiteColour;
    std::uint32_t topColour = WhiteColour;

    bool tjxian = false, thxian = false, yaoxian = false, autobool = true;
    bool twoside = true;  // "里外一致"
    bool tj1xian = false, th1xian = false, yao1xian = false;
    bool makeTop = true, ringTh = false, thcao = false, topline = false;

    // Which controls the record enables.
    bool roomTypeEnabled = true;
    bool topZposEnabled = false;
    bool wallThickEnabled = false;
};

// The controls as the record sets them. A picture is shown only when its file exists and, for the
// wall, top and floor pictures, its name holds ".jpg"; a missing waist-line picture is kept as a
// path without a picture. Numbers that are no numbers take the defaults.
[[nodiscard]] RoomParaValues ReadRoomParaRecord(std::string_view record);

// The new record, in the dialog's order; keys it does not name are dropped.
[[nodiscard]] std::string WriteRoomParaRecord(const RoomParaValues& values);

// The edits' value on leaving them: the text as a whole number (`previous` when it is none)
// held within [low, high].
[[nodiscard]] int ClampedEditValue(std::string_view text, int previous, int low, int high);
inline constexpr int MinPictureSize = 100;
inline constexpr int MinWaistHeight = 10, MaxWaistHeight = 2000;
inline constexpr int MinWaistLevel = 100, MaxWaistLevel = 2000;

// The picture of a JPEG file named by a system path; null when it is missing or unreadable.
[[nodiscard]] QImage LoadJpegPicture(std::string_view path);

}  // namespace designer
