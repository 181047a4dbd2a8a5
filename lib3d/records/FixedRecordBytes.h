// Fixed-size little-endian records of the binary files: every field at its byte offset, texts as
// NUL-terminated GBK in a field of fixed size. Offsets are the caller's; the record is sized
// before any field is put or read.
#pragma once

#include "lib3d/records/GbkText.h"
#include "platform/text/Encoding.h"

#include <SColor.h>
#include <vector3d.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

class FixedRecordWriter {
public:
    explicit FixedRecordWriter(std::size_t size) : bytes_(size, '\0') {}

    void PutU8(std::size_t offset, std::uint8_t value) { bytes_[offset] = static_cast<char>(value); }
    void PutU32(std::size_t offset, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void PutS32(std::size_t offset, std::int32_t value) { PutU32(offset, static_cast<std::uint32_t>(value)); }
    void PutF32(std::size_t offset, float value) { PutU32(offset, std::bit_cast<std::uint32_t>(value)); }
    void PutVector(std::size_t offset, const irr::core::vector3df& v)
    {
        PutF32(offset, v.X);
        PutF32(offset + 4, v.Y);
        PutF32(offset + 8, v.Z);
    }
    void PutColour(std::size_t offset, const irr::video::SColorf& c)
    {
        PutF32(offset, c.r);
        PutF32(offset + 4, c.g);
        PutF32(offset + 8, c.b);
        PutF32(offset + 12, c.a);
    }
    // The text in GBK, cut on a character boundary so that one byte of the field stays for the NUL.
    void PutText(std::size_t offset, std::size_t fieldBytes, std::string_view utf8)
    {
        const std::string gbk = platform::text::Utf8ToGbkTruncated(utf8, fieldBytes - 1);
        bytes_.replace(offset, gbk.size(), gbk);
    }

    [[nodiscard]] std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class FixedRecordReader {
public:
    explicit FixedRecordReader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] std::uint8_t GetU8(std::size_t offset) const { return static_cast<std::uint8_t>(bytes_[offset]); }
    [[nodiscard]] std::uint32_t GetU32(std::size_t offset) const
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[offset + i])) << (8 * i);
        return value;
    }
    [[nodiscard]] std::int32_t GetS32(std::size_t offset) const { return static_cast<std::int32_t>(GetU32(offset)); }
    [[nodiscard]] float GetF32(std::size_t offset) const { return std::bit_cast<float>(GetU32(offset)); }
    [[nodiscard]] irr::core::vector3df GetVector(std::size_t offset) const
    {
        return {GetF32(offset), GetF32(offset + 4), GetF32(offset + 8)};
    }
    [[nodiscard]] irr::video::SColorf GetColour(std::size_t offset) const
    {
        return {GetF32(offset), GetF32(offset + 4), GetF32(offset + 8), GetF32(offset + 12)};
    }
    // The GBK bytes before the field's NUL, or the whole field without one.
    [[nodiscard]] std::string_view GetRawText(std::size_t offset, std::size_t fieldBytes) const
    {
        const std::string_view field = bytes_.substr(offset, fieldBytes);
        return field.substr(0, field.find('\0'));
    }
    [[nodiscard]] std::string GetText(std::size_t offset, std::size_t fieldBytes) const
    {
        return TextFromGbk(GetRawText(offset, fieldBytes));
    }

private:
    std::string_view bytes_;
};

}  // namespace lib3d
