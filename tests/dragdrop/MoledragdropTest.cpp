// The drop component sorts a drag's formats by the rules of an OLE drop target, hands each
// notification to its handler, and reads the dropped data without touching an output it could
// not fill. Drags sent to Qt widgets reach it only through the widgets it was given.
#include "dragdrop/MimeDataObject.h"
#include "dragdrop/Moledragdrop.h"

#include "platform/text/Encoding.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace dropkit {
namespace {

using Entry = EntryDataObject::Entry;

// Builds one offered format: `query` is what the data object answers when asked whether it has the
// format, apart from the `get` result that a test can set on the entry to make the reading itself
// fail. The defaults describe a plain memory block that is offered without complaint.
Entry Make(std::uint32_t cf, std::string bytes, std::uint32_t tymed = TYMED_HGLOBAL, HRESULT query = S_OK)
{
    Entry entry;
    entry.format.cfFormat = cf;
    entry.format.tymed = tymed;
    entry.bytes = std::move(bytes);
    entry.query = query;
    return entry;
}

TMDropTypes Types(std::initializer_list<TMDropType> types)
{
    TMDropTypes set;
    for (const TMDropType type : types)
        set.Include(type);
    return set;
}

// Each case runs on a fresh component, so the types found in one case cannot leak into the next.
// The answer, the set of types and the effect are checked separately because they do not follow
// from each other: a drag can be answered S_OK and still yield no type and no effect.
TEST(MoledragdropTest, DragEnterSortsTheOfferedFormats)
{
    // This entry and the next carry valid text in a known format and differ from a usable one in a
    // single field, the target device here and the aspect below, so that field alone must keep
    // them out of the types.
    Entry withDevice = Make(CF_TEXT, TextBlock("a"));
    withDevice.format.ptd = true;
    Entry thumbnail = Make(CF_UNICODETEXT, UnicodeTextBlock(u"a"));
    thumbnail.format.dwAspect = 2;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        HRESULT answer;
        TMDropTypes types;
        std::uint32_t effect;
    };
    // In the case of the last query, the link is accepted first and the file list then refused.
    // The refusal becomes the returned answer, yet the link's type stays in the set and the effect
    // is still a copy. In the case of every kind, the privately registered format adds nothing to
    // the six known types.
    const std::vector<Case> cases = {
        {"a GDI bitmap adds no type", {Make(CF_BITMAP, "", TYMED_GDI)}, S_OK, {}, DROPEFFECT_NONE},
        {"nothing offered", {}, E_FAIL, {}, DROPEFFECT_NONE},
        {"the last query decides the answer",
         {Make(CF_URL(), TextBlock("http://h/p?PartsID=1")), Make(CF_HDROP, "", TYMED_HGLOBAL, DV_E_FORMATETC)},
         DV_E_FORMATETC, Types({TMDropType::mdtUrl}), DROPEFFECT_COPY},
        {"every kind",
         {Make(CF_TEXT, TextBlock("t")), Make(CF_UNICODETEXT, UnicodeTextBlock(u"t")), Make(CF_URL(), TextBlock("u")),
          Make(CF_HTML(), TextBlock("<b>")), Make(CF_HDROP, FileListBlock({"/a"})), Make(CF_DIB, "x"),
          Make(RegisterClipboardFormat("Other"), "o")},
         S_OK,
         Types({TMDropType::mdtText, TMDropType::mdtUnicodeText, TMDropType::mdtUrl, TMDropType::mdtHtml,
                TMDropType::mdtFiles, TMDropType::mdtBitmap}),
         DROPEFFECT_COPY},
        {"entries for a device or another aspect do not count", {withDevice, thumbnail}, S_OK, {}, DROPEFFECT_NONE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TMOleDragDrop component;
        EntryDataObject data;
        for (const Entry& entry : test.entries)
            data.Add(entry);
        // Starts at a value that no case expects, so both a none and a copy in the result prove
        // that DragEnter wrote the effect.
        std::uint32_t effect = DROPEFFECT_MOVE;
        EXPECT_EQ(component.Target().DragEnter(data, 1, {}, effect), test.answer);
        EXPECT_EQ(component.DropTypes(), test.types);
        EXPECT_EQ(effect, test.effect);
    }
}

// The first drag, made while the target is enabled, leaves text in the types. The refused drag
// offers files instead, so a set that still holds just text shows that the second offer was not
// sorted at all.
TEST(MoledragdropTest, ADisabledTargetRefusesWithoutTouchingEffectOrTypes)
{
    TMOleDragDrop component;
    EntryDataObject data;
    data.Add(CF_TEXT, TextBlock("x"));
    std::uint32_t effect = DROPEFFECT_MOVE;
    (void)component.Target().DragEnter(data, 0, {}, effect);
    component.SetEnabledTarget(false);
    EntryDataObject files;
    files.Add(CF_HDROP, FileListBlock({"/a"}));
    // Differs from both none and copy, the effects DragEnter gives in the sorting test, so any
    // write would show.
    effect = 7;
    EXPECT_EQ(component.Target().DragEnter(files, 0, {}, effect), E_FAIL);
    EXPECT_EQ(effect, 7u);
    EXPECT_EQ(component.DropTypes(), Types({TMDropType::mdtText}));
}

// The format chosen on entering is kept between two separate calls, DragEnter and Drop. It takes
// hold only if the handler also sets an effect; with none, the drop handler is given CF_TEXT
// although the drag offered just HTML.
TEST(MoledragdropTest, TheEnterHandlersFormatReachesTheDropOnlyWithAnEffect)
{
    for (const std::uint32_t handlerEffect : {DROPEFFECT_NONE, DROPEFFECT_COPY}) {
        SCOPED_TRACE(handlerEffect);
        TMOleDragDrop component;
        component.OnDragEnter = [&](TMOleDragDrop*, const IDataObject&, std::uint32_t, TPoint, std::uint32_t& effect,
                                    tagFORMATETC& format, TMDropTypes types) {
            // The caller passes in a copy and a known type is on offer, yet the handler starts
            // from none: once a handler is set, the effect is its own to grant.
            EXPECT_EQ(effect, DROPEFFECT_NONE);
            EXPECT_TRUE(types.Contains(TMDropType::mdtHtml));
            format.cfFormat = CF_HTML();
            effect = handlerEffect;
        };
        std::uint32_t dropped = 0;
        int simple = 0;
        component.OnDragDrop = [&](TMOleDragDrop* sender, const IDataObject&, std::uint32_t, TPoint, std::uint32_t&,
                                   tagFORMATETC& format) {
            EXPECT_EQ(sender, &component);
            dropped = format.cfFormat;
        };
        component.OnSimpleDrop = [&](TMOleDragDrop*, const IDataObject&, std::uint32_t, TPoint, std::uint32_t&,
                                     TMDropTypes) { ++simple; };
        EntryDataObject data;
        data.Add(CF_HTML(), TextBlock("<p>"));
        std::uint32_t effect = DROPEFFECT_COPY;
        (void)component.Target().DragEnter(data, 0, {}, effect);
        EXPECT_EQ(effect, handlerEffect);
        EXPECT_EQ(component.Target().Drop(data, 0, {}, effect), S_OK);
        EXPECT_EQ(dropped, handlerEffect == DROPEFFECT_NONE ? CF_TEXT : CF_HTML());
        EXPECT_EQ(simple, 0);  // OnDragDrop wins
    }
}

// An exception from a handler must not get past the drop target's methods, so each of the four
// notifications turns it into E_FAIL. On entering, the effect also comes back as none although the
// caller passed a copy.
TEST(MoledragdropTest, FailingHandlersTurnTheAnswerIntoAFailure)
{
    TMOleDragDrop component;
    // The generic parameter pack lets one lambda fit all four handler signatures, which differ in
    // their arguments.
    const auto fail = [](auto&&...) { throw std::runtime_error("handler"); };
    component.OnDragEnter = fail;
    component.OnDragOver = fail;
    component.OnDragLeave = fail;
    component.OnDragDrop = fail;
    EntryDataObject data;
    data.Add(CF_TEXT, TextBlock("x"));
    std::uint32_t effect = DROPEFFECT_COPY;
    EXPECT_EQ(component.Target().DragEnter(data, 0, {}, effect), E_FAIL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(component.Target().DragOver(0, {}, effect), E_FAIL);
    EXPECT_EQ(component.Target().DragLeave(), E_FAIL);
    EXPECT_EQ(component.Target().Drop(data, 0, {}, effect), E_FAIL);
}

// With Ansicode set, HTML and Unicode text come out in GBK; without it, the block's bytes are
// returned unconverted up to the first zero byte.
TEST(MoledragdropTest, TextGettersConvertByFormatAndAnsicode)
{
    const std::string html = "Version:0.9\r\nStartHTML:71\r\n<b>橡木</b>";
    const std::string gbkHtml = platform::text::Utf8ToGbk(html).text;
    struct Case {
        const char* name;
        Entry entry;
        TMDropType type;
        bool ansicode;
        std::string text;
    };
    // In UTF-16 "ab" is the bytes 61 00 62 00, so the unconverted reading stops after the first
    // letter and gives "a". The 8-bit case passes its length of 5 explicitly, as a plain literal
    // would already be cut at the embedded zero and leave nothing to test.
    const std::vector<Case> cases = {
        {"a link as dropped", Make(CF_URL(), TextBlock("http://127.0.0.1/p?PartsID=17")), TMDropType::mdtUrl, true,
         "http://127.0.0.1/p?PartsID=17"},
        {"HTML whole, header included, in GBK", Make(CF_HTML(), TextBlock(html)), TMDropType::mdtHtml, true, gbkHtml},
        {"HTML as its bytes without Ansicode", Make(CF_HTML(), TextBlock(html)), TMDropType::mdtHtml, false, html},
        {"Unicode text in GBK", Make(CF_UNICODETEXT, UnicodeTextBlock(u"桌")), TMDropType::mdtUnicodeText, true,
         platform::text::Utf8ToGbk("桌").text},
        {"Unicode bytes up to the first zero without Ansicode", Make(CF_UNICODETEXT, UnicodeTextBlock(u"ab")),
         TMDropType::mdtUnicodeText, false, "a"},
        {"8-bit text up to its zero", Make(CF_TEXT, std::string("ab\0cd", 5)), TMDropType::mdtText, true, "ab"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TMOleDragDrop component;
        component.Ansicode = test.ansicode;
        EntryDataObject data;
        data.Add(test.entry);
        std::string text = "untouched";
        ASSERT_TRUE(component.GetDropData(data, test.type, text));
        EXPECT_EQ(text, test.text);
    }
    // Wide text: UTF-16 as it is, 8-bit text read as GBK.
    TMOleDragDrop component;
    // The 8-bit block holds the two GBK bytes of one character; the wide getter must decode them
    // into a single UTF-16 unit rather than widen each byte.
    EntryDataObject data;
    data.Add(CF_TEXT, TextBlock(platform::text::Utf8ToGbk("木").text));
    std::u16string wide;
    ASSERT_TRUE(component.GetDropData(data, TMDropType::mdtText, wide));
    EXPECT_EQ(wide, u"木");
}

TEST(MoledragdropTest, GettersLeaveTheirOutputWhenNothingCanBeRead)
{
    TMOleDragDrop component;
    EntryDataObject data;
    Entry refused = Make(CF_URL(), TextBlock("http://x/"));
    // The query still succeeds, so the format counts as offered and the failure comes only when
    // its data is fetched.
    refused.get = E_FAIL;
    data.Add(refused);
    std::string text = "untouched";
    EXPECT_FALSE(component.GetDropData(data, TMDropType::mdtUrl, text));  // GetData refused
    EXPECT_EQ(component.Target().LastResult, E_FAIL);
    EXPECT_FALSE(component.GetDropData(data, TMDropType::mdtFiles, text));  // no such format
    EXPECT_EQ(text, "untouched");
    std::vector<std::string> files{"kept"};
    EXPECT_FALSE(component.GetDropData(data, TMDropType::mdtFiles, files));
    EXPECT_EQ(files, std::vector<std::string>{"kept"});
}

// Names already in the list are kept and the dropped ones follow: 2 + 3 = 5, which puts the long
// name at index 3. At 305 characters it exceeds the 260 of Windows' MAX_PATH, so a reader with a
// fixed buffer of that size would cut it.
TEST(MoledragdropTest, FileNamesAreAppendedWhole)
{
    TMOleDragDrop component;
    const std::string longName = "/tmp/" + std::string(300, 'n');
    EntryDataObject data;
    data.Add(CF_HDROP, FileListBlock({"/a/1", longName, "/a/3"}));
    std::vector<std::string> files{"x", "y"};
    ASSERT_TRUE(component.GetDropData(data, TMDropType::mdtFiles, files));
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[3], longName);
}

// A packed DIB lacks the 14-byte file header, which has to be put in front with the total size at
// byte 2 and the offset of the pixels at byte 10. That offset depends on what lies between the
// 40-byte info header and the pixels, so the cases vary the depth and the compression.
TEST(MoledragdropTest, APackedDibBecomesABitmapFile)
{
    struct Case {
        int bits;
        std::uint32_t compression;
        // It is 14 + 40 plus the colour table or masks: 256 entries of 4 bytes give 1078 at 8
        // bits, 2 entries give 62 at 1 bit, three 4-byte masks give 66 for compression 3, and 24
        // bits need nothing, hence 54.
        std::uint32_t offBits;
    };
    for (const Case test : {Case{8, 0, 1078}, Case{1, 0, 62}, Case{32, 3, 66}, Case{24, 0, 54}}) {
        SCOPED_TRACE(test.bits);
        // The bytes left at zero include the count of colours used, which in this header means the
        // full table for the depth. Byte 0 holds the header's own size, 14 the bits per pixel and
        // 16 the compression.
        std::string dib(40, '\0');
        dib[0] = 40;
        dib[14] = static_cast<char>(test.bits);
        dib[16] = static_cast<char>(test.compression);
        dib += std::string(8, '\0');
        const auto image = DibFileImage(dib);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->size(), 14 + dib.size());
        EXPECT_EQ(image->substr(0, 2), "BM");
        // Goes through unsigned char because plain char may be signed, and a byte from 0x80 up
        // would then spread its sign over the bits joined in below. The fields are little-endian:
        // 1078 is stored as 0x36, 0x04, and 54 + 4 * 256 gives it back.
        const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>((*image)[i])); };
        EXPECT_EQ(at(2) | at(3) << 8 | at(4) << 16, 14 + dib.size());
        EXPECT_EQ(at(10) | at(11) << 8, test.offBits);
    }
    // One byte short of the 40-byte info header, so there is no complete header to read and no
    // image is returned.
    EXPECT_FALSE(DibFileImage(std::string(39, '\0')));
    // A picture dragged in Qt comes back whole through the bitmap getter.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(200, 10, 20));
    // One corner in another colour makes the picture asymmetric: rows read in the wrong order
    // would move the blue pixel, and swapped red and blue channels would change both colours.
    picture.setPixelColor(0, 0, QColor(0, 0, 255));
    TMOleDragDrop component;
    EntryDataObject data;
    data.Add(CF_DIB, PackedDib(picture));
    QImage bitmap;
    ASSERT_TRUE(component.GetDropData(data, TMDropType::mdtBitmap, bitmap));
    EXPECT_EQ(bitmap.size(), QSize(3, 2));
    EXPECT_EQ(bitmap.pixelColor(0, 0).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(bitmap.pixelColor(2, 1).rgb(), QColor(200, 10, 20).rgb());
}

// The order of the entries is part of what is checked, since later lines pick them by index. The
// two URLs part ways: the web link fills the link entry, while the local file is offered as a file
// list.
TEST(MoledragdropTest, QtDragsBecomeFormatEntries)
{
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("http://127.0.0.1:8/p?PartsID=17")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
    mime.setHtml(QStringLiteral("<b>x</b>"));
    mime.setText(QStringLiteral("桌"));
    const auto data = MimeDataObject(mime);
    std::vector<std::uint32_t> formats;
    for (const Entry& entry : data->Entries())
        formats.push_back(entry.format.cfFormat);
    EXPECT_EQ(formats, (std::vector<std::uint32_t>{CF_URL(), CF_HTML(), CF_HDROP, CF_TEXT, CF_UNICODETEXT}));
    EXPECT_EQ(data->Entries()[0].bytes, TextBlock("http://127.0.0.1:8/p?PartsID=17"));
    EXPECT_EQ(data->Entries()[1].bytes, TextBlock("<b>x</b>"));
    EXPECT_EQ(data->Entries()[3].bytes, TextBlock(platform::text::Utf8ToGbk("桌").text));

    QMimeData moz;
    // This format is UTF-16 text with the address on the first line and the title on the second;
    // only the address may reach the link entry.
    const std::u16string link = u"http://h/q?pid=3\nTitle";
    moz.setData(QStringLiteral("text/x-moz-url"),
                QByteArray(reinterpret_cast<const char*>(link.data()), static_cast<int>(link.size() * 2)));
    ASSERT_FALSE(MimeDataObject(moz)->Empty());
    EXPECT_EQ(MimeDataObject(moz)->Entries()[0].bytes, TextBlock("http://h/q?pid=3"));

    // A drag in the program's own format gives no entries at all, which is how it can be told from
    // an outside drag and left to the widget.
    QMimeData own;
    own.setData(QStringLiteral("application/x-rolvenk-element"), "ListViewObjects\nchair");
    EXPECT_TRUE(MimeDataObject(own)->Empty());
}

// Sends a drag's enter and drop to `widget` as Qt would; whether the drop was accepted.
bool DropOn(QWidget& widget, const QMimeData& mime)
{
    // Qt's sendEvent delivers synchronously, so the events and the borrowed mime data can live on
    // the stack, and the handlers' counts are final when this function returns.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &drop);
    return drop.isAccepted();
}

// Accepts every drag itself, so an accepted drop does not tell who took it. `own` counts the drops
// that reached the widget's handler and must be read together with what the component's handler
// collected.
class DropWidget : public QWidget {
public:
    DropWidget() { setAcceptDrops(true); }
    int own = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        ++own;
        event->acceptProposedAction();
    }
};

// Naming another control adds to the registered ones instead of replacing the earlier, and
// clearing removes only the one named last. After a, b, a and then null, b is therefore still
// registered and a is not.
TEST(MoledragdropTest, NamedWidgetsStayRegisteredUntilTheControlIsCleared)
{
    QWidget a;
    // Adding it to the layout makes `a` its parent, which deletes it, so it needs no delete here.
    auto* inner = new DropWidget;  // drops land on the widget inside the named one
    auto* layout = new QVBoxLayout(&a);
    layout->addWidget(inner);
    DropWidget b;
    TMOleDragDrop component;
    std::vector<std::string> links;
    component.OnDragDrop = [&](TMOleDragDrop* sender, const IDataObject& data, std::uint32_t, TPoint, std::uint32_t&,
                               tagFORMATETC&) {
        std::string link;
        if (sender->GetDropData(data, TMDropType::mdtUrl, link))
            links.push_back(link);
    };
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("http://127.0.0.1/p?PartsID=17"))});
    QMimeData own;
    own.setData(QStringLiteral("application/x-rolvenk-element"), "ListViewObjects\nchair");

    component.SetDropControl(&a);
    component.SetDropControl(&b);
    component.SetDropControl(&a);
    EXPECT_TRUE(component.IsRegistered(&a));
    EXPECT_TRUE(component.IsRegistered(&b));
    EXPECT_TRUE(DropOn(*inner, mime));
    EXPECT_TRUE(DropOn(b, mime));
    // One link from each drop: naming `a` twice must not make the component handle its drop twice.
    EXPECT_EQ(links.size(), 2u);
    // The widget's own drags keep their handler.
    EXPECT_TRUE(DropOn(b, own));
    // The count of 1 comes from the own-format drag alone; the earlier link drop on `b` went to
    // the component and did not reach this handler.
    EXPECT_EQ(b.own, 1);

    component.SetDropControl(nullptr);
    EXPECT_FALSE(component.IsRegistered(&a));
    EXPECT_TRUE(component.IsRegistered(&b));
    EXPECT_TRUE(DropOn(*inner, mime));  // the widget's own handler now
    // The drop was accepted before and after clearing, so only this count, with the links still at
    // 2, shows that it now goes to the widget.
    EXPECT_EQ(inner->own, 1);
    EXPECT_EQ(links.size(), 2u);
}

TEST(MoledragdropTest, RegisterPutsTheComponentOnItsPage)
{
    Register();
    // Stops the test on an empty list, because back() on one is undefined. The entry is looked up
    // at the end, where the newest registration stands.
    ASSERT_FALSE(RegisteredComponents().empty());
    EXPECT_EQ(RegisteredComponents().back().page, "RezavuVizuv");
    EXPECT_EQ(RegisteredComponents().back().component, "TMOleDragDrop");
}

}  // namespace
}  // namespace dropkit
