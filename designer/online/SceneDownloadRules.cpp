// Reading a web design's scene records for its downloads.
#include "designer/online/SceneDownloadRules.h"

#include "designer/DesignDocument.h"
#include "designer/Upubfuntion.h"

#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace designer::online {

namespace {

// Reads facts out of text alone: addresses, scene records searched by key, and material lists
// split at ";" into entries and at "," into fields. An empty string, an empty list or -1 means
// that the input has nothing to offer, and callers test for that. SceneNodeType decides which
// records the surface and material readers accept.
std::string LastPathPart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string UrlLastName(std::string_view url)
{
    // The query goes first because it may hold slashes: a/b.jpg?p=c/d gives b.jpg.
    const std::size_t end = url.find_first_of("?#");
    if (end != std::string_view::npos)
        url = url.substr(0, end);
    const std::size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string MapNameFromMaterialEntry(std::string_view entry)
{
    const StringList fields = SplitText(entry, ",");
    // Index 5 is the sixth field: a,b,c,d,e,maps/oak.jpg gives oak.jpg.
    return fields.size() < 6 ? std::string() : LastPathPart(fields[5]);
}

int SceneNodeType(std::string_view record)
{
    int kind = -1;
    return platform::text::TryParseInt(GetKeyValue("nodetype", record), kind) ? kind : -1;
}

std::string SceneRecordInfo(std::string_view record)
{
    return protocol::UnpackProductRecord(GetKeyValue("info", record));
}

std::string SceneSurfaceMapName(std::string_view record)
{
    const int kind = SceneNodeType(record);
    const std::string materials = GetKeyValue("smaterial", record);
    if (!materials.empty() && kind >= 1 && kind <= 3) {
        // Entry 0 is passed over; a single entry gives no name and does not fall through to the
        // background test.
        const StringList entries = SplitText(materials, ";");
        return entries.size() > 1 ? MapNameFromMaterialEntry(entries[1]) : std::string();
    }
    if (GetKeyValue("name", record) == "backimage")
        return LastPathPart(GetKeyValue("bitmap", record));
    return {};
}

std::string SceneModelTitle(std::string_view record)
{
    // Lower case first, so that Chair.C3D passes the extension test and gives the title chair.
    const std::string file = LowerAsciiText(GetKeyValue("file", record));
    const bool modelFile = platform::fs::HasExtension(file, {".c3d", ".x", ".3ds"});
    if (GetKeyValue("name", record) != "meshobj" || !GetKeyValue("meshdata", record).empty() || !modelFile
        || GetKeyValue("UrlPath", SceneRecordInfo(record)).empty())
        return {};
    return GetFileTitle(file);
}

StringList SceneModelMaterialEntries(std::string_view record)
{
    const int kind = SceneNodeType(record);
    const std::string materials = GetKeyValue("smaterial", record);
    // Kind -1 is refused along with 1 to 3, so a record without a readable nodetype has no
    // entries.
    if ((kind != 0 && kind <= 3) || GetKeyValue("file", record).empty() || materials.empty())
        return {};
    StringList entries = SplitText(materials, ";");
    // Index 0 of the result is the record's entry 1; callers that number slots count from there.
    if (!entries.empty())
        entries.erase(entries.begin());
    return entries;
}

std::string ProgressLabelText(std::int64_t position, std::int64_t max)
{
    const auto mebibytes = [](std::int64_t bytes) {
        // A negative size counts as 0; 5242880 bytes give 5.00.
        return platform::text::FormatFixed(static_cast<double>(std::max<std::int64_t>(bytes, 0)) / 1048576.0, 2);
    };
    return "下载进度:" + mebibytes(position) + "/" + mebibytes(max) + "兆";
}

bool SameAddress(std::string_view a, std::string_view b)
{
    // The four-iterator form makes texts of different length unequal; tolower needs the unsigned
    // value, as a negative char is undefined for it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace designer::online
