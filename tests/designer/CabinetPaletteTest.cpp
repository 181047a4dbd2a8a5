// The 定制产品 palette against the fake library: it offers the library folders a drop can use,
// each template by its picture or else by its name, and a template dropped on the 3D view is sent
// with the command its folder calls for; an element the list does not show sends nothing. A bill
// of materials the library did not write is told, not passed over in silence.
#include "designer/PaletteDrag.h"
#include "tests/designer/MainFormFixture.h"
#include "tests/support/Artifact.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QStackedWidget>
#include <QToolButton>

namespace designer::test {
namespace {

// A red picture as JPEG bytes.
std::string RedJpeg()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes.toStdString();
}

class CabinetPaletteTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        folder.WriteBytes("\\定制产品\\柜门\\移门\\两扇移门.xml", "<SingleGroup/>");
        folder.WriteBytes("\\定制产品\\柜门\\移门\\两扇移门.jpg", RedJpeg());
        folder.WriteBytes("\\定制产品\\柜门\\掩门\\掩门.xml", "<SingleGroup/>");
        folder.WriteBytes("\\定制产品\\功能件\\拉手\\长拉手.xml", "<Object/>");
        folder.WriteBytes("\\定制产品\\功能件\\抽屉\\抽屉.xml", "<SingleGroup/>");
        folder.WriteBytes("\\定制产品\\整体衣柜\\两门衣柜.xml", "<ComposeGroup/>");
        MakeForm();
        // The palettes are filled when the window is first shown.
        form->show();
    }

    QStringList Shown() const
    {
        QStringList captions;
        for (int i = 0; i < form->ListViewCabinets->count(); ++i)
            captions << form->ListViewCabinets->item(i)->text();
        return captions;
    }

    void ShowFolder(const char* name)
    {
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QString::fromUtf8(name)));
    }

    void Drop(const char* caption)
    {
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get());
    }
};

TEST_F(CabinetPaletteTest, FoldersADropCanUseAreListedWithTheirTemplates)
{
    QStringList folders;
    for (int i = 0; i < form->ComboBoxCabinetType->count(); ++i)
        folders << form->ComboBoxCabinetType->itemText(i);
    EXPECT_EQ(folders, (QStringList{"功能件\\抽屉", "功能件\\拉手", "整体衣柜", "柜门\\掩门", "柜门\\移门"}));

    ShowFolder("柜门\\移门");
    ASSERT_EQ(Shown(), QStringList{"两扇移门"});
    // The picture beside the template fills the tile; without one the tile stays blank.
    const QImage pictured = form->ListViewCabinets->item(0)->icon().pixmap(80, 60).toImage();
    EXPECT_GT(qRed(pictured.pixel(40, 30)), 200);
    EXPECT_LT(qGreen(pictured.pixel(40, 30)), 60);
    ShowFolder("功能件\\拉手");
    ASSERT_EQ(Shown(), QStringList{"长拉手"});
    EXPECT_EQ(form->ListViewCabinets->item(0)->icon().pixmap(80, 60).toImage().pixel(40, 30), qRgb(255, 255, 255));

    form->SButtonCabinet->click();
    EXPECT_EQ(form->NotebookFunc->currentWidget(), form->PageCabinet);
    EXPECT_FALSE(form->PanelTab->isHidden());
    ShowFolder("柜门\\移门");
    EXPECT_TRUE(form->PanelTab->grab().save(tests::support::Artifact("cabinet-palette-offscreen.png")));
}

TEST_F(CabinetPaletteTest, ADropSendsTheTemplateWithItsFoldersCommand)
{
    form->Enter3dLayout();
    tests::support::FakeQuva3dClearCalls(folder.Path());
    ShowFolder("柜门\\移门");
    Drop("两扇移门");
    Drop("没有的门");
    ShowFolder("功能件\\拉手");
    Drop("长拉手");
    Drop("..\\..\\整体衣柜\\两门衣柜");
    ShowFolder("功能件\\抽屉");
    Drop("抽屉");
    // Of the compositions a top cabinet is dropped on a wall or base, another as a saved cabinet.
    folder.WriteBytes("\\定制产品\\整体衣柜\\顶柜.xml", "<ComposeGroup GoodsType=\"顶柜\"/>");
    ShowFolder("整体衣柜");
    Drop("两门衣柜");
    Drop("顶柜");
    EXPECT_EQ(Calls(), "MainCommand 5142 " + App("\\定制产品\\柜门\\移门\\两扇移门.xml") + "\n"
                       "MainCommand 5158 " + App("\\定制产品\\功能件\\拉手\\长拉手.xml") + "\n"
                       "MainCommand 5174 " + App("\\定制产品\\功能件\\抽屉\\抽屉.xml") + "\n"
                       "MainCommand 5185 " + App("\\定制产品\\整体衣柜\\两门衣柜.xml") + "\n"
                       "MainCommand 5157 " + App("\\定制产品\\整体衣柜\\顶柜.xml") + "\n");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CabinetPaletteTest, ABillOfMaterialsTheLibraryDidNotWriteIsTold)
{
    QAction* item = form->findChild<QAction*>("NCabinetBom");
    ASSERT_NE(item, nullptr);
    ui.AnswerFileDialog(App("\\qvd\\bom.xml"));
    item->trigger();
    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Messages().back().starts_with("生产清单文件无法写入，没有保存：" + (folder.Path() / "qvd" / "bom.xml").string()))
        << Messages().back();
}

// "生产清单..." and "项目文件..." replace a file of the chosen name only after the question names
// it; No asks the library for nothing and brings the dialog back.
TEST_F(CabinetPaletteTest, ACabinetFileOverTheUsersFileIsAskedAboutFirst)
{
    folder.WriteBytes("\\qvd\\mine.xml", "the user's");
    for (const char* name : {"NCabinetBom", "NCabinetProject"}) {
        SCOPED_TRACE(name);
        QAction* item = form->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr);
        ui.ClearRecords();
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ui.AnswerFileDialog(App("\\qvd\\mine.xml"));
        ui.AnswerMessageBox(platform::ui::Answer::No);
        item->trigger();
        EXPECT_EQ(Messages(), std::vector<std::string>{"文件已存在，是否覆盖原文件？\n"
                                                       + (folder.Path() / "qvd" / "mine.xml").string()});
        EXPECT_EQ(ui.Records().back().kind, platform::ui::UiRecord::Kind::FileDialog);
        EXPECT_EQ(Calls().find("MainCommand 52"), std::string::npos) << Calls();
        EXPECT_EQ(platform::fs::ReadFile(App("\\qvd\\mine.xml")), "the user's");
    }
}

}  // namespace
}  // namespace designer::test
