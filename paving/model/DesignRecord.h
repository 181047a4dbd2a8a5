// The items of an object's record in the laying design file: strings as a 32-bit little-endian
// byte count and that many GBK bytes (no terminator), 32-bit little-endian signed integers, and
// raw picture bytes. The reader checks every count against the bytes left.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace paving {

class RecordWriter {
public:
    // The UTF-8 text in GBK up to its first zero (GB18030 for a character GBK lacks).
    void WriteString(std::string_view utf8);
    void WriteInt(std::int32_t value);
    void WriteBytes(const QByteArray& bytes);

    [[nodiscard]] const std::string& Bytes() const { return bytes; }

private:
    std::string bytes;
};

class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes(bytes) {}

    // Nothing when the count runs past the end or the text is no GBK; a zero byte among the
    // counted bytes ends the text early.
    [[nodiscard]] std::optional<std::string> ReadString();
    [[nodiscard]] std::optional<std::int32_t> ReadInt();
    // Nothing for a negative count or one past the end.
    [[nodiscard]] std::optional<QByteArray> ReadBytes(std::int32_t count);

    [[nodiscard]] std::size_t Offset() const { return at; }
    [[nodiscard]] bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;
    std::size_t at = 0;
};

}  // namespace paving
