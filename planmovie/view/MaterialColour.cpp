#include "planmovie/view/MaterialColour.h"

#include <QByteArray>

#include <charconv>
#include <cstdint>

namespace planmovie {

namespace {

constexpr int DiffuseField = 2;
constexpr int PictureField = 5;

// A colour field: "0x" and hexadecimal ARGB, or a decimal of which the low 32 bits count (the
// signed and unsigned forms of one colour read the same).
std::optional<std::uint32_t> ArgbField(std::string_view field)
{
    int base = 10;
    if (field.starts_with("0x") || field.starts_with("0X")) {
        field.remove_prefix(2);
        base = 16;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Field `index` of a record whose fields are joined by ","; nothing past its end.
std::optional<std::string_view> Field(std::string_view record, int index)
{
    for (; index > 0; --index) {
        const std::size_t comma = record.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        record.remove_prefix(comma + 1);
    }
    return record.substr(0, record.find(','));
}

}  // namespace

std::optional<QColor> PlainMaterialColour(std::string_view base64)
{
    if (base64.empty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(base64.data(), static_cast<qsizetype>(base64.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const std::string_view summary(decoded.decoded.data(), static_cast<std::size_t>(decoded.decoded.size()));
    const std::size_t head = summary.find(';');
    if (head == std::string_view::npos)
        return std::nullopt;
    const std::string_view first = summary.substr(head + 1, summary.find(';', head + 1) - head - 1);
    const auto picture = Field(first, PictureField);
    const auto diffuse = Field(first, DiffuseField);
    const auto argb = diffuse ? ArgbField(*diffuse) : std::nullopt;
    if (!picture || !picture->empty() || !argb)
        return std::nullopt;
    return QColor::fromRgb(*argb & 0xffffff);
}

}  // namespace planmovie
