// The program's messages name a file as it is on disk: the system's "\" sub-paths and their
// lower-case spelling become the real names, joined with "/"; a file not written, with why.
#include "MainFormFixture.h"

#include "designer/DesignDocumentSave.h"
#include "designer/Uformmaptool.h"
#include "designer/Upubfuntion.h"

#include <QBuffer>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace designer::test {
namespace {

class MessagePathsTest : public MainFormFixture {
protected:
    // The text of the last message box, or of the error a call threw.
    std::string LastMessage() const { return Messages().empty() ? std::string() : Messages().back(); }
    static std::string Thrown(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(MessagePathsTest, MessagesNameTheFileAsItIsOnDisk)
{
    MakeForm();
    folder.WriteBytes("\\Report\\Order.xml", "<bom/>");
    folder.WriteBytes("\\Maps\\Broken.JPG", "no picture");
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && tile.save(&buffer, "BMP"));
    folder.WriteBytes("\\Maps\\Tile.bmp", bmp.toStdString());
    TFormMaptool maptool;

    const struct {
        const char* what;
        std::function<std::string()> message;
        const char* text;
        const char* shown;  // the sub-path on disk the message names
        const char* reason = "";  // the line after it: why a file was not written
    } cases[] = {
        {"saved", [&] { return SavedMessage("订单文件", App("\\REPORT\\order.XML")); }, "订单文件已保存：\n",
         "Report/Order.xml"},
        {"not saved", [&] { return CannotSaveMessage(App("\\report\\NEW\\a.qvd"), platform::fs::WriteProblem::Other); },
         "文件无法写入，没有保存：", "Report/NEW/a.qvd"},
        {"bytes that are no text",
         [&] { return Thrown([&] { (void)WriteTextLines(App("\\REPORT\\list.txt"), {"行", "\xFF"}); }); },
         "第2行含有不成文字的字节，没有保存：", "Report/list.txt"},
        {"unreadable JPEG",
         [&] { return Thrown([&] { (void)ResizeJpegFile(App("\\maps\\broken.jpg"), App("\\maps\\x.jpg"), 8, 8); }); },
         "JPEG图像无法读取：", "Maps/Broken.JPG"},
        {"map tool picture not read",
         [&] {
             ui.AnswerFileDialog(App("\\MAPS\\broken.jpg"));
             maptool.SButtonImageFile->click();
             return LastMessage();
         },
         "图像无法读取：", "Maps/Broken.JPG"},
        {"map tool picture not saved",
         [&] {
             ui.AnswerFileDialog(App("\\maps\\tile.BMP"));
             maptool.SButtonImageFile->click();
             ui.AnswerFileDialog(App("\\maps\\Missing\\out.jpg"));
             maptool.SButtonSave->click();
             return LastMessage();
         },
         "图像无法保存：", "Maps/Missing/out.jpg", "\n原因：文件夹不存在"},
        {"view picture not saved",
         [&] {
             ui.AnswerFileDialog(App("\\REPORT\\Missing\\View.jpg"), 1);
             form->SButtonPhoto->click();
             return LastMessage();
         },
         "文件保存失败：", "Report/Missing/view.jpg", "\n原因：文件夹不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        EXPECT_EQ(c.message(), c.text + (folder.Path() / c.shown).string() + c.reason);
    }
}

}  // namespace
}  // namespace designer::test
