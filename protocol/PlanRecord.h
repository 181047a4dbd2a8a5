// One plan record: its key=value pairs in the order they stand, so that a record read and written
// without an edit comes back byte for byte. Keys are matched exactly. The 3D library
// (`lib3d::GetRecordValue`) and the design program (`designer::GetKeyValue`) read the same records
// with their own rules; both take an exact pair first and agree with this one wherever a key is
// present (docs/plan-records.md lists the keys).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

// One piece between "&": a piece without "=" keeps its whole text in `key` and has no value.
// The texts point into the record they came from and last until it changes.
struct RecordPair {
    std::string_view key;
    std::string_view value;
    bool hasValue = true;
};

class PlanRecord {
public:
    // Splits at every "&"; Text() gives the same bytes back.
    [[nodiscard]] static PlanRecord Parse(std::string_view text);
    [[nodiscard]] const std::string& Text() const { return text; }

    [[nodiscard]] std::vector<RecordPair> Pairs() const;
    // Calls `visit(key, value)` for every pair that has a value, in order, without copying them.
    template <typename Visit>
    void ForEachValue(Visit&& visit) const
    {
        for (const Piece& piece : pieces)
            if (piece.hasValue)
                visit(KeyOf(piece), ValueOf(piece));
    }
    [[nodiscard]] bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The value of the first pair named exactly `key`; "" when there is none.
    [[nodiscard]] std::string_view Value(std::string_view key) const;
    // The value as a C-locale number (`atof`); 0 when missing or malformed.
    [[nodiscard]] double Number(std::string_view key) const;
    // Free text stored percent-encoded (see EncodeFreeText), given back decoded.
    [[nodiscard]] std::string FreeText(std::string_view key) const;

    // Replaces the value of the first pair named `key`, else appends "key=value". The value must
    // not hold "&" or "!" (asserted): free text goes through SetFreeText.
    void Set(std::string_view key, std::string_view value);
    // Set with the number in the general format ("12.5", "0.1", "3").
    void SetNumber(std::string_view key, double value);
    void SetFreeText(std::string_view key, std::string_view text);
    // Drops every pair named `key`.
    void Remove(std::string_view key);

    // The pairs follow from the text but for one empty piece left by Remove, which counts.
    friend bool operator==(const PlanRecord& a, const PlanRecord& b)
    {
        return a.text == b.text && a.pieces.size() == b.pieces.size();
    }

private:
    // Where a pair stands in `text`: its key, and its value after the "=" when it has one.
    struct Piece {
        std::size_t keyAt = 0;
        std::size_t keyLength = 0;
        std::size_t valueAt = 0;
        std::size_t valueLength = 0;
        bool hasValue = false;
    };

    [[nodiscard]] const Piece* Find(std::string_view key) const;
    [[nodiscard]] std::string_view KeyOf(const Piece& piece) const { return {text.data() + piece.keyAt, piece.keyLength}; }
    [[nodiscard]] std::string_view ValueOf(const Piece& piece) const
    {
        return {text.data() + piece.valueAt, piece.valueLength};
    }
    void Split();

    // The record's bytes, pairs and all: one allocation per record, not two per pair.
    std::string text;
    std::vector<Piece> pieces;
};

// Free text in a value: "%", "&", "!", "|", "=", ",", ";" and line ends as "%XX", so that no
// value splits a pair, a record, a list or a design file ("|||").
[[nodiscard]] std::string EncodeFreeText(std::string_view text);
// The inverse; a "%" not followed by two hexadecimal digits stays as it is.
[[nodiscard]] std::string DecodeFreeText(std::string_view text);

}  // namespace planmovie
