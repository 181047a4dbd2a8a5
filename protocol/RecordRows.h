// A record that crosses between the programs, declared once: a table of rows {key, member, unit}
// over the record's type, read from and stored into a PlanRecord by the same rows, so that the
// writer and the reader of a field cannot spell it apart. A field is one row and one member.
#pragma once

#include "protocol/NestedRecord.h"
#include "protocol/PlanRecord.h"

#include "platform/text/Numbers.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace protocol {

// How a member's value stands in the text. A length or angle member holds the value in the unit
// its row names, as it travels; the sides convert through protocol/Units.h.
enum class Unit {
    Text,           // as it stands
    ProductRecord,  // a product record's own pairs, packed (PackProductRecord) in the text
    Count,          // a whole number
    LeadingCount,   // a whole number read as C's atoi reads it: its leading digits, 0 when none
    Flag,           // "1" when set, no pair otherwise
    PlanUnits,      // a length in plan units of 20 mm
    Millimetres,    // a length in mm
    Degrees,        // an angle
};

// How a record kind writes its numbers: in the general format as the plan editor does
// (PlanRecord::SetNumber), "%f" as the 3D library's reports do, or "%g" (six significant digits)
// as its cabinet records do.
enum class NumberStyle { General, Fixed6, Short6 };

// An optional member is stored only when it holds a value and read only from a pair that is
// there; a plain one is always stored (a Flag only when true) and reads "" or 0 when missing.
template <typename Record>
using RecordMember = std::variant<std::string Record::*, std::optional<std::string> Record::*, int Record::*,
                                  std::optional<int> Record::*, double Record::*, std::optional<double> Record::*,
                                  bool Record::*>;

template <typename Record>
struct RecordRow {
    std::string_view key;
    RecordMember<Record> member;
    Unit unit = Unit::Text;
};

namespace detail {

inline std::string ReadText(std::string_view value, Unit unit)
{
    return unit == Unit::ProductRecord ? UnpackProductRecord(value) : std::string(value);
}

inline std::string WriteText(std::string_view value, Unit unit)
{
    return unit == Unit::ProductRecord ? PackProductRecord(value) : std::string(value);
}

inline int ReadCount(std::string_view value, Unit unit)
{
    if (unit == Unit::LeadingCount)
        return platform::text::ParseInt(value);
    int number = 0;
    return platform::text::TryParseInt(value, number) ? number : 0;
}

inline std::string WriteNumber(double value, NumberStyle style)
{
    switch (style) {
    case NumberStyle::Fixed6:
        return platform::text::FormatF(value);
    case NumberStyle::Short6:
        return platform::text::FormatG(value);
    case NumberStyle::General:
        break;
    }
    return platform::text::FormatGeneral(value);
}

}  // namespace detail

// Every row's member from the text; a pair the text lacks leaves an optional member empty and a
// plain one "", 0 or false.
template <typename Record>
void ReadRows(const PlanRecord& text, std::span<const RecordRow<Record>> rows, Record& record)
{
    for (const RecordRow<Record>& row : rows) {
        const bool present = text.Has(row.key);
        const std::string_view value = text.Value(row.key);
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Field, std::string>)
                    record.*member = detail::ReadText(value, row.unit);
                else if constexpr (std::is_same_v<Field, std::optional<std::string>>)
                    record.*member = present ? std::optional(detail::ReadText(value, row.unit)) : std::nullopt;
                else if constexpr (std::is_same_v<Field, int>)
                    record.*member = detail::ReadCount(value, row.unit);
                else if constexpr (std::is_same_v<Field, std::optional<int>>)
                    record.*member = present ? std::optional(detail::ReadCount(value, row.unit)) : std::nullopt;
                else if constexpr (std::is_same_v<Field, double>)
                    record.*member = text.Number(row.key);
                else if constexpr (std::is_same_v<Field, std::optional<double>>)
                    record.*member = present ? std::optional(text.Number(row.key)) : std::nullopt;
                else
                    record.*member = value == "1";
            },
            row.member);
    }
}

template <typename Record>
[[nodiscard]] Record ReadRows(const PlanRecord& text, std::span<const RecordRow<Record>> rows)
{
    Record record;
    ReadRows(text, rows, record);
    return record;
}

// The largest magnitude a number read strictly may have: beyond it no plan or scene holds a
// placement, whatever the peer sent.
inline constexpr double MaxStrictNumber = 1e8;

// A number read strictly, as a peer's placement is read before it moves anything: the value of the
// pair `key` matches when that is one finite number within MaxStrictNumber; none when the pair is
// missing or holds anything else ("", "12abc", "inf", "1e9"), where ReadRows would read 0 or the
// leading digits.
[[nodiscard]] inline std::optional<double> ReadStrictNumber(const PlanRecord& text, std::string_view key)
{
    double value = 0;
    if (!text.Has(key) || !platform::text::TryParseDouble(text.Value(key), value) || !std::isfinite(value)
        || std::fabs(value) > MaxStrictNumber)
        return std::nullopt;
    return value;
}

namespace detail {

// The row's value as it stands in the text; none where the pair is left out (an empty optional, a
// false flag).
template <typename Record>
std::optional<std::string> RowText(const Record& record, const RecordRow<Record>& row, NumberStyle style)
{
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            const auto& field = record.*member;
            using Field = std::remove_cvref_t<decltype(field)>;
            const auto text = [&](const auto& value) {
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::string>)
                    return WriteText(value, row.unit);
                else if constexpr (std::is_same_v<Value, int>)
                    return platform::text::FormatInt(value);
                else
                    return WriteNumber(value, style);
            };
            if constexpr (std::is_same_v<Field, bool>) {
                if (field)
                    return std::string("1");
                return std::nullopt;
            } else if constexpr (requires { field.has_value(); }) {
                if (field)
                    return text(*field);
                return std::nullopt;
            } else {
                return text(field);
            }
        },
        row.member);
}

}  // namespace detail

// Every row's member into the text, in the rows' order: a pair there already takes the new value
// in its place, a new one is appended; an empty optional and a false flag remove their pair.
template <typename Record>
void StoreRows(const Record& record, std::span<const RecordRow<Record>> rows, PlanRecord& text,
               NumberStyle style = NumberStyle::General)
{
    for (const RecordRow<Record>& row : rows) {
        if (const std::optional<std::string> value = detail::RowText(record, row, style))
            text.Set(row.key, *value);
        else
            text.Remove(row.key);
    }
}

// The record as a fresh text, its pairs in the rows' order, joined by "&". A value is written as it
// stands, as the programs always wrote theirs: a text from outside (a path, a model's name) is the
// writer's to keep free of "&" and "!".
template <typename Record>
[[nodiscard]] std::string WriteRows(const Record& record, std::span<const RecordRow<Record>> rows,
                                    NumberStyle style = NumberStyle::General)
{
    std::string text;
    for (const RecordRow<Record>& row : rows) {
        if (const std::optional<std::string> value = detail::RowText(record, row, style)) {
            if (!text.empty())
                text += '&';
            text.append(row.key).append(1, '=').append(*value);
        }
    }
    return text;
}

}  // namespace protocol
