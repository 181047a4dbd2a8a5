// A scene record read once into its pairs gives every key the value the text gives it: the first
// pair named exactly by the key, after the blanks around the record are trimmed.
#include "lib3d/scenetext/SceneRecord.h"
#include "lib3d/scenetext/SceneTextNodeRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace lib3d::test {
namespace {

TEST(SceneRecord, ValuesAreThoseOfTheText)
{
    const std::string records[] = {
        "name=qv3dmesh&file=墙&xpos=1&meshdata=1,2,3&xpos=2",  // the first of a repeated key
        "  name=light&parent=3 \r\n",                          // blanks around the record
        "&name=camera&&camname=客厅&",                           // empty pairs
        "info=PartsName=椅,Width=3&width1=5&flip",             // "=" in a value, a prefix, no "="
        "",
        "xpos=&ypos",
    };
    const char* keys[] = {"name", "file", "xpos", "meshdata", "parent", "camname", "info", "PartsName",
                          "width", "width1", "flip", "ypos", "", "absent"};
    for (const std::string& text : records) {
        const SceneRecord record(text);
        EXPECT_EQ(record.Text(), text);
        for (const char* key : keys) {
            SCOPED_TRACE(text + " / " + key);
            EXPECT_EQ(record.Value(key), SceneRecordValue(text, key));
        }
    }
    EXPECT_EQ(SceneRecord(records[0]).Value("xpos"), "1");
    EXPECT_EQ(SceneRecord(records[1]).Value("parent"), "3");
    EXPECT_EQ(SceneRecord(records[3]).Value("info"), "PartsName=椅,Width=3");
}

}  // namespace
}  // namespace lib3d::test
