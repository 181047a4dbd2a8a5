// "保存" writes a design and the picture of its view as a pair, under exactly the name chosen:
// when one of them cannot be written, the pair on disk stays as it was and the user is told why.
#include "paving/model/TMyCanvas.h"
#include "paving/view/Umainform.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace paving;

std::string SavedBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteOldFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DesignSave, APictureThatDoesNotFitLeavesTheSavedPairAsItWas)
{
    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    const std::filesystem::path stem = folder.filePath(QStringLiteral("地面")).toStdString();
    const std::filesystem::path design = stem.string() + ".pa";
    const std::filesystem::path picture = stem.string() + ".jpg";
    WriteOldFile(design, "old design");
    WriteOldFile(picture, "old picture");

    // A disk with room for the design but not for its picture.
    const std::size_t designSize = form.Canvas().DesignFileBytes().size();
    const std::optional<std::string> jpeg = EncodePicture(form.Canvas().ViewPicture, "image/jpeg");
    ASSERT_TRUE(jpeg);
    ASSERT_LT(designSize, jpeg->size());
    ui.AnswerFileDialog(stem.string());
    {
        const tests::support::FileSizeLimit full(designSize);
        form.NSaveFileClick();
    }
    EXPECT_EQ(ui.Records().back().message.text, "保存失败\n原因：磁盘已满");
    EXPECT_EQ(SavedBytes(design), "old design");
    EXPECT_EQ(SavedBytes(picture), "old picture");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    ui.AnswerFileDialog(stem.string());
    form.NSaveFileClick();
    EXPECT_EQ(SavedBytes(design), form.Canvas().DesignFileBytes());
    EXPECT_EQ(SavedBytes(picture), *jpeg);
}

// Beside "room.pa" and "room.jpg", a design saved as "Room" is a pair of its own.
TEST(DesignSave, ASaveBesideACaseTwinLeavesTheTwinAsItWas)
{
    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    const std::filesystem::path at = folder.path().toStdString();
    WriteOldFile(at / "room.pa", "old design");
    WriteOldFile(at / "room.jpg", "old picture");
    ui.AnswerFileDialog((at / "Room").string());
    form.NSaveFileClick();
    EXPECT_TRUE(ui.Records().back().kind == platform::ui::UiRecord::Kind::FileDialog);  // nothing told
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Room.jpg"), QStringLiteral("Room.pa"), QStringLiteral("room.jpg"),
                           QStringLiteral("room.pa")}));
    EXPECT_EQ(SavedBytes(at / "room.pa"), "old design");
    EXPECT_EQ(SavedBytes(at / "room.jpg"), "old picture");
    EXPECT_EQ(SavedBytes(at / "Room.pa"), form.Canvas().DesignFileBytes());
}

// A design is named by its file name's own extension: a folder "v1.pa" or "li.pang" takes the
// pair under the chosen name as any folder does, and "打开" of that name reads the design back.
TEST(DesignSave, AFolderNamedLikeADesignKeepsThePairUnderTheChosenName)
{
    for (const char* sub : {"v1.pa", "li.pang"}) {
        SCOPED_TRACE(sub);
        QTemporaryDir folder;
        platform::ui::ScriptedUi ui;
        TMainForm form;
        const std::filesystem::path at = std::filesystem::path(folder.path().toStdString()) / sub;
        std::filesystem::create_directory(at);
        ui.AnswerFileDialog((at / "地面").string());
        form.NSaveFileClick();
        EXPECT_EQ(QDir(QString::fromStdString(at.string())).entryList(QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("地面.jpg"), QStringLiteral("地面.pa")}));
        EXPECT_EQ(SavedBytes(at / "地面.pa"), form.Canvas().DesignFileBytes());

        TMainForm other;
        ui.AnswerFileDialog((at / "地面").string());
        other.N6Click();
        EXPECT_TRUE(ui.Records().back().kind == platform::ui::UiRecord::Kind::FileDialog);  // nothing told
    }
}

}  // namespace
