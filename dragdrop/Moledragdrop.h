// The drop component: makes a widget a drop target, sorts what a drag offers into six drop
// kinds, asks the program's handlers what to do and turns the dropped data into text, file
// names or a picture. The logic works on a data object's format entries as it enumerates them
// (DropData.h); the Qt side (MoledragdropQt.cpp) feeds it from the drag events of the widgets.
#pragma once

#include "dragdrop/DropData.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dropkit {

enum class TMDropType : std::uint8_t { mdtText, mdtUnicodeText, mdtUrl, mdtHtml, mdtFiles, mdtBitmap };

// A set of drop kinds, bit n for kind n.
class TMDropTypes {
public:
    [[nodiscard]] bool Contains(TMDropType type) const { return (bits & Bit(type)) != 0; }
    void Include(TMDropType type) { bits = static_cast<std::uint8_t>(bits | Bit(type)); }
    [[nodiscard]] bool Empty() const { return bits == 0; }
    [[nodiscard]] std::uint8_t Bits() const { return bits; }
    bool operator==(const TMDropTypes&) const = default;

private:
    static std::uint8_t Bit(TMDropType type) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(type)); }
    std::uint8_t bits = 0;
};

// The drop kind a clipboard format stands for; nothing for other formats.
[[nodiscard]] std::optional<TMDropType> DropTypeOf(std::uint32_t cfFormat);

struct TPoint {
    int x = 0;
    int y = 0;
};

class TMOleDragDrop;

// Drop effects as the handlers see them.
inline constexpr std::uint32_t DROPEFFECT_NONE = 0;
inline constexpr std::uint32_t DROPEFFECT_COPY = 1;
inline constexpr std::uint32_t DROPEFFECT_MOVE = 2;
inline constexpr std::uint32_t DROPEFFECT_LINK = 4;

// The notifications of one drag, as a window's target receives them. Owned by its component.
class TMOleDropTarget {
public:
    explicit TMOleDropTarget(TMOleDragDrop& owner);

    HRESULT DragEnter(const IDataObject& aDataObj, std::uint32_t grfKeyState, TPoint pt, std::uint32_t& pdwEffect);
    HRESULT DragOver(std::uint32_t grfKeyState, TPoint pt, std::uint32_t& pdwEffect);
    HRESULT DragLeave();
    HRESULT Drop(const IDataObject& aDataObj, std::uint32_t grfKeyState, TPoint pt, std::uint32_t& pdwEffect);

    // The result of the last operation (or of a getter's last GetData).
    HRESULT LastResult = S_OK;
    // Handed to OnDragDrop; only an OnDragEnter handler that leaves an effect changes it.
    tagFORMATETC DropFormat;

private:
    TMOleDragDrop& owner;
};

class TMOleDragDrop : public QObject {
public:
    using TDragEnterEvent = std::function<void(TMOleDragDrop* Sender, const IDataObject& aDataObj, std::uint32_t grfKeyState,
                                               TPoint pt, std::uint32_t& pdwEffect, tagFORMATETC& feFormat,
                                               TMDropTypes aDropTypes)>;
    using TDragOverEvent = std::function<void(TMOleDragDrop* Sender, std::uint32_t grfKeyState, TPoint pt,
                                              std::uint32_t& pdwEffect, TMDropTypes aDropTypes)>;
    using TDragLeaveEvent = std::function<void(TMOleDragDrop* Sender)>;
    using TDragDropEvent = std::function<void(TMOleDragDrop* Sender, const IDataObject& aDataObj, std::uint32_t grfKeyState,
                                              TPoint pt, std::uint32_t& pdwEffect, tagFORMATETC& feFormat)>;
    using TSimpleDropEvent = std::function<void(TMOleDragDrop* Sender, const IDataObject& aDataObj, std::uint32_t grfKeyState,
                                                TPoint pt, std::uint32_t& pdwEffect, TMDropTypes aDropTypes)>;

    explicit TMOleDragDrop(QObject* owner = nullptr);
    ~TMOleDragDrop() override;

    // Naming a widget makes it (and the widgets inside it that take drops) a drop target; the
    // widget named before stays one. Only none (or the widget's destruction) revokes the
    // current one.
    void SetDropControl(QWidget* control);
    [[nodiscard]] QWidget* DropControl() const { return dropControl; }
    // Whether drags over the widget reach this component.
    [[nodiscard]] bool IsRegistered(const QWidget* control) const;

    // False: every drag is refused at its entry; registration is not touched.
    void SetEnabledTarget(bool value) { enabledTarget = value; }
    [[nodiscard]] bool EnabledTarget() const { return enabledTarget; }
    // Unicode and HTML text read as 8-bit text is converted to the ANSI code page (GBK).
    bool Ansicode = true;
    // The kinds found by the last drag entry that ran while the target was enabled.
    [[nodiscard]] TMDropTypes DropTypes() const { return dropTypes; }

    TDragEnterEvent OnDragEnter;
    TDragOverEvent OnDragOver;
    TDragLeaveEvent OnDragLeave;
    TDragDropEvent OnDragDrop;
    TSimpleDropEvent OnSimpleDrop;

    [[nodiscard]] TMOleDropTarget& Target() { return *target; }

    // The first format of the kind that the data object offers, as it offers it; false: none.
    bool GetDropData(const IDataObject& aDataObj, TMDropType type, tagFORMATETC& format);
    // The data of the first format of the kind. False, and the output untouched, when the
    // object offers none or refuses to give it.
    // 8-bit text: CF_TEXT and links as they come; Unicode and HTML text in GBK when Ansicode.
    bool GetDropData(const IDataObject& aDataObj, TMDropType type, std::string& text);
    // UTF-16 text: CF_UNICODETEXT as it comes, any other text read as GBK.
    bool GetDropData(const IDataObject& aDataObj, TMDropType type, std::u16string& text);
    // File names appended to the list (not cleared first).
    bool GetDropData(const IDataObject& aDataObj, TMDropType type, std::vector<std::string>& files);
    // A packed DIB as a picture; false when it does not load.
    bool GetDropData(const IDataObject& aDataObj, TMDropType type, QImage& bitmap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TMOleDropTarget;
    void Register(QWidget* control);
    void Revoke(QWidget* control);
    // Fetches the data of the found format; nullopt when the object refuses it.
    std::optional<std::string> FetchData(const IDataObject& aDataObj, const tagFORMATETC& format);

    std::unique_ptr<TMOleDropTarget> target;
    QPointer<QWidget> dropControl;
    std::vector<QPointer<QWidget>> registered;
    bool enabledTarget = true;
    TMDropTypes dropTypes;
    // The data of the drag in progress over a registered widget; none while no drag of ours is.
    std::unique_ptr<IDataObject> dragData;
    std::uint32_t lastEffect = DROPEFFECT_NONE;  // the answer to the drag's last entry or move
};

// What the package puts on the component palette: page and component.
struct PaletteEntry {
    std::string page;
    std::string component;
};
// Puts TMOleDragDrop on the palette page "RezavuVizuv".
void Register();
[[nodiscard]] const std::vector<PaletteEntry>& RegisteredComponents();

}  // namespace dropkit
