// One record of a saved scene text read once into its "key=value" pairs, so that the loader's
// many questions to it do not scan the text again: a mesh record's "meshdata" alone runs to
// thousands of characters. The pairs are those of a plan record (protocol::PlanRecord) read from
// the text trimmed of blanks, so that scene and plan records follow one set of reading rules.
#pragma once

#include "protocol/PlanRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lib3d {

class SceneRecord {
public:
    // Reads the pairs of `text`, which must outlive the record and stay as it is.
    explicit SceneRecord(std::string_view text);

    // The text as given, blanks and all.
    [[nodiscard]] std::string_view Text() const { return text; }

    // The value of the first pair named exactly `key`, "" when there is none: what
    // SceneRecordValue gives for the text.
    [[nodiscard]] std::string Value(std::string_view key) const;

private:
    std::string_view text;
    protocol::PlanRecord pairs;
};

// How many characters of record text the scene records of this thread have read, and keys they
// were asked for: the measure of the loader's reading that tests count.
[[nodiscard]] std::size_t SceneRecordReads();

}  // namespace lib3d
