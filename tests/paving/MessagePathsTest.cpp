// The editor's messages name a file as it is on disk: the system's "\" sub-paths and their
// lower-case spelling become the real names, joined with "/".
#include "paving/model/ProductDatabase.h"
#include "paving/view/MaterialControls.h"
#include "paving/view/Usqlform.h"

#include "ProductDbFixture.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace paving;

// One entry to create below a case's program folder before its message is asked for. A sub-path
// ending in "/" makes only the folder, and its bytes are not used.
struct FileOnDisk {
    const char* sub;  // below the program folder, "/" separated, in its real case
    QByteArray bytes;
};

// Overwrites 15 bytes from offset 4 with a text of the same length, so the block stays 64 bytes
// long. That is enough to be reported as an old Access file, while 64 bytes of 'x' are reported as
// a database that cannot be opened.
QByteArray JetHeader()
{
    QByteArray jet(64, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    return jet;
}

// Gives an empty string when nothing was shown, so a missing message fails the comparison instead
// of reading from an empty list.
std::string LastMessage(const platform::ui::ScriptedUi& ui)
{
    return ui.Records().empty() ? std::string() : ui.Records().back().message.text;
}

TEST(MessagePathsTest, MessagesNameTheFileAsItIsOnDisk)
{
    // Opening has to fail, and the text comes back through the error argument, not through a
    // message box.
    const auto open = [](const std::string& path) {
        std::string error;
        EXPECT_FALSE(ProductDatabase::Open(path, error));
        return error;
    };
    const auto readPicture = [](const platform::ui::ScriptedUi& ui, const std::string& path) {
        QWidget owner;
        EXPECT_FALSE(ReadPictureFile(path, owner));
        return LastMessage(ui);
    };
    // The message is a function because ProgramPath must run after the loop has set the case's
    // program folder. A path worked out while this table is built would not point there.
    const struct {
        const char* what;
        std::vector<FileOnDisk> files;
        std::function<std::string(const platform::ui::ScriptedUi&)> message;
        const char* text;
        // Parts that exist take their spelling from the disk and a missing part keeps the one
        // asked for: "\DB\product.cdb" with only "Db" present ends in "Db/product.cdb".
        const char* shown;  // the sub-path the message ends with
    } cases[] = {
        {"missing database", {{"Db/", {}}}, [&](auto&) { return open(platform::fs::ProgramPath("\\DB\\product.cdb")); },
         "找不到产品库：", "Db/product.cdb"},
        {"old Access file", {{"Db/Product.cdb", JetHeader()}},
         [&](auto&) { return open(platform::fs::ProgramPath("\\db\\product.CDB")); },
         "产品库是旧的Access格式，请先把它转换成SQLite格式：", "Db/Product.cdb"},
        {"no database at all", {{"Db/Product.cdb", QByteArray(64, 'x')}},
         [&](auto&) { return open(platform::fs::ProgramPath("\\db\\product.cdb")); }, "产品库无法打开：",
         "Db/Product.cdb"},
        {"missing picture", {{"Maps/", {}}},
         [&](auto& ui) { return readPicture(ui, platform::fs::ProgramPath("\\maps\\Tile.jpg")); },
         "找不到图片文件：", "Maps/Tile.jpg"},
        {"broken picture", {{"Maps/Tile.JPG", "no picture"}},
         [&](auto& ui) { return readPicture(ui, platform::fs::ProgramPath("\\maps\\tile.jpg")); },
         "图片文件无法读取：", "Maps/Tile.JPG"},
        {"broken packed product picture", {{"db/", {}}, {"Product/Maps/h1.h2d", QByteArray(40, '\0')}},
         [](auto& ui) {
             // The database is made here because its place is known only once the program folder
             // is set. Its product names picture 'h1', which leads to the 40 zero bytes in
             // "h1.h2d".
             tests::paving::MakeProductDatabase(QString::fromStdString(platform::fs::ProgramPath("/db/product.cdb")),
                                                "insert into TablePartsMasterType values (1, '瓷砖', 'b');"
                                                "insert into TablePartsSubType values (11, '墙砖', 1, -1, 2);"
                                                "insert into TableParts values (4, '旧图', 'h1', '300*300', 11);");
             TSQLForm form;
             form.show();
             // This check does not stop the function, so the count is tested again before the
             // first item is used. Selecting that item is what makes the form read the picture and
             // report it.
             EXPECT_EQ(form.ListViewProduct->count(), 1);
             if (form.ListViewProduct->count() > 0)
                 form.ListViewProduct->item(0)->setSelected(true);
             return LastMessage(ui);
         },
         "产品图片无法读取：", "Product/Maps/h1.h2d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir program;
        const QDir root(program.path());
        platform::fs::SetProgramFolder(program.path().toStdString());
        for (const FileOnDisk& file : c.files) {
            const QString sub = QString::fromUtf8(file.sub);
            ASSERT_TRUE(root.mkpath(QFileInfo(sub).path()));
            // The folder was made by the mkpath above, and there is no file to write.
            if (sub.endsWith(u'/'))
                continue;
            QFile written(root.filePath(sub));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(file.bytes);
        }
        // A new recorder for each case keeps a message of the case before from being taken for
        // this one's.
        platform::ui::ScriptedUi ui;
        EXPECT_EQ(c.message(ui), c.text + program.path().toStdString() + "/" + c.shown);
    }
    // The program folder is shared by the whole process, so it is put back for the tests that
    // follow.
    platform::fs::SetProgramFolder({});
}

}  // namespace
