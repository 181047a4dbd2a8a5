// The hash exports: thin wrappers that keep every exception inside the library.
#include "lib3d/library/HashExports.h"

#include "lib3d/records/Hashes.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t HexSize = 32;

// The callers' buffers are fixed at 33 bytes; a digest is always exactly 32 digits.
int CopyHex(const std::string& hex, char* out)
{
    if (hex.size() != HexSize)
        return 0;
    std::memcpy(out, hex.data(), HexSize);
    out[HexSize] = '\0';
    return 1;
}

std::string_view TextOrEmpty(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

}  // namespace

QUVA3D_EXPORT int QvMd5String(const char* text, char* out)
{
    try {
        if (!out)
            return 0;
        const auto hex = lib3d::md5Hex(TextOrEmpty(text));
        return hex ? CopyHex(*hex, out) : 0;
    } catch (...) {
        return 0;
    }
}

QUVA3D_EXPORT int QvMd5File(const char* path, char* out)
{
    try {
        if (!path || !out)
            return 0;
        const auto hex = lib3d::Md5HexOfFile(path);
        return hex ? CopyHex(*hex, out) : 0;
    } catch (...) {
        return 0;
    }
}

QUVA3D_EXPORT int QvMd5Key(const char* data, const char* key, char* out)
{
    try {
        if (!out)
            return 0;
        return CopyHex(lib3d::HmacMd5Hex(TextOrEmpty(data), TextOrEmpty(key)), out);
    } catch (...) {
        return 0;
    }
}
