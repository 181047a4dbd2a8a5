// The property panel and the floating toolbar on the main window with the fake 3D library and the
// recording movie: the panel fills from the object text and commits edits to the movie or the
// library; the toolbar's buttons act through the page shown; the plan's object click shows it.
#include "tests/designer/MainFormFixture.h"

#include "designer/CabinetParamPanel.h"
#include "designer/PanelParts.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uformimage.h"
#include "designer/Uformmat.h"
#include "designer/Uformpop.h"
#include "designer/Uformrender.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Uformzsline.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace designer::test {
namespace {

class ObjectPanels : public MainFormFixture {
protected:
    void SetUp() override { MakeForm(); }
    void ShowPlan() { form->NotebookPanel->setCurrentIndex(1); }
    void Show3d() { form->NotebookPanel->setCurrentIndex(0); }
    [[nodiscard]] TFormPop& Pop() const { return *form->FormPop; }
    [[nodiscard]] TFormToolBtn& Tools() const { return *form->FormToolBtn; }
    [[nodiscard]] std::string Text(const QLabel* label) const { return label->text().toStdString(); }
};

TEST_F(ObjectPanels, PanelWithoutProductShowsEmptyLabelsAndPriceWithTwoDecimals)
{
    Show3d();
    form->ShowObjectPanel("nodetype=0&xpos=100&width=600");
    EXPECT_TRUE(Pop().isVisible());
    EXPECT_EQ(Text(Pop().LabelPartsName), "名称：");
    EXPECT_EQ(Text(Pop().LabelPartsNumber), "编号：");
    EXPECT_EQ(Text(Pop().LabelPartsPrice), "价格：");
    EXPECT_EQ(Text(Pop().LabelSalesName), "商家：");
    EXPECT_EQ(Text(Pop().PanelImage), "< 没有产品信息 >");
    EXPECT_EQ(Pop().EditXpos->text(), "100");
    EXPECT_EQ(Pop().EditWidth->text(), "600");
    EXPECT_EQ(Pop().EditHeight->text(), "");
    EXPECT_FALSE(Pop().SButtonProp->isVisibleTo(&Pop()));
    EXPECT_TRUE(Pop().SButton3D->isEnabled());

    form->ShowObjectPanel("nodetype=3&PartsNumber=P1&PartsPrice=12.5&PartsName=柜&SalesName=店");
    EXPECT_EQ(Text(Pop().LabelPartsPrice), "价格：12.50");
    EXPECT_EQ(Text(Pop().LabelPartsName), "名称：柜");
    EXPECT_EQ(Text(Pop().PanelImage), "< 没有产品图片 >");
    EXPECT_FALSE(Pop().SButton3D->isEnabled());
    // The body and the pointer's triangle stay; the form's far corners are cut away.
    EXPECT_TRUE(Pop().mask().contains(QPoint(100, 100)));
    EXPECT_FALSE(Pop().mask().contains(QPoint(0, 282)));
    EXPECT_FALSE(Pop().mask().contains(QPoint(370, 0)));
}

TEST_F(ObjectPanels, EditsTakeDigitsOnlyAndCommitToTheMovieOrTheLibrary)
{
    ShowPlan();
    form->ShowObjectPanel("nodetype=0&objname=桌1");
    QLineEdit* x = Pop().EditXpos;
    x->clear();
    QTest::keyClicks(x, "-1.5a");
    EXPECT_EQ(x->text(), "15");

    // No selected object in the plan: nothing is sent.
    movie->answers["Object_Now"] = "null";
    std::size_t from = movie->sets.size();
    Pop().EditXposExit(x);
    EXPECT_TRUE(movie->SetsSince(from).empty());

    movie->answers["Object_Now"] = "桌1";
    from = movie->sets.size();
    Pop().EditXposExit(x);
    EXPECT_EQ(movie->SetsSince(from),
              (std::vector<RecordingMovie::Setting>{{"Object_Change", "桌1"}, {"xposvalue_command", "15"}}));

    // Enter while a polyline is drawn draws its next segment.
    movie->answers["optionnow"] = "多义线";
    Pop().EditWidth->setText("1200");
    Pop().EditRot->setText("90");
    from = movie->sets.size();
    QTest::keyClick(Pop().EditWidth, Qt::Key_Return);
    EXPECT_EQ(movie->SetsSince(from), (std::vector<RecordingMovie::Setting>{
                                          {"distance_value", "1200"}, {"rotate_value", "90"}, {"disline_command", "1"}}));

    // The up-down steps its edit and commits.
    movie->answers["optionnow"] = "";
    from = movie->sets.size();
    Pop().findChild<UpDown*>("UpDownRot")->Click(1);
    EXPECT_EQ(Pop().EditRot->text(), "91");
    EXPECT_EQ(movie->SetsSince(from).back(), (RecordingMovie::Setting{"rotatevalue_command", "91"}));

    Show3d();
    form->ShowObjectPanel("nodetype=0&width=1&length=2&height=3&zpos=4&xpos=5&ypos=6&zrot=7");
    Pop().EditXposExit(Pop().EditZpos);
    EXPECT_NE(Calls().find("MainCommand 5048 width=1&length=2&height=3&zpos=4&xpos=5&ypos=6&zrot=7\n"),
              std::string::npos);
}

TEST_F(ObjectPanels, AWallShowsItsLengthAsLengthAndNoProductRows)
{
    ShowPlan();
    // The plan reports a wall's length along it as `width` and its thickness as `length`.
    form->ShowObjectPanel("objname=自由墙#1&nodetype=3&width=4237.62&length=120&height=2700");
    EXPECT_EQ(Pop().EditLength->text(), "4237.62");
    EXPECT_EQ(Pop().EditWidth->text(), "120");
    EXPECT_FALSE(Pop().GroupProduct->isVisibleTo(&Pop()));
    // The rows from 尺寸 down take the product rows' place, and the body ends below its buttons.
    const auto top = [this](const QWidget* w) { return w->mapTo(&Pop(), QPoint()).y(); };
    EXPECT_LT(top(Pop().EditLength), 80);
    EXPECT_TRUE(Pop().mask().contains(Pop().SButton3D->mapTo(&Pop(), QPoint(2, 2))));
    EXPECT_FALSE(Pop().mask().contains(QPoint(150, 250)));
    movie->answers["Object_Now"] = "自由墙#1";
    Pop().EditLength->setText("4000");
    std::size_t from = movie->sets.size();
    Pop().EditXposExit(Pop().EditLength);
    EXPECT_EQ(movie->SetsSince(from).back(), (RecordingMovie::Setting{"widthvalue_command", "4000"}));
    Pop().EditWidth->setText("240");
    Pop().EditXposExit(Pop().EditWidth);
    EXPECT_EQ(movie->SetsSince(from).back(), (RecordingMovie::Setting{"lengthvalue_command", "240"}));

    form->ShowObjectPanel("objname=双人床#1&nodetype=0&width=1800&length=2000");
    EXPECT_EQ(Pop().EditWidth->text(), "1800");
    EXPECT_EQ(Pop().EditLength->text(), "2000");
    EXPECT_TRUE(Pop().GroupProduct->isVisibleTo(&Pop()));
    EXPECT_GT(top(Pop().EditLength), top(Pop().PanelImage) + Pop().PanelImage->height());
    EXPECT_TRUE(Pop().mask().contains(QPoint(150, 250)));
}

TEST_F(ObjectPanels, PanelButtons)
{
    ShowPlan();
    form->ShowObjectPanel("nodetype=3&objname=墙1");
    EXPECT_EQ(Pop().SButtonProp->text(), "墙体参数");
    EXPECT_TRUE(Pop().SButtonProp->isVisibleTo(&Pop()));
    std::size_t from = movie->sets.size();
    Pop().SButtonProp->click();
    EXPECT_EQ(movie->SetsSince(from), (std::vector<RecordingMovie::Setting>{{"objprop_command", "1"}}));
    EXPECT_FALSE(Pop().isVisible());

    // No model file: the user is told; a buy without a shop host opens nothing.
    std::vector<std::string> opened;
    form->OpenDocument = [&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    form->ShowObjectPanel("nodetype=0&PartsNumber=M9&PartsID=a b");
    Pop().SButton3DClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"包含本产品的模型图库尚未安装。"});
    Pop().SButtonBuyClick();
    EXPECT_TRUE(opened.empty());
    form->Config.ShopHost = "shop.test";
    Pop().SButtonBuyClick();
    EXPECT_EQ(opened, std::vector<std::string>{"http://shop.test/item/a%20b.html"});
}

TEST_F(ObjectPanels, ProductPhotoOpensInTheViewerSizedToThePicture)
{
    ShowPlan();
    form->ShowObjectPanel("nodetype=0&PartsNumber=P7");
    Pop().ImagePartsClick();
    EXPECT_EQ(Text(Pop().PanelImage), "< 无产品图片 >");

    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const std::filesystem::path file = folder.Path() / "product" / "jpg" / "P7.jpg";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(photo.save(QString::fromStdString(file.string())));
    std::optional<std::pair<QString, QSize>> shown;
    ui.AnswerModal([&shown](QDialog& dialog) {
        shown.emplace(dialog.windowTitle(), static_cast<TFormHxImage&>(dialog).ImageParts->Picture().size());
        return platform::ui::ModalResult::Ok;
    });
    Pop().ImagePartsClick();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->first, QStringLiteral("产品照片"));
    EXPECT_EQ(shown->second, QSize(120, 80));
    EXPECT_EQ(form->FormHxImage->size(), QSize(120, 80));
}

TEST_F(ObjectPanels, PlanClickShowsTheToolbarAndCloseFormpopHidesThePanel)
{
    ShowPlan();
    movie->Raise("PartsMessage", "objname=开口1");
    EXPECT_TRUE(Tools().isVisible());
    EXPECT_EQ(Tools().SelectionText, "objname=开口1&nodetype=4");
    EXPECT_EQ(Text(Pop().LabelCaption), "开口1");
    movie->Raise("PartsMessage", "objname=PNG图块3&PartsName=推拉门&PSTypeName=推拉门");
    EXPECT_EQ(Text(Pop().LabelCaption), "推拉门");

    form->ShowObjectPanel("nodetype=0");
    movie->Raise("CloseFormpop");
    EXPECT_FALSE(Pop().isVisible());
}

TEST_F(ObjectPanels, ToolbarOfAWallIn3dAndEscapeBackToTheMovie)
{
    Show3d();
    Tools().SelectionText = "nodetype=3&ObjName=墙1&NodeID=77";
    Tools().show();
    EXPECT_EQ(Tools().width(), 189);
    EXPECT_TRUE(Tools().Button(ToolButton::Puzhuan)->isVisibleTo(&Tools()));
    EXPECT_EQ(Tools().Button(ToolButton::Model)->toolTip(), "放置饰品");
    EXPECT_EQ(Tools().MaterialCategory, "18");

    // "详情" in 3D fills the panel with the selection.
    Tools().ButtonClick(ToolButton::Info);
    EXPECT_FALSE(Tools().isVisible());
    EXPECT_TRUE(Pop().isVisible());
    EXPECT_EQ(Pop().ObjectText, "nodetype=3&ObjName=墙1&NodeID=77");

    ShowPlan();
    Tools().SelectionText = "nodetype=0&objname=桌1";
    Tools().show();
    QTest::keyClick(&Tools(), Qt::Key_Escape);
    EXPECT_FALSE(Tools().isVisible());
    EXPECT_EQ(form->focusWidget(), movie->Widget());
}

TEST_F(ObjectPanels, ToolbarShownNearTheScreensEdgeStaysWholeOnTheScreen)
{
    Show3d();
    const QRect area = Tools().screen()->availableGeometry();
    Tools().SelectionText = "nodetype=3&ObjName=墙1&NodeID=77";
    for (const QPoint pointer : {area.bottomRight(), area.topLeft() - QPoint(40, 40)}) {
        Tools().hide();
        Tools().move(pointer);
        Tools().show();
        EXPECT_TRUE(area.contains(Tools().geometry())) << pointer.x() << "," << pointer.y();
    }
}

// The toolbar has the keys while it shows: Delete there must do what its 删除 does, on either page,
// and nothing where 删除 is not offered.
TEST_F(ObjectPanels, DeleteKeyOnTheToolbarIsTheViewsIn3dAndItsDeleteButtonInThePlan)
{
    // In 3D the key is the view's, which asks before it deletes what it has picked (the X11 tests
    // see the question): the toolbar deletes nothing of its own, whatever it shows.
    Show3d();
    for (const char* selection : {"nodetype=3&ObjName=墙1&NodeID=77", "nodetype=0&ObjName=移门&objname=整体衣柜#1&NodeID=12"}) {
        SCOPED_TRACE(selection);
        Tools().SelectionText = selection;
        Tools().show();
        QTest::keyClick(&Tools(), Qt::Key_Delete);
        EXPECT_EQ(Calls().find("MainCommand 4107"), std::string::npos);
        Tools().hide();  // a new selection shows the toolbar anew
    }

    ShowPlan();
    Tools().SelectionText = "nodetype=0&objname=桌1";
    Tools().show();
    const std::size_t from = movie->sets.size();
    QTest::keyClick(&Tools(), Qt::Key_Delete);
    const auto sets = movie->SetsSince(from);
    EXPECT_NE(std::find(sets.begin(), sets.end(), RecordingMovie::Setting{"delete_command", "1"}), sets.end());
    EXPECT_EQ(form->focusWidget(), movie->Widget());
}

TEST_F(ObjectPanels, MaterialLayingStartsTheEditorWithThreeArguments)
{
    Show3d();
    Tools().SelectionText = "nodetype=3";
    Tools().ButtonClick(ToolButton::Puzhuan);
    EXPECT_NE(Calls().find("MainCommand 5117 " + App() + "\\temp\\outerboundary.xml\n"), std::string::npos);
    // The message names the file that is missing.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].starts_with("数据文件没有找到。\n")) << Messages()[0];
    EXPECT_TRUE(Messages()[0].ends_with("outerboundary.xml")) << Messages()[0];

    const auto outline = folder.WriteBytes("\\temp\\outerboundary.xml", "<outline/>");
    const auto arguments = folder.OnDisk("\\arguments.txt");
    const auto editor = folder.WriteBytes("\\paverly", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + arguments.string() + "'\n");
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    CustomerId = "c 1";
    Tools().ButtonClick(ToolButton::Puzhuan);
    for (int waited = 0; waited < 100 && !std::filesystem::exists(arguments); ++waited)
        QTest::qWait(20);
    QTest::qWait(50);
    std::ifstream written(arguments);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(platform::win::HandleOf(form.get())),
                                               outline.string(), "c 1"}));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ObjectPanels, ToolbarCommandsThroughTheDialogsAndTheCatalogue)
{
    Show3d();
    Tools().SelectionText = "nodetype=16&NodeID=5";
    ui.AnswerModal([](QDialog& dialog) {
        auto& sections = static_cast<TFormZsline&>(dialog);
        sections.SectionFile = "C:\\s\\a.xml";
        sections.EditEdgeWidth->setText("80");
        sections.EditEdgeHeight->setText("40");
        return platform::ui::ModalResult::Ok;
    });
    Tools().ButtonClick(ToolButton::Scale);
    EXPECT_EQ(form->FormZsline->SectionFolder, App() + "\\sects\\wdframe");
    EXPECT_NE(Calls().find("MainCommand 5219 NodeID=5&SectWidth=80&SectHeight=40&SectFile=C:\\s\\a.xml\n"),
              std::string::npos);

    // Without the online catalogue the bundled library answers; a folder without it says which
    // list is missing and nothing is applied. A node type of no material category goes to the
    // library's own dialog.
    Tools().SelectionText = "nodetype=3";
    Tools().ButtonClick(ToolButton::Mat);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].ends_with("partsbasem.txt")) << Messages()[0];
    Tools().SelectionText = "nodetype=0";
    Tools().ButtonClick(ToolButton::Mat);
    EXPECT_NE(Calls().find("MainCommand 5129 \n"), std::string::npos);
    EXPECT_EQ(Calls().find("MainCommand 5125 "), std::string::npos);

    // In the plan a picked floor material becomes the object's bitmap.
    ShowPlan();
    form->Config.ProductHost = "shop.test";
    std::vector<std::string> pages;
    form->Services.ChooseProduct = [&pages](const std::string& url) -> std::optional<std::string> {
        pages.push_back(url);
        return "PartsID=9&PartsNumber=F9&PartsSpecs=800*400&UrlPath=http://x/f9.jpg";
    };
    form->Services.StartHttpDownload = [](const std::string&, const std::string& path, DownloadKind) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        return picture.save(QString::fromStdString(path), "JPEG");
    };
    CustomerId = "c1";
    Tools().SelectionText = "nodetype=1&objname=地面1";
    const std::size_t from = movie->sets.size();
    Tools().ButtonClick(ToolButton::Mat);
    EXPECT_EQ(pages.front(), "http://shop.test/newpartsbase/partsbasem.html?typeid=地面材料&customerId=c1");
    EXPECT_EQ(movie->SetsSince(from).back(),
              (RecordingMovie::Setting{"bitmapobj_command",
                                       "target=地面1&width=800&length=400&bitmap=" + App() + "\\webbase\\F9.jpg"
                                       "&info=PartsID=9,PartsNumber=F9,PartsSpecs=800*400,UrlPath=http://x/f9.jpg"}));
}

TEST_F(ObjectPanels, LibraryEventsReachTheToolbarTheReportAndTheMaterialPanel)
{
    Show3d();
    // A selection: the toolbar at the cursor with the selection, the panel's caption and points.
    QCursor::setPos(QPoint(300, 200));
    const std::string selection = "nodetype=3&ObjName=墙2&NodeID=9";
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, selection, true);
    form->Send3dCommand(4000, "");
    EXPECT_TRUE(Tools().isVisible());
    EXPECT_EQ(Tools().SelectionText, selection);
    EXPECT_EQ(Tools().pos(), QCursor::pos() + QPoint(16, 24)) << "beside the pointer, not under it";
    EXPECT_EQ(Text(Pop().LabelCaption), "墙2");
    EXPECT_EQ(Pop().PointerPoint, QCursor::pos());

    // The library's product count becomes the report.
    folder.WriteGbkText("\\report\\index.htm", "$Info$\n");
    std::vector<std::string> opened;
    form->OpenDocument = [&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000,
                                         "command=PartsCount&gminfo=PartsID=5$PartsNumber=A,PartsID=6&gmsl=2,3");
    form->Send3dCommand(4000, "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(platform::fs::ReadFile(opened.front()), "{5|2},{6|3}\r\n");

    // Several materials open the panel modally; one goes to the catalogue (off here) at once.
    std::vector<std::string> listed;
    ui.AnswerModal([&listed](QDialog& dialog) {
        for (const std::string& record : static_cast<TFormMat&>(dialog).Records)
            listed.push_back(record);
        return platform::ui::ModalResult::Cancel;
    });
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, "command=SendMatData&MatdataList=matname=a$width=1!matname=b");
    form->Send3dCommand(4000, "");
    EXPECT_EQ(listed, (std::vector<std::string>{"matname=a&width=1", "matname=b"}));
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, "command=SendMatData&MatdataList=matname=a");
    form->Send3dCommand(4000, "");
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // A click into the view stops the view motion and hides the panel.
    form->ShowObjectPanel(selection);
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, "command=ViewClick");
    form->Send3dCommand(4000, "");
    EXPECT_FALSE(Pop().isVisible());
}

TEST_F(ObjectPanels, TheToolbarGoesWithThe3dPickAndTheCabinetItemsAskTheLibrarysPick)
{
    Show3d();
    const std::string cabinet = "nodetype=18&ObjName=整体衣柜&ClassName=ComposeGroup&NodeID=31&width=1800";
    const auto picked = [this, &cabinet] {
        tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, cabinet, true);
        form->Send3dCommand(4000, "");
        ASSERT_TRUE(Tools().isVisible());
    };
    // The library's empty selection (the piece deleted, a click beside every piece): nothing is
    // picked, and the toolbar and the details that stood for the pick go.
    ASSERT_NO_FATAL_FAILURE(picked());
    form->ShowObjectPanel(cabinet);
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, "", true);
    form->Send3dCommand(4000, "");
    EXPECT_FALSE(Tools().isVisible());
    EXPECT_EQ(Tools().SelectionText, "");
    EXPECT_FALSE(Pop().isVisible());

    // The toolbar still names the cabinet, the library no longer holds it (no report of its
    // group): the parameters and the sizes say what they need, and the toolbar goes.
    const auto item = [this](const char* name) {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    for (const char* name : {"NCabinetParams", "NCabinetSize"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(picked());
        ui.ClearRecords();
        item(name);
        EXPECT_EQ(Messages(), std::vector<std::string>{"请先选择柜体。"});
        EXPECT_FALSE(Tools().isVisible());
        EXPECT_EQ(Tools().SelectionText, "");
    }
    // It holds it: the panel shows its report.
    ASSERT_NO_FATAL_FAILURE(picked());
    ui.ClearRecords();
    tests::support::FakeQuva3dQueueEvent(folder.Path(), protocol::CommandReportGroup,
                                         "command=RefGroup&NodeID=31&Params=W,宽度,1800,,,&GroupData=GoodsType=柜体");
    item("NCabinetParams");
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(form->FormCabinetParams, nullptr);
    EXPECT_TRUE(form->FormCabinetParams->isVisible());
    EXPECT_EQ(form->FormCabinetParams->GridParams->rowCount(), 1);
}

TEST_F(ObjectPanels, ToolbarButtonsOfTheReportAndTheRender)
{
    Show3d();
    form->SButtonReport->click();
    EXPECT_NE(Calls().find("MainCommand 5037 \n"), std::string::npos);
    ui.AnswerModal([](QDialog& dialog) {
        static_cast<TFormRender&>(dialog).BitBtn1Click();
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    EXPECT_NE(Calls().find("MainCommand 4215 SoftShadow=0&RenderAll=0&Radiosity=1&Gamma=1.0&InterColor=3&Bleed=0.7"
                           "&Count=32&Error=1.8&Near=5&RadioData=1&options=+W640 +H480 +A0.1 +FS +O'" +
                           App() + "/render/images/render.bmp'\n"),
              std::string::npos);
}

}  // namespace
}  // namespace designer::test
