// MD5 (RFC 1321) and HMAC-MD5 (RFC 2104) digests as 32 lowercase hexadecimal digits.
// Texts are hashed as their GBK bytes, so that a digest made here equals the one a GBK peer
// makes of the same text; characters that GBK cannot hold count as "?", as such a peer has them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

// Digests of raw bytes.
[[nodiscard]] std::string Md5HexOfBytes(std::string_view bytes);
[[nodiscard]] std::string HmacMd5HexOfBytes(std::string_view data, std::string_view key);

// The digest of a text; nothing for an empty text.
[[nodiscard]] std::optional<std::string> md5Hex(std::string_view text);

// The digest of a file's bytes; nothing when it cannot be opened for reading (or is a folder,
// or a read fails). Paths are the system's path texts, found on disk by platform/fs.
[[nodiscard]] std::optional<std::string> Md5HexOfFile(std::string_view path);

// As Md5HexOfFile, with "" in place of nothing.
[[nodiscard]] std::string Md5HexOfExistingFile(std::string_view path);

// HMAC-MD5 of a text under a key text (a key over 64 bytes counts as its MD5 digest).
[[nodiscard]] std::string HmacMd5Hex(std::string_view data, std::string_view key);

}  // namespace lib3d
