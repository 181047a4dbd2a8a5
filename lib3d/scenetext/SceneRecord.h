// One record of a saved scene text read once into its "key=value" pairs, so that the loader's
// many questions to it do not scan the text again: a mesh record's "meshdata" alone runs to
// thousands of characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {

class SceneRecord {
public:
    // Reads the pairs of `text`, which must outlive the record and stay as it is.
    explicit SceneRecord(std::string_view text);

    [[nodiscard]] std::string_view Text() const { return text; }

    // The value of the first pair named exactly `key` (the text trimmed of blanks, split at "&",
    // each pair's name running to its first "="), "" when there is none: what SceneRecordValue
    // gives for the text.
    [[nodiscard]] std::string Value(std::string_view key) const;

private:
    std::string_view text;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;  // name, value; in text order
};

// How many characters of record text and pairs the scene records of this thread have read: the
// measure of the loader's reading that tests count.
[[nodiscard]] std::size_t SceneRecordReads();

}  // namespace lib3d
