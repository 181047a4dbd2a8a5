// Writing and reading the items of an object record.
#include "paving/model/DesignRecord.h"

#include "platform/text/Encoding.h"

#include <limits>

namespace paving {

// Packs strings, integers and raw blocks into one flat run of bytes and takes them out again.
// Items carry no tag for their kind, so a reader has to ask for them in the order they were
// written. Strings rest on the integer form for their count, and a raw block has no count of its
// own: the reader must already know its length.
void RecordWriter::WriteString(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    const std::string gbk = platform::text::Utf8ToGbkTruncated(utf8, std::numeric_limits<std::size_t>::max());
    WriteInt(static_cast<std::int32_t>(gbk.size()));
    bytes += gbk;
}

void RecordWriter::WriteInt(std::int32_t value)
{
    // Unsigned, so that the shifts are plain bit moves for negative values too; 258 goes out as 02
    // 01 00 00.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((u >> shift) & 0xFFu);
}

void RecordWriter::WriteBytes(const QByteArray& block)
{
    bytes.append(block.constData(), static_cast<std::size_t>(block.size()));
}

std::optional<std::int32_t> RecordReader::ReadInt()
{
    // The position never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - at < 4)
        return std::nullopt;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(bytes[at + std::size_t(i)])) << (8 * i);
    at += 4;
    return static_cast<std::int32_t>(u);
}

std::optional<std::string> RecordReader::ReadString()
{
    const std::optional<std::int32_t> count = ReadInt();
    // A refusal here leaves the four count bytes consumed.
    if (!count || *count < 0 || std::size_t(*count) > bytes.size() - at)
        return std::nullopt;
    std::string_view text = bytes.substr(at, std::size_t(*count));
    at += std::size_t(*count);
    text = text.substr(0, text.find('\0'));
    platform::text::Converted utf8 = platform::text::GbkToUtf8(text);
    if (!utf8.ok())
        return std::nullopt;
    return std::move(utf8.text);
}

std::optional<QByteArray> RecordReader::ReadBytes(std::int32_t count)
{
    if (count < 0 || std::size_t(count) > bytes.size() - at)
        return std::nullopt;
    QByteArray block(bytes.data() + at, count);
    at += std::size_t(count);
    return block;
}

}  // namespace paving
