// A scene record split into its pairs once.
#include "lib3d/scenetext/SceneRecord.h"

#include "lib3d/records/RecordText.h"

#include <algorithm>

namespace lib3d {
namespace {

thread_local std::size_t recordReads = 0;

}  // namespace

std::size_t SceneRecordReads() { return recordReads; }

SceneRecord::SceneRecord(std::string_view whole) : text(whole)
{
    const std::string_view trimmed = TrimBlanks(whole);
    recordReads += trimmed.size();
    std::size_t start = 0;
    while (start <= trimmed.size()) {
        const std::size_t end = std::min(trimmed.find('&', start), trimmed.size());
        const std::string_view pair = trimmed.substr(start, end - start);
        // A piece without "=" names no key.
        if (const std::size_t equals = pair.find('='); equals != std::string_view::npos)
            pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        start = end + 1;
    }
}

std::string SceneRecord::Value(std::string_view key) const
{
    for (const auto& [name, value] : pairs) {
        ++recordReads;
        if (name == key)
            return std::string(value);
    }
    return {};
}

}  // namespace lib3d
