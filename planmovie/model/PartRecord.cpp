// Part records and block data.
#include "planmovie/model/PartRecord.h"

#include "platform/text/Numbers.h"
#include "protocol/BlockTitleRecord.h"
#include "protocol/NestedRecord.h"

#include <cctype>
#include <cmath>
#include <string>

namespace planmovie {

namespace {

// Builds a plan element from the text of a part record, and reads the line work of block data.
// ReadPartRecord settles the element's kind from its file and data, checks and copies the numbers,
// carries over the optional texts and refreshes the object last. Any refusal on the way sets
// `message` and returns nothing, so a caller never gets a half-filled element. ReadBlockData is
// more lenient and drops only the lines it cannot use.
constexpr double MaxUnits = 1e6;

// Only the path's end is lowercased, so `extension` must be given in lower case: "A.PNG" matches
// ".png".
bool EndsWithExtension(std::string_view path, std::string_view extension)
{
    if (path.size() < extension.size())
        return false;
    std::string end(path.substr(path.size() - extension.size()));
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == extension;
}

}  // namespace

std::optional<PartElement> ReadPartRecord(std::string_view text, std::string& message)
{
    // "!" ends a record in the plan: a value holding one would split the element in two.
    if (text.find('!') != std::string_view::npos) {
        message = "元素的记录中不能有“!”。";
        return std::nullopt;
    }
    const protocol::PlanRecord part = protocol::PlanRecord::Parse(text);
    const std::string title(KindName(part.Value("name1")));
    if (title.empty()) {
        message = "元素没有名称。";
        return std::nullopt;
    }
    // `from` is the part's key and `to` the element's; `otherwise` stands in for a missing value,
    // and `size` marks figures that must be above zero.
    struct Number {
        std::string_view from, to;
        double otherwise;
        bool size;
    };
    constexpr Number numbers[] = {{"xpos1", "xpos", 0, false},   {"ypos1", "ypos", 0, false},
                                  {"width1", "width", 50, true}, {"length1", "length", 50, true},
                                  {"zheight1", "zheight", 1000, true}, {"zpos1", "zpos", 0, false},
                                  {"rot1", "rot", 0, false}};
    const std::string_view file = part.Value("file1");
    const bool png = EndsWithExtension(file, ".png");
    // Block data makes a drawing only when the file is empty, .png or .qvw; a .png file then takes
    // precedence in the choice of kind.
    const bool drawing = !part.Value("data1").empty() && !NamesModelFile(file);
    PartElement element{png ? "PNG图块" : drawing ? "DWG图块" : title, {}};
    protocol::PlanRecord& record = element.object.record;
    record.Set("name", element.kind);
    if (!file.empty())
        record.Set("file", file);
    for (const Number& n : numbers) {
        double value = n.otherwise;
        const std::string_view given = part.Value(n.from);
        // A missing value keeps its default, which is still written. So no `width1` gives width
        // 50, `width1` "0" is refused, and `xpos1` "0" is accepted.
        if (!given.empty() && (!platform::text::TryParseDouble(given, value) || std::fabs(value) > MaxUnits
                               || (n.size && value <= 0))) {
            message = "元素的" + std::string(n.from) + "不合法：" + std::string(given).substr(0, 40);
            return std::nullopt;
        }
        record.SetNumber(n.to, value);
    }
    for (const auto& [from, to] : {std::pair{"data1", "data"}, {"bitmap1", "bitmap"}, {"bmpw1", "bmpw"},
                                   {"bmpl1", "bmpl"}, {"bmpfw1", "bmpfw"}, {"bmpfh1", "bmpfh"}, {"info1", "info"}})
        if (!part.Value(from).empty())
            record.Set(to, part.Value(from));
    // The kind has replaced the part's own title as the name, so without an `info` of its own the
    // element keeps the title there.
    if ((png || drawing) && !record.Has("info"))
        record.Set("info", protocol::PackProductRecord(protocol::BlockTitleRecord(title)));
    std::string error;
    if (!element.object.Refresh(error)) {
        message = "元素不合法：" + error;
        return std::nullopt;
    }
    return element;
}

bool NamesModelFile(std::string_view file)
{
    return !file.empty() && !EndsWithExtension(file, ".png") && !EndsWithExtension(file, ".qvw");
}

std::optional<std::vector<std::vector<PlanPoint>>> ReadBlockData(std::string_view text)
{
    std::vector<std::vector<PlanPoint>> lines;
    std::size_t start = 0;
    // The `<=` lets an empty last piece through; the loop ends once `start` passes the text's end.
    while (start <= text.size()) {
        std::size_t end = text.find('$', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Each line absolute: the block's own coordinates.
        std::string line(text.substr(start, end - start));
        if (!line.empty())
            line += ";A";
        // A line needs two points to be drawn. Shorter or unreadable pieces are skipped, and the
        // result is nothing only when no line is left.
        if (auto points = ReadPointList(line); points && points->size() >= 2)
            lines.push_back(std::move(*points));
        start = end + 1;
    }
    if (lines.empty())
        return std::nullopt;
    return lines;
}

bool IsUnderlay(const PlanObject& object)
{
    return KindName(object.Name()) == "充填矩形" && object.record.Value("file").find("\\户型图\\") != std::string_view::npos;
}

}  // namespace planmovie
