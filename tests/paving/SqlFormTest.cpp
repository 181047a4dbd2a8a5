// The material chooser on a test-made SQLite product database: categories with JPEG pictures
// only, a master type listing all its sub types' products, missing thumbnails left empty, sizes
// read from the size text, a ".h2d" picture unpacked once, unsafe product numbers refused, an
// old Access file and a confirm without a product refused with a message; and the ".h2d" reader.
#include "paving/model/ProductDatabase.h"
#include "paving/view/Usqlform.h"

#include "ProductDbFixture.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace paving;
using tests::paving::MakeProductDatabase;
using platform::ui::UiRecord;

// Paints a 16 by 8 picture in a single colour and encodes it in memory, so the tests need no
// picture files of their own. The format is the name Qt's image writer knows, "JPG" or "BMP" here.
QByteArray PictureBytes(const char* format, QRgb colour)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Builds a 20-byte header followed by the payload: magic at offset 0, payload length at 8, kind at
// 12, the other bytes zero. The length is an argument of its own, not taken from the payload, so a
// test can state a false one.
QByteArray H2d(const QByteArray& payload, std::uint32_t magic, std::uint32_t length, char kind)
{
    QByteArray file(20, '\0');
    // Both numbers are stored lowest byte first whatever the host's byte order: 0x20040410 becomes
    // 10 04 04 20 at offsets 0 to 3.
    for (int i = 0; i < 4; ++i) {
        file[i] = static_cast<char>((magic >> (8 * i)) & 0xFF);
        file[8 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    // The cases below pair kind 1 with a JPEG payload and kind 0 with a BMP one; 2 stands for a
    // kind the reader does not know.
    file[12] = kind;
    return file + payload;
}

// Gives each test its own temporary program folder. A test first fills it through MakeDatabase and
// Write and only then makes the form, which finds database and pictures there.
class SqlFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::fs::SetProgramFolder(program.path().toStdString());
        // QFile creates files but not folders, so the folders must exist before Write is used;
        // mkpath also makes the parent "product".
        for (const char* sub : {"db", "product/xjpg", "product/maps"})
            ASSERT_TRUE(QDir(program.path()).mkpath(QString::fromLatin1(sub)));
    }
    // The program folder is a setting outside the fixture and would outlive it. It is cleared
    // before the temporary folder is deleted, so the next test does not inherit a dead path.
    void TearDown() override { platform::fs::SetProgramFolder({}); }

    void MakeDatabase(const char* rows)
    {
        MakeProductDatabase(program.filePath(QStringLiteral("db/product.cdb")), rows);
    }

    // The path is relative to the program folder, and an existing file is replaced. The helper
    // returns void because the ASSERT macros can only be used in such functions.
    void Write(const char* sub, const QByteArray& bytes)
    {
        QFile file(program.filePath(QString::fromUtf8(sub)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The product of that caption chosen in the list.
    static void Choose(TSQLForm& form, const char* caption)
    {
        // The match is on the whole caption as the list shows it, without the blanks around " 米色 "
        // in the database. Exactly one hit is required, since front() on an empty result would be
        // undefined.
        const auto found = form.ListViewProduct->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption;
        // With the selection cleared first, selecting the item is a change even when it was the
        // chosen one already.
        form.ListViewProduct->clearSelection();
        found.front()->setSelected(true);
    }

    QTemporaryDir program;
    platform::ui::ScriptedUi ui;
};

// Sub types hold id, name, master, parent and picture kind; products end with their sub type. Kind
// 2 is the JPEG one, so 墙纸 (kind 1) and 空类 (no sub types) drop out of the tree. 拼花 has parent 10
// and is therefore not top-level. Products 1 to 5 hang on sub types 10 and 11 of master 1, which
// makes the five listed below.
constexpr const char* Catalogue =
    "insert into TablePartsMasterType values (1, '瓷砖', 'b'), (2, '墙纸', 'a'), (3, '空类', 'c');"
    "insert into TablePartsSubType values (10, '地砖', 1, -1, 2), (11, '墙砖', 1, -1, 2), (20, '纸', 2, -1, 1),"
    " (12, '拼花', 1, 10, 2);"
    "insert into TableParts values (1, ' 米色 ', 'a1', '600*600', 10), (2, '灰色', 'a2', '800*400*12', 10),"
    " (3, '无尺寸', 'a3', '600', 10), (4, '旧图', 'h1', '300*300', 11), (5, '越界', '..\\x', '300*300', 11),"
    " (6, '纸一', 'p1', '500*500', 20);";

TEST_F(SqlFormTest, CategoriesProductsAndSizes)
{
    MakeDatabase(Catalogue);
    // Only a1 gets a thumbnail in "xjpg"; the other listed products show that a missing one does
    // not remove the entry. The pictures a choice names come from "maps".
    Write("product/xjpg/a1.jpg", PictureBytes("JPG", qRgb(200, 0, 0)));
    Write("product/maps/a1.jpg", PictureBytes("JPG", qRgb(200, 0, 0)));
    Write("product/maps/a2.jpg", PictureBytes("JPG", qRgb(0, 200, 0)));
    Write("product/maps/a3.jpg", PictureBytes("JPG", qRgb(0, 0, 200)));
    TSQLForm form;
    form.show();
    // Only the master type with JPEG sub types, its two top-level sub types under it.
    ASSERT_EQ(form.treeview->topLevelItemCount(), 1);
    EXPECT_EQ(form.treeview->topLevelItem(0)->text(0), QStringLiteral("瓷砖"));
    EXPECT_EQ(form.treeview->topLevelItem(0)->childCount(), 2);
    // The master lists every sub type's products, thumbnails or not.
    EXPECT_EQ(form.ListViewProduct->count(), 5);
    // The stored name is " 米色 " with a blank on each side; the list trims it.
    EXPECT_EQ(form.ListViewProduct->item(0)->text(), QStringLiteral("米色"));

    // The size text is split at the stars: "800*400*12" gives 800 and 400 and drops the third
    // part, while a lone "600" becomes the height and leaves the width empty.
    const struct {
        const char* caption;
        const char* width;
        const char* height;
        const char* picture;
    } cases[] = {
        {"米色", "600", "600", "a1.jpg"},
        {"灰色", "800", "400", "a2.jpg"},
        {"无尺寸", "", "600", "a3.jpg"},
    };
    for (const auto& c : cases) {
        Choose(form, c.caption);
        EXPECT_EQ(form.ImageWidth, c.width) << c.caption;
        EXPECT_EQ(form.ImageHeight, c.height) << c.caption;
        EXPECT_TRUE(QString::fromStdString(form.ImageFile).endsWith(QString::fromLatin1(c.picture))) << c.caption;
    }
    // A number that would leave the picture folder names no picture.
    Choose(form, "越界");
    // The product's number is "..\x". The refusal leaves ImageFile at the value of the last loop
    // pass, a3.jpg, so this choice has to follow 无尺寸 directly.
    EXPECT_TRUE(QString::fromStdString(form.ImageFile).endsWith(QStringLiteral("a3.jpg")));

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SqlFormTest, ChosenProductsRecordWithItsPriceOrNone)
{
    // The record joins the product's fields with those of its sub type: product 2 belongs to sub
    // type 10, hence PSTypeName=地砖 and SubType=2. Without a price column the field is still
    // written, as 0.
    const struct {
        const char* prices;  // extra statements over the catalogue
        const char* record;
    } cases[] = {
        {"alter table TableParts add column PartsPrice real; update TableParts set PartsPrice=85.5 where PartsID=2;",
         "PartsID=2&PartsNumber=a2&PartsName=灰色&PartsSpecs=800*400*12&PartsPrice=85.5&PSTypeName=地砖&SubType=2"},
        // A database of the older form has no prices.
        {"", "PartsID=2&PartsNumber=a2&PartsName=灰色&PartsSpecs=800*400*12&PartsPrice=0&PSTypeName=地砖&SubType=2"},
    };
    for (const auto& c : cases) {
        // Each pass starts without a database, so the price column added in the first pass cannot
        // reach the second.
        QFile::remove(program.filePath(QStringLiteral("db/product.cdb")));
        MakeDatabase((std::string(Catalogue) + c.prices).c_str());
        Write("product/maps/a2.jpg", PictureBytes("JPG", qRgb(0, 200, 0)));
        TSQLForm form;
        form.show();
        Choose(form, "灰色");
        EXPECT_EQ(form.ImageRecord, c.record);
    }
}

TEST_F(SqlFormTest, PackedPictureUnpackedOnce)
{
    MakeDatabase(Catalogue);
    const QByteArray jpeg = PictureBytes("JPG", qRgb(10, 20, 200));
    Write("product/maps/h1.h2d", H2d(jpeg, 0x20040410, static_cast<std::uint32_t>(jpeg.size()), 1));
    TSQLForm form;
    form.show();
    Choose(form, "旧图");
    // The unpacked JPEG is put beside the packed file under the same product number.
    const QString made = program.filePath(QStringLiteral("product/maps/h1.jpg"));
    ASSERT_TRUE(QFile::exists(made));
    EXPECT_TRUE(QString::fromStdString(form.ImageFile).endsWith(QStringLiteral("h1.jpg")));
    // The second time the JPEG is read as it is: the packed file is not needed any more.
    ASSERT_TRUE(QFile::remove(program.filePath(QStringLiteral("product/maps/h1.h2d"))));
    // Emptied so that the last check cannot be met by the value left from the first choice.
    form.ImageFile.clear();
    Choose(form, "米色");
    Choose(form, "旧图");
    EXPECT_TRUE(QString::fromStdString(form.ImageFile).endsWith(QStringLiteral("h1.jpg")));
}

TEST_F(SqlFormTest, RefusalsAreTold)
{
    // Confirming without a product.
    MakeDatabase(Catalogue);
    {
        // The block ends this form before the database file under it is replaced.
        TSQLForm form;
        form.show();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // The dialog must stay open after the refusal, so the user can still choose a product.
        EXPECT_TRUE(form.isVisible());
        ASSERT_FALSE(ui.Records().empty());
        EXPECT_EQ(ui.Records().back().message.text, "请选择产品。");
    }
    // An Access file of the old installation.
    QByteArray jet(64, '\0');
    // Access files of this kind carry these 15 characters from offset 4. Exactly as many bytes are
    // replaced, so the array keeps its 64.
    jet.replace(4, 15, "Standard Jet DB");
    QFile::remove(program.filePath(QStringLiteral("db/product.cdb")));
    Write("db/product.cdb", jet);
    // Drops the message of the first form, so the single record counted below belongs to the
    // second one.
    ui.ClearRecords();
    TSQLForm form;
    form.show();
    EXPECT_EQ(form.treeview->topLevelItemCount(), 0);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_NE(ui.Records().back().message.text.find("Access"), std::string::npos);
}

TEST(H2dPictureTest, DecodesOnlyWholeKnownPictures)
{
    const QByteArray jpeg = PictureBytes("JPG", qRgb(10, 20, 200));
    const QByteArray bmp = PictureBytes("BMP", qRgb(10, 20, 200));
    const auto size = [](const QByteArray& b) { return static_cast<std::uint32_t>(b.size()); };
    // The reader answers a refused file with a null picture. The huge length guards the bounds
    // check: 0xFFFFFFFF plus the 20 header bytes wraps to 19 in 32 bits and would seem to fit. The
    // last case cuts the header to 12 bytes, just before the kind at offset 12.
    const struct {
        const char* what;
        QByteArray file;
        bool decodes;
    } cases[] = {
        {"jpeg", H2d(jpeg, 0x20040410, size(jpeg), 1), true},
        {"bmp", H2d(bmp, 0x20040410, size(bmp), 0), true},
        {"wrong magic", H2d(jpeg, 0x20040411, size(jpeg), 1), false},
        {"payload past the end", H2d(jpeg, 0x20040410, size(jpeg) + 1, 1), false},
        {"huge payload", H2d(jpeg, 0x20040410, 0xFFFFFFFF, 1), false},
        {"unknown kind", H2d(jpeg, 0x20040410, size(jpeg), 2), false},
        {"header only", H2d({}, 0x20040410, 0, 1).left(12), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!DecodeH2dPicture(std::string_view(c.file.constData(), static_cast<std::size_t>(c.file.size()))).isNull(),
                  c.decodes)
            << c.what;
}

}  // namespace
