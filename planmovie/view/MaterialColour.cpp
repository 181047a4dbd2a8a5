#include "planmovie/view/MaterialColour.h"

#include "planmovie/model/Colour.h"

#include <QByteArray>

#include <cstdint>
#include <limits>

namespace planmovie {

namespace {

constexpr int DiffuseField = 2;
constexpr int PictureField = 5;

// A colour field, ARGB: of a decimal the low 32 bits count (the signed and unsigned forms of one
// colour read the same).
std::optional<std::uint32_t> ArgbField(std::string_view field)
{
    const auto value = ParseColourNumber(field, std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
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
