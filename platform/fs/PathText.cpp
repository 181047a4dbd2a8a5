// Path-text helpers. UTF-8 never has an ASCII byte inside a multibyte character, so
// scanning byte by byte for "\", "/", ":", "." and " " never splits a character.
#include "platform/fs/PathText.h"

namespace platform::fs {

namespace {

// Bytes above 0x7F fall outside the range whether char is signed or not, so UTF-8 names pass
// unchanged.
[[nodiscard]] constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

std::string_view FileNameOf(std::string_view path)
{
    std::size_t start = 0;
    // Stopping one short keeps path[i + 1] in range, and the sum, unlike size() - 1, cannot wrap
    // round on an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const char c = path[i];
        if ((IsSeparator(c) || c == ':') && !IsSeparator(path[i + 1]))
            start = i + 1;
    }
    return path.substr(start);
}

std::string_view ExtensionOf(std::string_view path)
{
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        // A dot counts only in the last name and after its last blank: "v1.pa\x" ends with none,
        // "a.b c.d" gives ".d".
        if (IsSeparator(c) || c == ' ')
            dot = std::string_view::npos;
        else if (c == '.')
            dot = i;
    }
    return dot == std::string_view::npos ? path.substr(path.size()) : path.substr(dot);
}

bool HasExtension(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    const std::string_view own = ExtensionOf(path);
    // Equal lengths mean the name is all extension, as ".tga" is; an empty path also stops here.
    if (own.size() == FileNameOf(path).size())
        return false;
    for (const std::string_view extension : extensions) {
        if (EqualsNoCase(own, extension))
            return true;
    }
    return false;
}

bool HasExtension(std::string_view path, std::string_view extension)
{
    // The braces select the list overload; without them this would call itself without end.
    return HasExtension(path, {extension});
}

std::string_view RemoveExtension(std::string_view path)
{
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

std::string_view FolderOf(std::string_view path)
{
    const std::size_t last = path.find_last_of("\\/");
    // A leading separator gives "" just as no separator does: "\a" and "a" look alike here.
    return last == std::string_view::npos ? path.substr(0, 0) : path.substr(0, last);
}

std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to close the last part; the size test comes first, so path[i] is
    // not read there.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (i > start)
                parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 4 keeps the NUL in the set; a bare literal would end before it.
    return name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

}  // namespace platform::fs
