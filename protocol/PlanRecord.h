// One plan record: its key=value pairs in the order they stand, so that a record read and written
// without an edit comes back byte for byte. A key matches the pair named exactly by it, else the
// first pair whose name, trimmed of blanks, is the key (a record written by hand, "& xpos = 100",
// which the design program has always read): the value of such a pair is read trimmed too. The
// 3D library's scene text loader reads its records through this one (`lib3d::SceneRecord`). The 3D library
// (`lib3d::GetRecordValue`) and the design program (`designer::GetKeyValue`) read the same records
// with their own rules; both take an exact pair first and agree with this one wherever a key is
// present (docs/plan-records.md lists the keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace protocol {

// One piece between "&": a piece without "=" keeps its whole text in `key` and has no value.
// The texts point into the record they came from and last until it changes.
struct RecordPair {
    std::string_view key;
    std::string_view value;
    bool hasValue = true;
};

class PlanRecord {
public:
    PlanRecord() = default;
    PlanRecord(const PlanRecord& other);
    PlanRecord& operator=(const PlanRecord& other);
    // A record moved from is empty.
    PlanRecord(PlanRecord&& other) noexcept
        : block(std::move(other.block)), size(std::exchange(other.size, 0)), count(std::exchange(other.count, 0)),
          blankEdgedKeys(std::exchange(other.blankEdgedKeys, false))
    {
    }
    PlanRecord& operator=(PlanRecord&& other) noexcept
    {
        block = std::move(other.block);
        size = std::exchange(other.size, 0);
        count = std::exchange(other.count, 0);
        blankEdgedKeys = std::exchange(other.blankEdgedKeys, false);
        return *this;
    }

    // Splits at every "&"; Text() gives the same bytes back. A text of 2 GiB or more, read here or
    // grown by Set, throws std::length_error.
    [[nodiscard]] static PlanRecord Parse(std::string_view text);
    // Lasts until the record changes; moving the record keeps it.
    [[nodiscard]] std::string_view Text() const { return {Bytes(), size}; }

    [[nodiscard]] std::vector<RecordPair> Pairs() const;
    // Calls `visit(key, value)` for every pair that has a value, in order, without copying them.
    template <typename Visit>
    void ForEachValue(Visit&& visit) const
    {
        for (const Piece& piece : Pieces())
            if (piece.HasValue())
                visit(KeyOf(piece), ValueOf(piece));
    }
    [[nodiscard]] bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The value of the pair `key` matches; "" when there is none.
    [[nodiscard]] std::string_view Value(std::string_view key) const;
    // The value as a C-locale number (`atof`); 0 when missing or malformed.
    [[nodiscard]] double Number(std::string_view key) const;
    // Free text stored percent-encoded (see EncodeFreeText), given back decoded.
    [[nodiscard]] std::string FreeText(std::string_view key) const;

    // Replaces the value of the pair `key` matches (a value that reads as `value` already stays as
    // it stands, blanks and all), else appends "key=value". The value must not hold "&" or "!"
    // (asserted): free text goes through SetFreeText.
    void Set(std::string_view key, std::string_view value);
    // Set with the number in the general format ("12.5", "0.1", "3").
    void SetNumber(std::string_view key, double value);
    void SetFreeText(std::string_view key, std::string_view text);
    // Drops every pair `key` matches, exactly or trimmed.
    void Remove(std::string_view key);

    // The pairs follow from the text but for one empty piece left by Remove, which counts.
    friend bool operator==(const PlanRecord& a, const PlanRecord& b)
    {
        return a.Text() == b.Text() && a.count == b.count;
    }

private:
    // One pair: its key's place in the text, the value after the key's "=" up to the next pair's
    // "&" or the end. A pair without "=" has the whole piece as its key and NoValue added to its
    // length, so that a look-up by length passes it over. Offsets, which is why a text stays
    // under 2 GiB.
    static constexpr std::uint32_t NoValue = 0x80000000u;
    struct Piece {
        std::uint32_t keyAt = 0;
        std::uint32_t keyLength = 0;
        [[nodiscard]] bool HasValue() const { return (keyLength & NoValue) == 0; }
    };

    [[nodiscard]] const char* Bytes() const { return block.get() + count * sizeof(Piece); }
    [[nodiscard]] std::span<const Piece> Pieces() const
    {
        return {reinterpret_cast<const Piece*>(block.get()), count};
    }
    [[nodiscard]] const Piece* Find(std::string_view key) const;
    // A pair whose name has blanks at its edges and is `key` without them.
    [[nodiscard]] bool NamesTrimmed(const Piece& piece, std::string_view key) const;
    // The value as `key` reads it: trimmed where the pair's name is not exactly the key.
    [[nodiscard]] std::string_view ValueFor(const Piece& piece, std::string_view key) const;
    [[nodiscard]] std::string_view KeyOf(const Piece& piece) const
    {
        return {Bytes() + piece.keyAt, piece.keyLength & ~NoValue};
    }
    // Where the pair ends: at the "&" before the next one, or at the end of the text.
    [[nodiscard]] std::uint32_t EndOf(const Piece& piece) const
    {
        const Piece* next = &piece + 1;
        return next < Pieces().data() + count ? next->keyAt - 1 : size;
    }
    // Of a pair that has one.
    [[nodiscard]] std::string_view ValueOf(const Piece& piece) const
    {
        const std::uint32_t from = piece.keyAt + piece.keyLength + 1;
        return {Bytes() + from, EndOf(piece) - from};
    }
    // A block for `pieces` pairs and `bytes` of text, left unfilled.
    void Allocate(std::size_t pieces, std::size_t bytes);
    [[nodiscard]] Piece* MutablePieces() { return reinterpret_cast<Piece*>(block.get()); }
    [[nodiscard]] char* MutableBytes() { return block.get() + count * sizeof(Piece); }

    // The pairs' places, then the record's bytes, in one allocation: a record costs one, not one
    // for its text and one for its pairs.
    std::unique_ptr<char[]> block;
    std::uint32_t size = 0;   // bytes of text
    std::uint32_t count = 0;  // pairs
    // Whether a pair's name begins or ends with a blank: only then does a look-up that finds no
    // exact name pass over the pairs again.
    bool blankEdgedKeys = false;
};

// How often `separator` stands in `text`: what a reader reserves for the records, pairs or points
// to come.
[[nodiscard]] std::size_t CountSeparators(std::string_view text, char separator);

// Free text in a value: "%", "&", "!", "|", "=", ",", ";" and line ends as "%XX", so that no
// value splits a pair, a record, a list or a design file ("|||").
[[nodiscard]] std::string EncodeFreeText(std::string_view text);
// The inverse; a "%" not followed by two hexadecimal digits stays as it is.
[[nodiscard]] std::string DecodeFreeText(std::string_view text);

}  // namespace protocol
