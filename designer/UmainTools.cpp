// The building palette's drawing tools, the zoom buttons and check boxes under the plan, the
// palettes filled from the library folders, the palette switches and the status hint.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Uroom.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/ModalForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace designer {

namespace {

using ToolVariables = std::vector<std::pair<std::string_view, std::string>>;

// The enumerator's value is the position in ToolButtonList and ToolHighlightImages, and
// ConnectTools casts the other way. The order of DrawTool and of both lists must therefore change
// together.
std::size_t IndexOf(DrawTool tool)
{
    return static_cast<std::size_t>(tool);
}

// The outline tools differ in kind and size only.
ToolVariables OutlineTool(const char* thick, const char* colour, const char* zpos, const char* height,
                      const char* splineType, const char* kind)
{
    // The list is sent in this order, with DrawLine last so that the sizes and colour are in place
    // before the command that names the shape.
    return {{protocol::movie::NullZoom, "1"}, {protocol::movie::ThickValue, thick},        {protocol::movie::LineType, "L"},
            {protocol::movie::ColourNow, colour}, {protocol::movie::ZposValueDrawing, zpos},         {protocol::movie::HeightValueDrawing, height},
            {protocol::movie::SplineType, splineType}, {protocol::movie::DrawLine, kind}};
}

// What pressing a tool sends to the movie, in sending order, and the help shown with it. A
// value-initialised one has no variables and a null help pointer.
struct ToolSettings {
    ToolVariables variables;
    const char* help;
};

// Turns a tool into its movie variables. The outlines use fixed sizes; wall and arc take the
// current thickness, and the wall the height too: 2800 and 240 give ThickValue "240" and FreeWall
// "2800". As in OutlineTool, the variable that starts the tool stands last.
ToolSettings SettingsOf(DrawTool tool, int wallHeight, int wallThick)
{
    const std::string thick = platform::text::FormatInt(wallThick);
    switch (tool) {
    case DrawTool::Wall:
        return {{{protocol::movie::ColourNow, "0"}, {protocol::movie::ThickValue, thick}, {protocol::movie::FreeWall, platform::text::FormatInt(wallHeight)}},
                "依次点取墙的起始点和终点,按esc键结束,按c自动闭合"};
    case DrawTool::Arc:
        return {{{protocol::movie::ColourNow, "0"}, {protocol::movie::ThickValue, thick}, {protocol::movie::ArcWall, "1"}},
                "在绘图区依次点取弧墙的起点、中间点和末点,按esc键结束,按c自动闭合"};
    case DrawTool::Floor:
        return {{{protocol::movie::ColourNow, "0xcccccc"}, {protocol::movie::Floor, "1"}},
                "在绘图区依次点取控制点绘制地面区域,按esc键结束"};
    case DrawTool::Ceil:
        return {OutlineTool("2", "0xffffff", "2600", "200", "1", "name=实多义线"),
                "依次点取控制点或输入宽度、角度绘制吊顶区域,按esc键结束"};
    case DrawTool::Circle:
        return {OutlineTool("2", "0xffffff", "2600", "200", "1", "name=圆形吊顶"), "在绘图区依次点取圆心和半径,按esc键取消"};
    case DrawTool::Ditai:
        // The one outline here placed at height 0; the ceiling and hole outlines are placed at
        // 2600.
        return {OutlineTool("2", "0xcccccc", "0", "100", "2", "name=实多义线"),
                "在绘图区依次点取控制点绘制地台区域,按esc键结束"};
    case DrawTool::HoleC:
        return {OutlineTool("2", "0xdddddd", "2600", "200", "3", "name=圆形吊顶"), "在绘图区依次点取圆心和半径,按esc键取消"};
    case DrawTool::HoleR:
        return {OutlineTool("20", "0xdddddd", "2600", "200", "3", "name=实多义线洞口"),
                "在绘图区依次点取控制点绘制洞口线,按esc键结束"};
    // The room tool has no settings here, because its click goes to SButtonRoomClick. Without a
    // default branch, a compiler can warn when a new tool is not handled.
    case DrawTool::Room: break;
    }
    return {};
}

// The tools for which DrawToolClick sends HideModules "0" and clears the NHideTop tick, so that
// ceiling parts are in view while they are drawn.
bool HidesCeilingModules(DrawTool tool)
{
    return tool == DrawTool::Ceil || tool == DrawTool::Circle || tool == DrawTool::HoleC || tool == DrawTool::HoleR;
}

// Changes the letters A to Z and no other byte. In UTF-8 the bytes of Chinese characters lie above
// that range, so folder names in Chinese come through unchanged, whatever the locale.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Restores the room tool's resting state however its click ends.
class RoomToolEnd {
public:
    // Holds the two widgets without owning them; they must outlive the click.
    RoomToolEnd(QToolButton* button, QLabel* image) : button(button), image(image) {}
    ~RoomToolEnd()
    {
        // Unchecking from code does not emit clicked, so the tool's handler is not entered again.
        button->setChecked(false);
        image->hide();
    }
    RoomToolEnd(const RoomToolEnd&) = delete;
    RoomToolEnd& operator=(const RoomToolEnd&) = delete;

private:
    QToolButton* button;
    QLabel* image;
};

}  // namespace

// Scales the picture to the full width w, keeps its proportions and centres it vertically. In a 64
// by 64 cell a 200 by 100 picture gets height 32 and top 16; a 100 by 200 one gets height 128 and
// top -32, so its upper and lower parts are cut off.
QRect PalettePicturePlace(int pictureWidth, int pictureHeight, int w, int h)
{
    // A picture without width would divide by zero below; it gets an empty rectangle instead.
    if (pictureWidth <= 0)
        return {};
    // Multiplied before dividing, because integer division would lose the ratio: 100 * 64 / 200 is
    // 32, while 100 / 200 is already 0.
    const int scaledHeight = pictureHeight * w / pictureWidth;
    return {0, (h - scaledHeight) / 2, w, scaledHeight};
}

void TFormMain::ConnectTools()
{
    for (std::size_t i = 0; i < DrawToolCount; ++i) {
        QToolButton* button = ToolButtonList[i];
        const auto tool = static_cast<DrawTool>(i);
        connect(button, &QToolButton::clicked, this, [this, button, tool](bool checked) {
            // One group: a button pressed raises the others without running their handlers.
            if (checked) {
                for (QToolButton* other : ToolButtonList) {
                    if (other != button)
                        other->setChecked(false);
                }
            }
            // A second press on the same button arrives here too, with the button unchecked; the
            // handlers read that state and cancel the tool.
            Guarded([this, tool] {
                if (tool == DrawTool::Room)
                    SButtonRoomClick();
                else
                    DrawToolClick(tool);
            });
        });
    }
    for (QToolButton* zoom : {SpeedButtonView1, SpeedButtonZoomIn, SpeedButtonZoomWin, SpeedButtonZoomAll,
                              SpeedButtonZoomPan})
        connect(zoom, &QToolButton::clicked, this, [this, zoom] { Guarded([this, zoom] { SpeedButtonView1Click(zoom); }); });
    // Connected to toggled, so a change made from code is sent to the movie as well as one made by
    // the user.
    connect(CheckBoxSnap, &QCheckBox::toggled, this, [this] { Guarded([this] { CheckBoxSnapClick(); }); });
    connect(CheckBoxOrth, &QCheckBox::toggled, this, [this] { Guarded([this] { CheckBoxOrthClick(); }); });
    for (QToolButton* palette : {SButtonBuilding, SButtonProduct, SButtonObject, SButtonCabinet}) {
        // A press comes before its click, so the old palette is hidden first and
        // SButtonBuildingClick then shows the new one.
        connect(palette, &QToolButton::pressed, PanelTab, &QWidget::hide);
        if (palette != SButtonProduct)
            connect(palette, &QToolButton::clicked, this,
                    [this, palette] { Guarded([this, palette] { SButtonBuildingClick(palette); }); });
    }
    for (QToolButton* collapse : {ToolButton1, ToolButton2, ToolButton3})
        connect(collapse, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    // Without a product site the catalogue is the bundled one behind the object palette.
    connect(SButtonProduct, &QToolButton::clicked, this, [this] {
        if (Config.ProductHost.empty())
            Guarded([this] { SButtonBuildingClick(SButtonObject); });
    });
    connect(ComboBoxObjType, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ComboBoxObjTypeChange(); }); });
    connect(ComboBoxCabinetType, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { ComboBoxCabinetTypeChange(); }); });
}

// Puts all drawing tools at rest: buttons up, highlights hidden, and the movie told through
// Cancel1. Undo and the wall settings dialog both use it. The handlers do not run, as setChecked
// does not emit clicked.
void TFormMain::ResetDrawTools()
{
    for (QToolButton* button : ToolButtonList)
        button->setChecked(false);
    for (QLabel* image : ToolHighlightImages)
        image->hide();
    SetMovieVariable(protocol::movie::Cancel1, "1");
}

void TFormMain::DrawToolClick(DrawTool tool)
{
    QToolButton* button = ToolButtonList[IndexOf(tool)];
    QLabel* image = ToolHighlightImages[IndexOf(tool)];
    // Sent on pressing and on raising alike, so what was under way ends before new settings
    // arrive.
    SetMovieVariable(protocol::movie::Cancel, "1");
    if (HidesCeilingModules(tool)) {
        SetMovieVariable(protocol::movie::HideModules, "0");
        NHideTop->setChecked(false);
    }
    // The click has already changed the button, so unchecked here means the user raised it: the
    // tool is cancelled and no settings are sent.
    if (!button->isChecked()) {
        SetMovieVariable(protocol::movie::Cancel1, "1");
        if (tool != DrawTool::Floor)
            image->hide();
        return;
    }
    image->show();
    // Puts the pointer in the middle of the plan, where drawing begins, instead of leaving it on
    // the palette.
    QCursor::setPos(Panel2D->mapToGlobal(Panel2D->rect().center()));
    if (tool == DrawTool::Arc) {
        CheckBoxOrth->setChecked(false);
        // Unchecking the box sends this through its toggled handler when it was checked. Sent here
        // as well, it also holds when the box was already clear and no signal came.
        SetMovieVariable(protocol::movie::SetOrth, "0");
    }
    const ToolSettings settings = SettingsOf(tool, PlanSide.DefaultWallHeight, PlanSide.DefaultWallThick);
    for (const auto& [name, value] : settings.variables)
        SetMovieVariable(name, value);
    SetMovieVariable(protocol::movie::ShowHelp, settings.help);
}

// The room tool asks for its sizes in a dialog and sends one finished command, instead of leaving
// the user to draw. Raising the button returns the movie to selecting.
void TFormMain::SButtonRoomClick()
{
    QToolButton* button = ToolButtonList[IndexOf(DrawTool::Room)];
    QLabel* image = ToolHighlightImages[IndexOf(DrawTool::Room)];
    SetMovieVariable(protocol::movie::Cancel, "1");
    if (!button->isChecked()) {
        SetMovieVariable(protocol::movie::OptionNow, "选择物体");
        image->hide();
        return;
    }
    // Made after the early return above. From here on, cancelling, an input without a command, a
    // normal end and an exception all raise the button and hide the highlight.
    const RoomToolEnd end(button, image);
    image->show();
    SetMovieVariable(protocol::movie::ColourNow, "0");
    if (platform::ui::ShowModal(*FormRoom) != platform::ui::ModalResult::Ok)
        return;
    FocusMovie();
    // Paints at once, so the area the dialog covered is redrawn before the room is built.
    repaint();
    const RoomWizardInput input = FormRoom->Input();
    SetMovieVariable(protocol::movie::ThickValue, input.thick);
    SetMovieVariable(protocol::movie::ZposValueDrawing, "0");
    // The dialog accepts only sizes that make a command.
    const auto command = RoomWizardCommand(input);
    if (!command)
        return;
    FocusMovie();
    // RoomWizardCommand chooses both the variable and its value. They follow the thickness and
    // base height, which are set above so that they are in place by then.
    SetMovieVariable(command->first, command->second);
    SetMovieVariable(protocol::movie::ShowHelp, "拖拽左侧建筑结构图标在墙体上开门窗、开口");
    if (!Timer2->isActive())
        Timer2->start();
}

void TFormMain::SpeedButtonView1Click(QObject* sender)
{
    if (sender == SpeedButtonView1) {
        SetMovieVariable(protocol::movie::ZoomOut, "1");
    } else if (sender == SpeedButtonZoomIn) {
        SetMovieVariable(protocol::movie::ZoomIn, "1");
    } else if (sender == SpeedButtonZoomWin) {
        SetHelpText("用左键框选缩放窗口区域，按esc键退出");
        SetMovieVariable(protocol::movie::ZoomWin, "1");
    } else if (sender == SpeedButtonZoomAll) {
        SetMovieVariable(protocol::movie::ZoomAll, "1");
    } else if (sender == SpeedButtonZoomPan) {
        SetHelpText("按住左键框选目标物体");
        SetMovieVariable(protocol::movie::OptionNow, "窗选物体");
    }
}

void TFormMain::CheckBoxSnapClick()
{
    SetMovieVariable(protocol::movie::SetSnap, CheckBoxSnap->isChecked() ? "1" : "0");
}

void TFormMain::CheckBoxOrthClick()
{
    SetMovieVariable(protocol::movie::SetOrth, CheckBoxOrth->isChecked() ? "1" : "0");
}

// Opens the palette that belongs to the button. It is also called from code: at start with
// SButtonBuilding, and with SButtonObject for the product button when no product host is
// configured.
void TFormMain::SButtonBuildingClick(QObject* sender)
{
    const bool objects = sender == SButtonObject || sender == SButtonCabinet;
    PanelFunc->hide();
    // The cabinet page is found by its widget, the others by position: 2 for objects and 0 for the
    // rest.
    if (sender == SButtonCabinet)
        NotebookFunc->setCurrentWidget(PageCabinet);
    else
        NotebookFunc->setCurrentIndex(objects ? 2 : 0);
    PanelTab->show();
    ToolButton1->setVisible(!objects);
    ToolButton2->setVisible(false);
    ToolButton3->setVisible(objects);
    PanelPage->show();
}

// Undoes SButtonBuildingClick: the open palette is hidden and the row of palette buttons comes
// back.
void TFormMain::ToolButton1Click()
{
    PanelPage->hide();
    PanelTab->hide();
    PanelFunc->show();
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // Escape closes an open palette and is used up by that. With none open, the key goes on to the
    // base class like other keys.
    if (event->key() == Qt::Key_Escape && PanelTab->isVisible()) {
        ToolButton1Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Fills a list with one item for each usable JPEG in the folder. Files that cannot be read or
// decoded are skipped, so one bad picture does not stop the rest.
void TFormMain::FillElementList(QListWidget* view, std::string_view folder, int kind)
{
    const QSize imageSize = view->iconSize();
    // Without a valid icon size there is nothing to draw into, and the list keeps its present
    // items because this comes before the clearing.
    if (!imageSize.isValid())
        return;
    view->clear();
    const int w = imageSize.width();
    const int h = imageSize.height();
    for (const std::string& path : ListFilesByMask(folder, "*.jpg")) {
        // Kind 4 shows a picture when its model lies beside it: for Chair.JPG the file chair.c3d
        // must exist. Lowering the path first lets the extension match in either case.
        if (kind == 4) {
            std::string model = Lower(path);
            model = platform::text::ReplaceAll(std::move(model), ".jpg", ".c3d");
            if (!platform::fs::Exists(model))
                continue;
        }
        const auto bytes = platform::fs::ReadFile(path);
        QImage picture;
        if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                            static_cast<int>(bytes->size()), "JPG"))
            continue;
        QImage bitmap(w, h, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. The white also forms the bands above and below a
        // picture that is wider in shape than the cell.
        bitmap.fill(Qt::white);
        {
            // The painter has a block of its own so that it has finished with the bitmap before
            // the bitmap is turned into an icon.
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(PalettePicturePlace(picture.width(), picture.height(), w, h), picture);
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(bitmap)), QString::fromStdString(GetFileTitle(path)));
        // The label shows the title alone, so the full path is kept in the item's data for whoever
        // uses the item later.
        item->setData(Qt::UserRole, QString::fromStdString(path));
        view->addItem(item);
    }
}

void TFormMain::FillObjectCategories()
{
    const std::string objects = AppDir + "\\elements\\objects";
    // Clearing and adding change the current index, and each change would fill the list again.
    // With signals blocked, the one call at the end does it once.
    const QSignalBlocker blocker(ComboBoxObjType);
    ComboBoxObjType->clear();
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(objects))
        if (entry.isFolder)
            ComboBoxObjType->addItem(QString::fromStdString(entry.name));
    // Elements lying in the folder itself stay reachable when it has no categories.
    ComboBoxObjType->setVisible(ComboBoxObjType->count() > 0);
    ComboBoxObjTypeChange();
}

void TFormMain::ComboBoxObjTypeChange()
{
    ObjectFolder = AppDir + "\\elements\\objects";
    // Without categories the objects folder itself is listed; otherwise the chosen category's name
    // is appended to it.
    if (ComboBoxObjType->count() > 0)
        ObjectFolder += "\\" + ComboBoxObjType->currentText().toStdString();
    FillElementList(ListViewObjects, ObjectFolder, 4);
}

void TFormMain::SetHelpText(std::string_view text)
{
    // Colour 0 gives black text.
    SetHelpTextColor(text, 0);
}

// Shows a hint in the given colour, or keeps it stored with the panel hidden while HintVisible is
// off. The text must be UTF-8.
void TFormMain::SetHelpTextColor(std::string_view text, std::uint32_t colour)
{
    // The lowest byte is red, then green, then blue, so 0x0000FF becomes #ff0000.
    const QColor color(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                       static_cast<int>((colour >> 16) & 0xFFu));
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Built before the comparison below, which sets it against the label's own style sheet. That
    // test also asks whether the panel is shown or hidden as HintVisible wants, so a change of
    // that switch alone is still carried out.
    const QString style = QStringLiteral("color: %1;").arg(color.name());
    // A scene's load tells its progress once a record, mostly the percentage shown already: a
    // text that is there is neither styled nor painted again.
    if (HintText->text() == shown && HintText->styleSheet() == style && PanelHelp->isHidden() != HintVisible)
        return;
    HintText->setText(shown);
    HintText->setStyleSheet(style);
    if (HintVisible) {
        PanelHelp->show();
        // Painted at once, because a long load may not return to the event loop soon enough for an
        // ordinary update.
        PanelHelp->repaint();
    } else {
        PanelHelp->hide();
    }
}

}  // namespace designer
