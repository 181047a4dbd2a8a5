// AES-256-GCM through OpenSSL's EVP interface. Stored form: "sealed1:" and the Base64 of the
// 12-byte nonce, the cipher text and the 16-byte tag; the key path and value name are the
// additional data, so a sealed text copied under another name fails to open.
#include "platform/registry/SealedValue.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace platform::registry {

namespace {

// Marks a value as sealed; reading refuses a non-empty value without it, so plain text is never
// returned as a secret.
constexpr std::string_view Prefix = "sealed1:";
constexpr int KeySize = 32;
// GCM's default nonce length, so the calls below need not set one.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using Key = std::array<unsigned char, KeySize>;

// Frees the cipher context on every way out, early returns included.
struct CipherFree {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Closes the file when it leaves scope. 0 is a valid descriptor, hence -1 for none.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The key lies beside the hive files, so SetRoot moves both together.
std::string KeyFilePath()
{
    return GetRoot() + "/sealing.key";
}

// read may deliver fewer bytes than asked, so it is repeated until `size` is reached; an error or
// an early end fails.
bool ReadAll(int fd, unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The per-user key; made with `create` when missing. O_EXCL keeps two programs from each
// making a key of their own: the loser reads the winner's.
std::optional<Key> LoadKey(bool create)
{
    const std::string path = KeyFilePath();
    Key key{};
    Descriptor file;
    // O_NOFOLLOW refuses a symlink in the key's place.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file.fd < 0 && create) {
        if (!QDir().mkpath(QString::fromStdString(GetRoot())))
            return std::nullopt;
        Descriptor made;
        made.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made.fd >= 0) {
            if (RAND_bytes(key.data(), KeySize) != 1)
                return std::nullopt;
            // A partial key must not stay: the size test below would refuse it on each later call,
            // and O_EXCL would keep a new one from being made.
            if (::write(made.fd, key.data(), KeySize) != KeySize || ::fsync(made.fd) != 0) {
                ::unlink(path.c_str());
                return std::nullopt;
            }
            return key;
        }
        file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (file.fd < 0)
        return std::nullopt;
    // The checks use the open descriptor, not the path, so they apply to the very file that is
    // read. Mode 0600 passes; 0640 leaves 040 under the mask and is refused.
    struct stat info {};
    // A key file that others may read or that is not ours protects nothing.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0 || info.st_size != KeySize)
        return std::nullopt;
    if (!ReadAll(file.fd, key.data(), KeySize))
        return std::nullopt;
    return key;
}

// The newline keeps the pairs "ab", "c" and "a", "bc" apart. The registry finds names without
// regard to case, but this text takes them as given: a value opens only with the spelling of key
// and name it was sealed with.
std::string AdditionalData(std::string_view key, std::string_view name)
{
    return std::string(key) + '\n' + std::string(name);
}

}  // namespace

// An empty secret is stored as an empty value, without a key being made. On any failure before the
// last line the stored value stays as it was.
bool WriteSealedString(Hive hive, std::string_view key, std::string_view name, std::string_view secret)
{
    if (secret.empty())
        return WriteString(hive, key, name, "");
    const std::optional<Key> sealingKey = LoadKey(true);
    if (!sealingKey)
        return false;
    // Sized for nonce, cipher text and tag, since GCM's cipher text is as long as its input: a
    // 5-byte secret takes 12 + 5 + 16 = 33 bytes.
    std::string sealed(NonceSize + secret.size() + TagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh nonce for every write: GCM loses its protection when one is used twice with the same
    // key.
    if (RAND_bytes(out, NonceSize) != 1)
        return false;
    const Cipher context(EVP_CIPHER_CTX_new());
    const std::string aad = AdditionalData(key, name);
    int length = 0;
    // The order is fixed: key and nonce, additional data (null output), secret, final step, and
    // only then the tag, which does not exist earlier.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, sealingKey->data(), out) != 1
        || EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                             static_cast<int>(aad.size())) != 1
        || EVP_EncryptUpdate(context.get(), out + NonceSize, &length,
                             reinterpret_cast<const unsigned char*>(secret.data()),
                             static_cast<int>(secret.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), out + NonceSize + length, &length) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out + NonceSize + secret.size()) != 1)
        return false;
    // fromRawData does not copy, so `sealed` must live until toBase64 has made its own array.
    const QByteArray text = QByteArray::fromRawData(sealed.data(), static_cast<qsizetype>(sealed.size())).toBase64();
    return WriteString(hive, key, name, std::string(Prefix) + text.toStdString());
}

// Missing, unsealed, damaged and wrongly keyed values all give nullopt; only a stored empty value
// gives an empty string.
std::optional<std::string> ReadSealedString(Hive hive, std::string_view key, std::string_view name)
{
    const std::optional<std::string> stored = ReadString(hive, key, name);
    if (!stored)
        return std::nullopt;
    if (stored->empty())
        return std::string();
    if (!stored->starts_with(Prefix))
        return std::nullopt;
    // Invalid Base64 yields an empty array, which the length test then rejects.
    const QByteArray sealed = QByteArray::fromBase64(QByteArray::fromStdString(stored->substr(Prefix.size())),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (sealed.size() < NonceSize + TagSize)
        return std::nullopt;
    const std::optional<Key> sealingKey = LoadKey(false);
    if (!sealingKey)
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    // Not negative thanks to the length test; 33 bytes give back 5.
    const int textSize = static_cast<int>(sealed.size()) - NonceSize - TagSize;
    std::string secret(static_cast<std::size_t>(textSize), '\0');
    std::array<unsigned char, TagSize> tag{};
    std::copy(in + NonceSize + textSize, in + NonceSize + textSize + TagSize, tag.begin());
    const Cipher context(EVP_CIPHER_CTX_new());
    const std::string aad = AdditionalData(key, name);
    int length = 0;
    // The final step compares the tag, so it must be set before. Until that step succeeds the
    // decrypted bytes are unproven, and they are not returned.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, sealingKey->data(), in) != 1
        || EVP_DecryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                             static_cast<int>(aad.size())) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(secret.data()), &length,
                             in + NonceSize, textSize) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(secret.data()) + length, &length) != 1)
        return std::nullopt;
    return secret;
}

// The one key serves every sealed value under this root, so removing it leaves the others
// unreadable too. A key file that is already missing is no failure.
bool ForgetSealedString(Hive hive, std::string_view key, std::string_view name)
{
    (void)DeleteValue(hive, key, name);
    const std::string keyFile = KeyFilePath();
    if (::unlink(keyFile.c_str()) != 0 && errno != ENOENT)
        return false;
    // Success is judged by looking again, so a value that never existed counts as forgotten.
    return !ReadString(hive, key, name).has_value();
}

}  // namespace platform::registry
