// Path helpers with the rules of the Windows shell path functions, on UTF-8 texts.
#include "lib3d/records/PathText.h"

#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/PathText.h"
#include "platform/fs/StdioFile.h"
#include "platform/text/Encoding.h"

#include <cstdio>

namespace lib3d {
namespace {

constexpr std::size_t MaxNameBytes = 255;
constexpr std::size_t MaxLineBytes = 63999;

// Cut to what a 256-byte name buffer of the GBK form holds, at a character boundary.
std::string_view CutName(std::string_view name)
{
    if (name.size() <= MaxNameBytes)
        return name;
    const auto gbk = platform::text::Utf8ToGbk(name);
    if (!gbk.ok())
        return platform::text::TruncateUtf8(name, MaxNameBytes);
    const auto cutGbk = platform::text::TruncateGbk(gbk.text, MaxNameBytes);
    // The cut GBK text converts back to a prefix of `name`; only its length is needed.
    const auto back = platform::text::GbkToUtf8(cutGbk);
    return name.substr(0, back.ok() ? back.text.size() : 0);
}

std::string ReadLineBytes(std::FILE* file)
{
    std::string line;
    int c = 0;
    while (line.size() < MaxLineBytes && (c = std::getc(file)) != EOF) {
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n') {
                line += '\n';
                break;
            }
            if (next != EOF)
                std::ungetc(next, file);
        }
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return line;
}

}  // namespace

std::string GetFileNamePart(std::string_view path)
{
    return std::string(platform::fs::FileNameOf(path));
}

std::string GetFileBaseName(std::string_view path)
{
    return std::string(platform::fs::RemoveExtension(CutName(platform::fs::FileNameOf(path))));
}

std::string GetFileExtension(std::string_view path)
{
    return std::string(platform::fs::ExtensionOf(path));
}

std::string GetFolderPart(std::string_view path)
{
    const std::size_t nameLength = platform::fs::FileNameOf(path).size();
    if (path.size() <= nameLength + 1)
        return {};
    return std::string(path.substr(0, path.size() - nameLength - 1));
}

std::string GetParentFolderName(std::string_view path)
{
    const TextList pieces = SplitByDelimiter(path, "\\");
    return pieces.size() > 2 ? pieces[pieces.size() - 2] : std::string();
}

std::string ReadFirstLine(std::string_view path)
{
    // Binary, so that a long file is not read whole; CR LF is translated as the line is read.
    const platform::fs::FilePtr file = platform::fs::OpenFile(path, "rb");
    if (!file)
        return {};

    std::string line = ReadLineBytes(file.get());
    // A line cut at the limit may end inside a double-byte character.
    if (line.size() == MaxLineBytes)
        line.resize(platform::text::TruncateGbk(line, MaxLineBytes).size());
    return TextFromGbk(line);
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace lib3d
