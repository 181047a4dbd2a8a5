// The drop target's notifications and the component's data getters.
#include "dragdrop/Moledragdrop.h"

#include "platform/text/Encoding.h"

#include <limits>

namespace dropkit {

std::optional<TMDropType> DropTypeOf(std::uint32_t cfFormat)
{
    switch (cfFormat) {
    case CF_TEXT: return TMDropType::mdtText;
    case CF_UNICODETEXT: return TMDropType::mdtUnicodeText;
    case CF_HDROP: return TMDropType::mdtFiles;
    case CF_BITMAP:
    case CF_DIB: return TMDropType::mdtBitmap;
    default: break;
    }
    // Named formats get their numbers at run time and cannot be case labels, so they are compared
    // after the switch.
    if (cfFormat == CF_URL())
        return TMDropType::mdtUrl;
    if (cfFormat == CF_HTML())
        return TMDropType::mdtHtml;
    return std::nullopt;
}

// Runs while the component is still initialising its members, because it builds its target in the
// initialiser list. The reference may be stored here, but members declared after target must not
// be read yet.
TMOleDropTarget::TMOleDropTarget(TMOleDragDrop& owner) : owner(owner)
{
    // Both names are known before the first drag is sorted.
    (void)CF_URL();
    (void)CF_HTML();
}

// Sorts the entries into kinds, lets OnDragEnter choose the effect and keeps the kinds for
// DragOver and OnSimpleDrop. The answer to the drag is pdwEffect; the returned code is that of the
// last entry queried, or E_FAIL when there are no entries or the handler throws.
HRESULT TMOleDropTarget::DragEnter(const IDataObject& aDataObj, std::uint32_t grfKeyState, TPoint pt,
                                   std::uint32_t& pdwEffect)
{
    LastResult = E_FAIL;
    if (!owner.enabledTarget)
        return LastResult;
    // Cleared before the handler runs, so a handler that sets nothing refuses the drag.
    pdwEffect = DROPEFFECT_NONE;
    TMDropTypes types;
    for (const tagFORMATETC& entry : aDataObj.EnumFormatEtc()) {
        LastResult = aDataObj.QueryGetData(entry);
        // The storage must equal TYMED_HGLOBAL exactly, so a CF_BITMAP entry held as TYMED_GDI
        // adds no kind.
        const bool counts = !entry.ptd && entry.dwAspect == DVASPECT_CONTENT && entry.lindex == -1
                            && entry.tymed == TYMED_HGLOBAL && Succeeded(LastResult);
        if (!counts)
            continue;
        if (const auto type = DropTypeOf(entry.cfFormat))
            types.Include(*type);
    }
    if (owner.OnDragEnter) {
        // The handler works on a copy, so a refused drag leaves DropFormat as it was.
        tagFORMATETC format = DropFormat;
        try {
            owner.OnDragEnter(&owner, aDataObj, grfKeyState, pt, pdwEffect, format, types);
        } catch (...) {
            // A failing handler refuses the drag like the other notifications do.
            pdwEffect = DROPEFFECT_NONE;
            LastResult = E_FAIL;
            return LastResult;
        }
        if (pdwEffect != DROPEFFECT_NONE)
            DropFormat = format;
    } else if (!types.Empty()) {
        pdwEffect = DROPEFFECT_COPY;
    }
    owner.dropTypes = types;
    return LastResult;
}

// Without a handler the effect stays as the caller set it. Exceptions become E_FAIL here and in
// DragLeave and Drop, because they must not pass through Qt's event handling.
HRESULT TMOleDropTarget::DragOver(std::uint32_t grfKeyState, TPoint pt, std::uint32_t& pdwEffect)
{
    LastResult = S_OK;
    try {
        if (owner.OnDragOver)
            owner.OnDragOver(&owner, grfKeyState, pt, pdwEffect, owner.dropTypes);
    } catch (...) {
        LastResult = E_FAIL;
    }
    return LastResult;
}

// The event filter also calls this when a drag is let go while its last answer was no effect. The
// kinds and DropFormat are kept.
HRESULT TMOleDropTarget::DragLeave()
{
    LastResult = S_OK;
    try {
        if (owner.OnDragLeave)
            owner.OnDragLeave(&owner);
    } catch (...) {
        LastResult = E_FAIL;
    }
    return LastResult;
}

HRESULT TMOleDropTarget::Drop(const IDataObject& aDataObj, std::uint32_t grfKeyState, TPoint pt,
                              std::uint32_t& pdwEffect)
{
    LastResult = S_OK;
    try {
        // At most one handler runs: OnSimpleDrop gets its turn only when OnDragDrop is not set.
        // DropFormat starts as CF_TEXT in a memory block and stays so until a handler changes it.
        if (owner.OnDragDrop)
            owner.OnDragDrop(&owner, aDataObj, grfKeyState, pt, pdwEffect, DropFormat);
        else if (owner.OnSimpleDrop)
            owner.OnSimpleDrop(&owner, aDataObj, grfKeyState, pt, pdwEffect, owner.dropTypes);
    } catch (...) {
        LastResult = E_FAIL;
    }
    return LastResult;
}

bool TMOleDragDrop::GetDropData(const IDataObject& aDataObj, TMDropType type, tagFORMATETC& format)
{
    for (const tagFORMATETC& entry : aDataObj.EnumFormatEtc()) {
        // Written before the test, so after false format holds the last entry enumerated, if there
        // was one.
        format = entry;
        if (DropTypeOf(entry.cfFormat) == type)
            return true;
    }
    return false;
}

std::optional<std::string> TMOleDragDrop::FetchData(const IDataObject& aDataObj, const tagFORMATETC& format)
{
    std::string medium;
    // Kept in the target, where a caller whose getter returned false can read the object's code.
    // When the kind was not found, nothing is fetched and the older value stays.
    target->LastResult = aDataObj.GetData(format, medium);
    if (!Succeeded(target->LastResult))
        return std::nullopt;  // nothing to read: the medium was never filled
    return medium;
}

namespace {

// The 8-bit text in GBK; a character GBK lacks goes as GB18030.
std::string Utf8ToAnsi(std::string_view utf8)
{
    return platform::text::Utf8ToGbkTruncated(utf8, std::numeric_limits<std::size_t>::max());
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

}  // namespace

bool TMOleDragDrop::GetDropData(const IDataObject& aDataObj, TMDropType type, std::string& text)
{
    tagFORMATETC format;
    if (!GetDropData(aDataObj, type, format))
        return false;
    const std::optional<std::string> medium = FetchData(aDataObj, format);
    if (!medium)
        return false;
    // The converter takes UTF-8, hence two steps: the UTF-16 bytes 2D 4E become E4 B8 AD and then
    // D6 D0 in GBK. CF_TEXT and links reach the last branch unconverted.
    if (format.cfFormat == CF_UNICODETEXT && Ansicode)
        text = Utf8ToAnsi(Utf16ToUtf8(UnicodeTextBeforeZero(*medium)));
    else if (format.cfFormat == CF_HTML() && Ansicode)
        text = Utf8ToAnsi(TextBeforeZero(*medium));
    else
        text = std::string(TextBeforeZero(*medium));
    return true;
}

bool TMOleDragDrop::GetDropData(const IDataObject& aDataObj, TMDropType type, std::u16string& text)
{
    tagFORMATETC format;
    if (!GetDropData(aDataObj, type, format))
        return false;
    const std::optional<std::string> medium = FetchData(aDataObj, format);
    if (!medium)
        return false;
    if (format.cfFormat == CF_UNICODETEXT) {
        text = UnicodeTextBeforeZero(*medium);
    } else {
        const std::string_view bytes = TextBeforeZero(*medium);
        const platform::text::Converted utf8 = platform::text::GbkToUtf8(bytes);
        // Bytes that are no GBK are kept as the file system's UTF-8 would read them.
        text = QString::fromStdString(utf8.ok() ? utf8.text : std::string(bytes)).toStdU16String();
    }
    return true;
}

bool TMOleDragDrop::GetDropData(const IDataObject& aDataObj, TMDropType type, std::vector<std::string>& files)
{
    tagFORMATETC format;
    if (!GetDropData(aDataObj, type, format))
        return false;
    const std::optional<std::string> medium = FetchData(aDataObj, format);
    if (!medium)
        return false;
    try {
        // The loop keeps the temporary list alive, so its names may be moved out. An empty list
        // adds nothing and still counts as success.
        for (std::string& name : ReadFileListBlock(*medium)) {
            if (!name.empty())
                files.push_back(std::move(name));
        }
    } catch (...) {
        files.clear();
    }
    return true;
}

bool TMOleDragDrop::GetDropData(const IDataObject& aDataObj, TMDropType type, QImage& bitmap)
{
    tagFORMATETC format;
    if (!GetDropData(aDataObj, type, format))
        return false;
    const std::optional<std::string> medium = FetchData(aDataObj, format);
    // A CF_BITMAP entry is a GDI handle, not a memory block: nothing here can load it.
    if (!medium || format.cfFormat != CF_DIB)
        return false;
    // Qt's BMP reader expects the file header that a packed DIB lacks.
    const std::optional<std::string> image = DibFileImage(*medium);
    if (!image)
        return false;
    // Loaded into a local picture first, so a failed load leaves bitmap as it was.
    QImage loaded;
    if (!loaded.loadFromData(reinterpret_cast<const uchar*>(image->data()), static_cast<int>(image->size()), "BMP"))
        return false;
    bitmap = std::move(loaded);
    return true;
}

namespace {

// Built on first use, so Register may run during the static initialisation of another source file.
// Each Register call appends one more entry without looking for duplicates, and that growth can
// invalidate references to earlier elements.
std::vector<PaletteEntry>& Palette()
{
    static std::vector<PaletteEntry> entries;
    return entries;
}

}  // namespace

void Register()
{
    Palette().push_back({"RezavuVizuv", "TMOleDragDrop"});
}

const std::vector<PaletteEntry>& RegisteredComponents()
{
    return Palette();
}

}  // namespace dropkit
