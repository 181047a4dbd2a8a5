// A scene record split into its pairs once.
#include "lib3d/scenetext/SceneRecord.h"

#include "lib3d/records/RecordText.h"

namespace lib3d {
namespace {

thread_local std::size_t recordReads = 0;

}  // namespace

std::size_t SceneRecordReads() { return recordReads; }

SceneRecord::SceneRecord(std::string_view whole) : text(whole), pairs(protocol::PlanRecord::Parse(TrimBlanks(whole)))
{
    recordReads += pairs.Text().size();
}

std::string SceneRecord::Value(std::string_view key) const
{
    ++recordReads;
    return std::string(pairs.Value(key));
}

}  // namespace lib3d
