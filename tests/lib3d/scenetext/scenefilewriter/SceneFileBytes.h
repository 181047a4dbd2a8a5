// Walks the bytes of a written scene file by offsets and sizes, independently of the format's
// own decoders: little-endian numbers, GBK texts in fixed fields and length-prefixed texts.
#pragma once

#include "lib3d/records/GbkText.h"

#include <gtest/gtest.h>
#include <vector3d.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lib3d::test {

class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : bytes(bytes) {}

    // The next `size` bytes; fewer at the end of the data (the test then fails).
    std::string Take(std::size_t size)
    {
        EXPECT_LE(position + size, bytes.size()) << "read past the end at " << position;
        const std::string taken(bytes.substr(std::min(position, bytes.size()), size));
        position += size;
        return taken;
    }
    void Skip(std::size_t size) { static_cast<void>(Take(size)); }

    std::uint32_t U32()
    {
        const std::string b = Take(4);
        if (b.size() < 4)
            return 0;
        return std::uint32_t(std::uint8_t(b[0])) | std::uint32_t(std::uint8_t(b[1])) << 8
               | std::uint32_t(std::uint8_t(b[2])) << 16 | std::uint32_t(std::uint8_t(b[3])) << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32()
    {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    int Byte()
    {
        const std::string b = Take(1);
        return b.empty() ? -1 : std::uint8_t(b[0]);
    }
    irr::core::vector3df Vector()
    {
        const float x = F32();
        const float y = F32();
        return {x, y, F32()};
    }
    // A fixed field: the GBK text before its NUL, as UTF-8.
    std::string FixedText(std::size_t size)
    {
        const std::string field = Take(size);
        return TextFromGbk(field.substr(0, field.find('\0')));
    }
    // A u32 byte count and that many GBK bytes, as UTF-8.
    std::string LengthText() { return TextFromGbk(Take(U32())); }

    [[nodiscard]] bool AtEnd() const { return position == bytes.size(); }

private:
    std::string_view bytes;
    std::size_t position = 0;
};

inline void SkipMeshRecords(ByteCursor& file, std::uint32_t count)
{
    for (std::uint32_t m = 0; m < count; ++m) {
        file.Skip(4);
        const std::uint32_t buffers = file.U32();
        for (std::uint32_t b = 0; b < buffers; ++b) {
            const std::uint32_t vertexCount = file.U32();
            const std::uint32_t indexCount = file.U32();
            file.Skip((file.U32() == 2 ? 44 : 36) * vertexCount + 4 * indexCount);
        }
    }
}

}  // namespace lib3d::test
