// Digests through OpenSSL's EVP interface.
#include "lib3d/records/Hashes.h"

#include "platform/fs/StdioFile.h"
#include "platform/text/Encoding.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace lib3d {
namespace {

constexpr std::size_t Md5Size = 16;
constexpr std::size_t HmacBlockSize = 64;
using Md5Digest = std::array<unsigned char, Md5Size>;

// Lets DigestContext free the context on every way out of its scope, also when DigestFailed throws
// halfway through a digest.
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// OpenSSL only fails here when MD5 is unavailable (a FIPS-only provider) or memory runs out;
// neither leaves a digest to return.
[[noreturn]] void DigestFailed()
{
    throw std::runtime_error("MD5 digest unavailable");
}

// First of the three steps StartMd5, Feed, Finish. The null test comes first so that
// EVP_DigestInit_ex is not handed a context that failed to allocate.
DigestContext StartMd5()
{
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        DigestFailed();
    return context;
}

// May be called repeatedly: the digest depends on the bytes in order, not on how they are split,
// which lets Md5HexOfFile hash a file piece by piece.
void Feed(EVP_MD_CTX* context, const void* bytes, std::size_t size)
{
    if (EVP_DigestUpdate(context, bytes, size) != 1)
        DigestFailed();
}

// Ends the digest; the context takes no more Feed calls unless it is initialised again.
Md5Digest Finish(EVP_MD_CTX* context)
{
    Md5Digest digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1 || size != Md5Size)
        DigestFailed();
    return digest;
}

Md5Digest Md5Of(std::string_view bytes)
{
    const DigestContext context = StartMd5();
    Feed(context.get(), bytes.data(), bytes.size());
    return Finish(context.get());
}

std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0xA7 gives 10, then 7, so "a7". The bytes must be unsigned, as a
        // negative value would index before the table.
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

}  // namespace

std::string Md5HexOfBytes(std::string_view bytes)
{
    const Md5Digest digest = Md5Of(bytes);
    return ToHex(digest.data(), digest.size());
}

std::string HmacMd5HexOfBytes(std::string_view data, std::string_view key)
{
    // Hashing a long key ourselves keeps its length within the int that HMAC() takes.
    Md5Digest hashedKey{};
    if (key.size() > HmacBlockSize) {
        hashedKey = Md5Of(key);
        // The key view now points into hashedKey, which is therefore declared outside this block
        // and lives until HMAC() returns.
        key = std::string_view(reinterpret_cast<const char*>(hashedKey.data()), hashedKey.size());
    }
    static constexpr unsigned char noKey = 0;
    // An empty view may hold a null pointer; HMAC() then gets the address of a real byte, unread
    // because the length is 0.
    const void* keyBytes = key.empty() ? static_cast<const void*>(&noKey) : key.data();

    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (!HMAC(EVP_md5(), keyBytes, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac.data(), &size) ||
        size != Md5Size)
        DigestFailed();
    return ToHex(mac.data(), size);
}

std::optional<std::string> md5Hex(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    return Md5HexOfBytes(platform::text::Utf8ToPureGbkReplacing(text));
}

std::optional<std::string> Md5HexOfFile(std::string_view path)
{
    // Binary mode keeps newline translation from changing the hashed bytes.
    const platform::fs::FilePtr file = platform::fs::OpenFile(path, "rb");
    if (!file)
        return std::nullopt;

    const DigestContext context = StartMd5();
    std::array<char, 64 * 1024> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
        Feed(context.get(), buffer.data(), got);
    // A failed read must not pass for the end of the file.
    if (std::ferror(file.get()))
        return std::nullopt;
    const Md5Digest digest = Finish(context.get());
    return ToHex(digest.data(), digest.size());
}

std::string Md5HexOfExistingFile(std::string_view path)
{
    return Md5HexOfFile(path).value_or(std::string());
}

std::string HmacMd5Hex(std::string_view data, std::string_view key)
{
    // Both texts are converted before the key length is tested, so the 64-byte limit counts GBK
    // bytes: 30 common Chinese characters are 90 bytes in UTF-8 but 60 in GBK, and such a key is
    // used undigested.
    return HmacMd5HexOfBytes(platform::text::Utf8ToPureGbkReplacing(data), platform::text::Utf8ToPureGbkReplacing(key));
}

}  // namespace lib3d
