// Data objects of a drag: entries, format names and the memory blocks of the formats.
#include "dragdrop/DropData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace dropkit {

// Numbers count up from 0xC000 by the size of the map: the first name gets 0xC000, the second
// 0xC001. Names are never removed, so no number is given out twice. The comparison is exact, so a
// different case makes a different format.
std::uint32_t RegisterClipboardFormat(std::string_view name)
{
    static std::mutex guard;
    static std::map<std::string, std::uint32_t, std::less<>> formats;
    // Held from the lookup to the insertion; otherwise two threads with new names could read the
    // same size and share a number.
    const std::lock_guard lock(guard);
    const auto found = formats.find(name);
    if (found != formats.end())
        return found->second;
    const auto number = static_cast<std::uint32_t>(0xC000 + formats.size());
    formats.emplace(std::string(name), number);
    return number;
}

std::uint32_t CF_URL()
{
    return RegisterClipboardFormat("UniformResourceLocator");
}

std::uint32_t CF_HTML()
{
    return RegisterClipboardFormat("HTML Format");
}

void EntryDataObject::Add(std::uint32_t cfFormat, std::string bytes)
{
    Entry entry;
    entry.format.cfFormat = cfFormat;
    entry.bytes = std::move(bytes);
    entries.push_back(std::move(entry));
}

std::vector<tagFORMATETC> EntryDataObject::EnumFormatEtc() const
{
    std::vector<tagFORMATETC> formats;
    for (const Entry& entry : entries)
        formats.push_back(entry.format);
    return formats;
}

HRESULT EntryDataObject::QueryGetData(const tagFORMATETC& format) const
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.format == format; });
    return found == entries.end() ? DV_E_FORMATETC : found->query;
}

// Looser than QueryGetData, which compares the whole format: here only the number and one shared
// storage bit count. The first match decides; when its stored result is a failure, that code is
// returned without trying later entries.
HRESULT EntryDataObject::GetData(const tagFORMATETC& format, std::string& medium) const
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.format.cfFormat == format.cfFormat && (entry.format.tymed & format.tymed) != 0;
    });
    if (found == entries.end())
        return DV_E_FORMATETC;
    if (Succeeded(found->get))
        medium = found->bytes;
    return found->get;
}

std::string TextBlock(std::string_view bytes)
{
    std::string block(bytes);
    block.push_back('\0');
    return block;
}

std::string UnicodeTextBlock(std::u16string_view text)
{
    std::string block;
    block.reserve(text.size() * 2 + 2);
    for (const char16_t unit : text) {
        block.push_back(static_cast<char>(unit & 0xFF));
        block.push_back(static_cast<char>(unit >> 8));
    }
    block.append(2, '\0');
    return block;
}

// The names "a" and "bc" give a, 0, b, c, 0, 0; no names give a single zero. A name must not be
// empty, since its lone zero would read as the end of the list.
std::string FileListBlock(const std::vector<std::string>& names)
{
    std::string block;
    for (const std::string& name : names) {
        block += name;
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}

std::vector<std::string> ReadFileListBlock(std::string_view block)
{
    std::vector<std::string> names;
    while (!block.empty() && block.front() != '\0') {
        const std::size_t end = block.find('\0');
        names.emplace_back(block.substr(0, end));
        if (end == std::string_view::npos)
            break;  // an unclosed last name still counts
        block.remove_prefix(end + 1);
    }
    return names;
}

// Without a zero, find gives npos and substr returns the whole block. The result points into the
// caller's memory and must not outlive it.
std::string_view TextBeforeZero(std::string_view block)
{
    return block.substr(0, block.find('\0'));
}

std::u16string UnicodeTextBeforeZero(std::string_view block)
{
    std::u16string text;
    // Stops before an odd last byte, which cannot form a unit.
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        // Goes through unsigned char because a negative char, such as the byte 0xE9, would set all
        // higher bits and spoil the other half of the unit.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(block[i])
                                                | (static_cast<unsigned char>(block[i + 1]) << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

namespace {

// Checks no bounds: at + size must lie within bytes, and size be at most 4. DibFileImage makes
// sure of 40 bytes before it reads.
std::uint32_t ReadLe(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void WriteLe(std::string& out, std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<std::string> DibFileImage(std::string_view dib)
{
    constexpr std::size_t infoHeader = 40;
    if (dib.size() < infoHeader)
        return std::nullopt;
    const std::uint32_t bitCount = ReadLe(dib, 14, 2);
    const std::uint32_t compression = ReadLe(dib, 16, 4);
    std::uint32_t infoSize = infoHeader;
    // The pixel offset depends on what stands between header and pixels: 8 bits add 4 << 8 = 1024
    // bytes, so bfOffBits is 14 + 1064 = 1078; 24 bits without masks add nothing, so it is 54.
    if (bitCount <= 8)
        infoSize += 4u << bitCount;
    else if ((compression & 3) != 0)
        infoSize += 12;  // the three masks of BI_BITFIELDS
    const auto total = static_cast<std::uint32_t>(14 + dib.size());
    std::string image;
    image.reserve(total);
    image += "BM";
    WriteLe(image, total, 4);
    WriteLe(image, 0, 4);  // both reserved words
    WriteLe(image, 14 + infoSize, 4);
    image += dib;
    return image;
}

}  // namespace dropkit
