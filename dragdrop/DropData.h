// A dragged data object as the drop component sees it: format entries in the order the object
// enumerates them, each answering QueryGetData and giving its data as the bytes of a global
// memory block. Clipboard format numbers and result codes keep the values programs and stored
// handlers know them by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dropkit {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
[[nodiscard]] constexpr bool Succeeded(HRESULT result) { return result >= 0; }

inline constexpr std::uint32_t CF_TEXT = 1;
inline constexpr std::uint32_t CF_BITMAP = 2;
inline constexpr std::uint32_t CF_DIB = 8;
inline constexpr std::uint32_t CF_PALETTE = 9;
inline constexpr std::uint32_t CF_UNICODETEXT = 13;
inline constexpr std::uint32_t CF_HDROP = 15;

inline constexpr std::uint32_t DVASPECT_CONTENT = 1;
inline constexpr std::uint32_t TYMED_HGLOBAL = 1;
inline constexpr std::uint32_t TYMED_GDI = 16;

// The process-wide number of a named format (from 0xC000 on), the same for every call with
// that name.
[[nodiscard]] std::uint32_t RegisterClipboardFormat(std::string_view name);
[[nodiscard]] std::uint32_t CF_URL();   // "UniformResourceLocator"
[[nodiscard]] std::uint32_t CF_HTML();  // "HTML Format"

struct tagFORMATETC {
    std::uint32_t cfFormat = CF_TEXT;
    bool ptd = false;  // the entry names a target device
    std::uint32_t dwAspect = DVASPECT_CONTENT;
    std::int32_t lindex = -1;
    std::uint32_t tymed = TYMED_HGLOBAL;
    bool operator==(const tagFORMATETC&) const = default;
};

class IDataObject {
public:
    virtual ~IDataObject() = default;
    // The entries as an enumeration of DATADIR_GET yields them.
    [[nodiscard]] virtual std::vector<tagFORMATETC> EnumFormatEtc() const = 0;
    [[nodiscard]] virtual HRESULT QueryGetData(const tagFORMATETC& format) const = 0;
    // The whole memory block of the format into `medium`; a failure code leaves it untouched.
    [[nodiscard]] virtual HRESULT GetData(const tagFORMATETC& format, std::string& medium) const = 0;
};

// A data object made of a list of entries (what the Qt side builds from a drag, and tests).
class EntryDataObject : public IDataObject {
public:
    struct Entry {
        tagFORMATETC format;
        std::string bytes;
        HRESULT query = S_OK;  // QueryGetData's answer
        HRESULT get = S_OK;    // GetData's answer
    };

    void Add(Entry entry) { entries.push_back(std::move(entry)); }
    void Add(std::uint32_t cfFormat, std::string bytes);
    [[nodiscard]] bool Empty() const { return entries.empty(); }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }

    [[nodiscard]] std::vector<tagFORMATETC> EnumFormatEtc() const override;
    [[nodiscard]] HRESULT QueryGetData(const tagFORMATETC& format) const override;
    // The first entry of that format and storage.
    [[nodiscard]] HRESULT GetData(const tagFORMATETC& format, std::string& medium) const override;

private:
    std::vector<Entry> entries;
};

// Memory blocks of the formats.
// 8-bit text closed by a zero byte.
[[nodiscard]] std::string TextBlock(std::string_view bytes);
// UTF-16 (little-endian) text closed by a zero character.
[[nodiscard]] std::string UnicodeTextBlock(std::u16string_view text);
// A file list: each name closed by a zero byte, the list by another.
[[nodiscard]] std::string FileListBlock(const std::vector<std::string>& names);
[[nodiscard]] std::vector<std::string> ReadFileListBlock(std::string_view block);
// The text before the first zero byte (before the first zero character for UTF-16).
[[nodiscard]] std::string_view TextBeforeZero(std::string_view block);
[[nodiscard]] std::u16string UnicodeTextBeforeZero(std::string_view block);

// A packed DIB (info header, colour table, bits) as a bitmap file: a 14-byte file header whose
// bfOffBits is 14 + 40 + the colour table (4 x 2^bits for 8 bits or fewer, 12 bytes of masks for
// bit fields) followed by the DIB. Nothing for a block shorter than its info header.
[[nodiscard]] std::optional<std::string> DibFileImage(std::string_view dib);

}  // namespace dropkit
