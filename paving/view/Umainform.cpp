// The main window's layout, menus, canvas set-up and the canvas's view of it (the list, the
// picture control, the focus and the pop-up menus).
#include "paving/view/Umainform.h"

#include "paving/model/TMyCanvas.h"
#include "paving/tools/TManagerWD.h"
#include "paving/tools/ToolSet.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Ubackproperty.h"
#include "paving/view/Upropertyform.h"
#include "paving/view/Unewscene.h"
#include "paving/view/Utextform.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/PopupMenu.h"

#include "protocol/Units.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace paving {

using protocol::PixelsToMm;

namespace {

// The surface's map could not be laid; the user lays the surface on the plain background.
constexpr char MapRefusedMessage[] = "表面贴图文件无法作为图片使用（缺失、过大或不是图片），已改用纯色背景。";

// One row per shape button. A row's position is the button's number in the loop of
// CreateRightPanel, in ShapeIcon and in ShapeButtonPressed, so the rows cannot be reordered alone.
struct ShapeButtonInfo {
    const char* name;
    const char* hint;
    const char* typeName;
};

// The rows must follow the cases of ShapeIcon: row 2 is the rectangular ring and case 2 draws it.
// A row added here also needs the loop count in CreateRightPanel raised.
constexpr ShapeButtonInfo ShapeButtonInfos[] = {
    {"btnregion", "矩形", "region"},
    {"btncircleregion", "圆形", "circleregion"},
    {"btnrectringregion", "矩形环", "rectringregion"},
    {"btncircleringregion", "圆形环", "circleringregion"},
    {"btndiamondregion", "菱形", "diamondregion"},
    {"btnplineregion", "多边形", "plineregion"},
};

// The glyph of a shape button, drawn rather than shipped as a picture.
QIcon ShapeIcon(int index)
{
    QPixmap pixmap(24, 24);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 1.5));
    painter.setBrush(QColor(150, 180, 210));
    switch (index) {
    case 0:
        painter.drawRect(QRectF(3, 5, 18, 14));
        break;
    case 1:
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        break;
    case 2:
        painter.drawRect(QRectF(3, 5, 18, 14));
        // The hole of a ring is a second shape painted white over the first, so it is not
        // transparent.
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(8, 9, 8, 6));
        break;
    case 3:
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(8, 8, 8, 8));
        break;
    case 4:
        painter.drawPolygon(QPolygonF({{12, 2}, {22, 12}, {12, 22}, {2, 12}}));
        break;
    default:
        painter.drawPolygon(QPolygonF({{3, 18}, {7, 4}, {17, 3}, {21, 14}, {12, 21}}));
        break;
    }
    return QIcon(pixmap);
}

}  // namespace

// Builds the window in an order its parts depend on: the right panel before the menus, because the
// list's pop-up menu is attached to objslist, and both before the canvas, which reads the size
// boxes and drives the clip menu item. Callbacks that use the canvas before it exists are harmless
// only because no user input arrives during construction.
TMainForm::TMainForm(const std::vector<std::string>& arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("材料铺贴设计"));
    resize(844, 706);

    auto* outer = new QFrame;
    outer->setFrameShape(QFrame::Panel);
    outer->setFrameShadow(QFrame::Sunken);
    outer->setLineWidth(1);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(1, 1, 1, 1);
    outerLayout->setSpacing(0);
    Panel3 = new DrawingPanel(outer);
    // A child of Panel3 without a layout, so its position stays whatever SetViewRect gives it.
    Image1 = new PictureControl(Panel3);
    outerLayout->addWidget(Panel3, 1);
    auto* statusbar = new QStatusBar(outer);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    statusbar->setSizeGripEnabled(false);
    // Caption and width of the status panels, in the order the rest of the window addresses them:
    // 2 and 3 are the scene's size, 4 the hint. The loop runs over statusPanels, which must not be
    // longer than this table.
    const std::pair<const char*, int> panels[] = {{"X:", 75}, {"Y:", 75}, {"宽度：", 100}, {"高度：", 100}, {"提示", 100}};
    for (std::size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new QLabel(QString::fromUtf8(panels[i].first));
        statusPanels[i]->setMinimumWidth(panels[i].second);
        if (i + 1 < statusPanels.size())
            statusPanels[i]->setMaximumWidth(panels[i].second);
        // The last panel holds the tools' hints, which need the rest of the bar.
        statusbar->addWidget(statusPanels[i], i + 1 < statusPanels.size() ? 0 : 1);
    }
    outerLayout->addWidget(statusbar);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(4);
    splitter->addWidget(outer);
    splitter->addWidget(CreateRightPanel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // The left part gets what remains of the window's 844 pixels after the fixed right panel and
    // the handle, 647.
    splitter->setSizes({844 - 193 - 4, 193});
    setCentralWidget(splitter);
    CreateMenus();

    Image1->OnMouseDown = [this](QMouseEvent& event) {
        Image1MouseDown(event.button(), event.buttons(), event.position().toPoint());
    };
    Image1->OnMouseMove = [this](QMouseEvent& event) {
        Image1MouseMove(event.buttons(), event.modifiers(), event.position().toPoint());
    };
    Image1->OnMouseUp = [this](QMouseEvent& event) { Image1MouseUp(event.button(), event.position().toPoint()); };
    Image1->OnMaterialDragOver = [this](QPoint point) { MaterialDragOver(point); };
    Image1->OnMaterialDrop = [this](QPoint point) { MaterialDrop(point); };
    Panel3->OnMouseDown = [this](QMouseEvent& event) { Panel3MouseDown(event); };
    // The list only reports the two rows; the canvas makes the swap and the picture is then drawn
    // again.
    objslist->OnSwap = [this](int target, int dragged) {
        canvas->SwapObjects(target, dragged);
        canvas->Render();
    };
    QObject::connect(objslist, &QListWidget::itemClicked, this, [this] { objslistClick(); });

    // Checking a radio button from code emits no clicked signal, so the canvas, not yet made here,
    // is not touched.
    radiobtnpingpu->setChecked(true);
    ReadCommandLine(arguments);
    CreateCanvasAndTools();
    // Connected only now because the handler uses the canvas; a resize before this point finds the
    // callback empty and is skipped.
    Panel3->OnResize = [this] { canvas->FitToWindow(); };
    // Installed on the application, so this window sees the events of all its widgets before they
    // do.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    // Removed before the members are destroyed, so that no event reaches the filter while the
    // canvas is being torn down.
    qApp->removeEventFilter(this);
}

// Needs objslist, so CreateRightPanel must have run. The handlers capture this and use the canvas
// when they are triggered, not now.
void TMainForm::CreateMenus()
{
    // Items whose commands come with the design file and the scene settings are shown disabled
    // until then.
    const auto item = [](QMenu* menu, const char* name, const char* caption, bool enabled) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        // The object name is separate from the caption, so an action can be found by name whatever
        // its visible text is.
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
    N3 = item(file, "N3", "新建", true);
    N6 = item(file, "N6", "打开", true);
    NSaveFile = item(file, "NSaveFile", "保存", true);
    NSavePic = item(file, "NSavePic", "保存图片", true);
    file->addSeparator();
    QAction* exit = item(file, "N5", "退出", true);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("设置"));
    N10 = item(settings, "N10", "画布设置", true);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑"));
    N12 = item(edit, "N12", "阵列", true);
    N13 = item(edit, "N13", "删除", true);
    QMenu* view = menuBar()->addMenu(QStringLiteral("视图"));
    N15 = item(view, "N15", "全景视图", true);
    N16 = item(view, "N16", "实际大小", true);
    NMenuClip = item(view, "NMenuClip", "场景裁剪", false);
    NMenuClip->setCheckable(true);
    menuBar()->addMenu(QStringLiteral("帮助"));

    connect(N3, &QAction::triggered, this, [this] { N3Click(); });
    connect(N10, &QAction::triggered, this, [this] { N10Click(); });
    connect(N6, &QAction::triggered, this, [this] { N6Click(); });
    connect(NSaveFile, &QAction::triggered, this, [this] { NSaveFileClick(); });
    connect(NSavePic, &QAction::triggered, this, [this] { NSavePicClick(); });
    // Uses toggled, not triggered, so that a setChecked from code also switches the clipping; the
    // canvas must exist by the time that happens.
    connect(NMenuClip, &QAction::toggled, this, [this](bool on) {
        canvas->ClipEnabled = on;
        canvas->Render();
    });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(N12, &QAction::triggered, this, [this] { N12Click(); });
    connect(N13, &QAction::triggered, this, [this] { N13Click(); });
    connect(N15, &QAction::triggered, this, [this] { N15Click(); });
    connect(N16, &QAction::triggered, this, [this] { N16Click(); });

    // Owned by the window and kept for its whole life, which lets the lambda below hold the plain
    // pointer.
    auto* listMenu = new QMenu(this);
    listMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* remove = listMenu->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("N7"));
    connect(remove, &QAction::triggered, this, [this] { N13Click(); });
    // With this policy Qt emits customContextMenuRequested instead of handling the right click
    // itself.
    objslist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(objslist, &QWidget::customContextMenuRequested, this, [listMenu] { platform::ui::PopupMenu(*listMenu); });
}

// Returns a widget without a parent; the splitter adopts it. Apart from the panel itself, the
// members set here are used by the later steps of the constructor, so this has to come before
// them.
QWidget* TMainForm::CreateRightPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedWidth(193);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* all = new QGroupBox(QStringLiteral("所有区域"));
    auto* allLayout = new QVBoxLayout(all);
    objslist = new ObjectListBox(all);
    allLayout->addWidget(objslist);
    layout->addWidget(all, 1);

    auto* shapes = new QGroupBox(QStringLiteral("区域绘制"));
    auto* shapeLayout = new QHBoxLayout(shapes);
    shapeLayout->setSpacing(1);
    // The count equals the rows of ShapeButtonInfos, and ShapeButtons must have room for as many.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(shapes);
        button->setObjectName(QString::fromLatin1(ShapeButtonInfos[i].name));
        button->setToolTip(QString::fromUtf8(ShapeButtonInfos[i].hint));
        button->setCheckable(true);
        button->setFixedSize(33, 33);
        button->setIcon(ShapeIcon(i));
        button->setIconSize(QSize(24, 24));
        // Reacts when the mouse goes down; a checkable button changes its own checked state only
        // on the release that follows.
        connect(button, &QToolButton::pressed, this, [this, i] { ShapeButtonPressed(i); });
        ShapeButtons[std::size_t(i)] = button;
        shapeLayout->addWidget(button);
    }
    layout->addWidget(shapes);

    auto* material = new QGroupBox(QStringLiteral("贴图信息"));
    auto* materialLayout = new QVBoxLayout(material);
    Btnselectimg = new QPushButton(QStringLiteral("材料产品"));
    Btnselectimg->setObjectName(QStringLiteral("Btnselectimg"));
    Btnselectimg->setCursor(Qt::PointingHandCursor);
    connect(Btnselectimg, &QPushButton::clicked, this, [this] { BtnselectimgClick(); });
    btnproduct = new QPushButton(QStringLiteral("产品库"));
    btnproduct->setObjectName(QStringLiteral("btnproduct"));
    connect(btnproduct, &QPushButton::clicked, this, [this] { btnproductClick(); });
    auto* choosers = new QHBoxLayout;
    choosers->addWidget(Btnselectimg);
    choosers->addWidget(btnproduct);
    materialLayout->addLayout(choosers);
    Image2 = new MaterialThumbnail;
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(QStringLiteral("单击选择材料，拖到区域上铺贴"));
    // The three callbacks split the thumbnail's input: a press on a picture prepares the drag, a
    // click without a picture opens the chooser, and the end of a drag, dropped or not, clears the
    // canvas's dragging flag so that it cannot stay set after a cancelled drag.
    Image2->OnPress = [this] { Image2MouseDown(); };
    Image2->OnEmptyClick = [this] { BtnselectimgClick(); };
    Image2->OnEndDrag = [this] { canvas->DraggingMaterial = false; };
    materialLayout->addWidget(Image2);
    // Adds one row of label, edit and unit to the material group and returns the edit. It captures
    // the local layout by reference, so it is of use only inside this function.
    const auto edit = [&](const char* name, const char* label, const char* text, const char* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(label)));
        auto* line = new QLineEdit(QString::fromUtf8(text));
        line->setObjectName(QString::fromLatin1(name));
        row->addWidget(line);
        row->addWidget(new QLabel(QString::fromUtf8(unit)));
        materialLayout->addLayout(row);
        return line;
    };
    // These starting texts are also the numbers CreateCanvasAndTools passes to InitScene.
    fillwidth = edit("fillwidth", "宽度", "500", "mm");
    fillheight = edit("fillheight", "高度", "500", "mm");
    fillangle = edit("fillangle", "旋转", "0", "°");
    auto* modes = new QGroupBox(QStringLiteral("铺贴方式"));
    auto* modeLayout = new QGridLayout(modes);
    modeLayout->setContentsMargins(2, 2, 2, 2);
    int column = 0;
    const struct {
        const char* name;
        const char* caption;
        int mode;
    } radios[] = {{"radiobtnpingpu", "平铺", FillTile},
                  {"radiobtnzhengpu", "整铺", FillWhole},
                  {"radiobtngongzi", "工字", FillRunningBond},
                  {"radiobuttonyuantu", "原图", FillOriginal}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.caption));
        radio->setObjectName(QString::fromLatin1(r.name));
        // Fills a grid of two columns row by row: 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3 to
        // (1,1).
        modeLayout->addWidget(radio, column / 2, column % 2);
        ++column;
        // Copied so that the lambda holds its own value; the radios table is gone once this
        // function returns.
        const int mode = r.mode;
        connect(radio, &QRadioButton::clicked, this, [this, mode] {
            if (canvas)
                canvas->CurrentFillMode = mode;
        });
        // The member is still null only on the first pass, so it ends up naming the tiling radio;
        // that row has to stay first.
        if (!radiobtnpingpu)
            radiobtnpingpu = radio;
    }
    radiobtnpingpu->setChecked(true);
    materialLayout->addWidget(modes);
    layout->addWidget(material);

    // Adds a full-width button at the bottom of the panel, so the order of the calls below is the
    // order on screen.
    const auto button = [&](const char* name, const char* caption, bool enabled) {
        auto* pushButton = new QPushButton(QString::fromUtf8(caption));
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setEnabled(enabled);
        layout->addWidget(pushButton);
        return pushButton;
    };
    btnpaint = button("btnpaint", "铺贴", true);
    connect(btnpaint, &QPushButton::clicked, this, [this] { btnpaintClick(); });
    btnword = button("btnword", "插入文字", true);
    connect(btnword, &QPushButton::clicked, this, [this] { btnwordClick(); });
    inputbtn = button("inputbtn", "应用到场景", false);
    connect(inputbtn, &QPushButton::clicked, this, [this] { inputbtnClick(); });
    return panel;
}

// The canvas gets this window as its view and the tools before the scene is set up, because
// setting up and rendering may already call back into the list and the picture control.
void TMainForm::CreateCanvasAndTools()
{
    canvas = std::make_unique<TMyCanvas>(*this);
    AddEditTools(*canvas);
    NewScene = new TNewScene(this);
    // A path to a surface selects the other start: the scene is created with 2.0 instead of 1.0 as
    // its last argument, the surface is loaded into it and clipping is on.
    const bool started = !BoundaryXmlPath.empty();
    (void)canvas->InitScene(fillheight->text().toInt(), fillwidth->text().toInt(), 1000, 1000, started ? 2.0f : 1.0f);
    // A surface that cannot be read leaves the default scene, which can still be laid and applied.
    const BoundaryLoad load = started ? canvas->LoadBoundaryXml(BoundaryXmlPath) : BoundaryLoad{};
    // Checked together with started, since a window opened without a surface has an empty load
    // result that is no failure.
    if (started && !load)
        (void)platform::ui::MessageBox("表面轮廓文件无效，已打开默认场景。", "材料铺贴设计", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Warning);
    if (load.mapRefused)
        (void)platform::ui::MessageBox(MapRefusedMessage, "材料铺贴设计", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Warning);
    // Set directly as well as through the menu item: setChecked(false) on an item that is already
    // unchecked emits nothing, so the toggled handler would not run.
    canvas->ClipEnabled = started;
    NMenuClip->setChecked(started);
    // Also needed for the start without a surface, where no toggled handler has rendered the
    // scene.
    canvas->Render();
    MarkSaved();
}

// Qt sends a show event again when the window is hidden and reopened; the shown flag limits the
// first-time steps to the first one, so the user's view is not fitted anew.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown)
        return;
    shown = true;
    // Fitted here and not in the constructor, because the panel gets its real size only when the
    // window is laid out.
    if (!BoundaryXmlPath.empty())
        canvas->FitToWindow();
    ShowSceneSize();
    // A design reopened on the surface goes on with the material laid last, fitted to the
    // thumbnail as it is laid out.
    ShowCurrentMaterial();
}

QString TMainForm::WholeMmText(int canvasPixels) const
{
    // The cast drops the fraction and does not round, so 1999.9 mm is shown as 1999.
    return QString::number(static_cast<int>(PixelsToMm(canvasPixels, canvas->MmPerPixel)));
}

// Panels 2 and 3 are the width and height entries of the constructor's table. The texts are
// computed from the canvas bitmap at the call, so they must be refreshed after a change of scene
// size.
void TMainForm::ShowSceneSize()
{
    statusPanels[2]->setText(QStringLiteral("宽度:") + WholeMmText(canvas->CanvasBitmap.width()) + QStringLiteral("mm"));
    statusPanels[3]->setText(QStringLiteral("高度:") + WholeMmText(canvas->CanvasBitmap.height()) + QStringLiteral("mm"));
}

std::vector<std::string> TMainForm::ListLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < objslist->count(); ++i)
        lines.push_back(objslist->item(i)->text().toStdString());
    return lines;
}

// From here to ShowTextDialog the methods are what the canvas asks of its view. The list has one
// line per object, so the canvas and the list have to be changed in step for a row to mean the
// same object in both.
void TMainForm::AppendListLine(const std::string& text)
{
    objslist->addItem(QString::fromStdString(text));
}

void TMainForm::DeleteListLine(int index)
{
    // takeItem takes the line out of the list and passes its ownership on, so it has to be deleted
    // here. A row out of range gives null, and deleting null does nothing.
    delete objslist->takeItem(index);
}

void TMainForm::SetListLine(int index, const std::string& text)
{
    // item returns null for a row out of range, and the call then has no effect.
    if (QListWidgetItem* line = objslist->item(index))
        line->setText(QString::fromStdString(text));
}

void TMainForm::SelectListLine(int index)
{
    // Selecting from code does not emit itemClicked, so objslistClick is not run and the canvas is
    // not called back. A row of -1 clears the current line.
    objslist->setCurrentRow(index);
}

// In the panel's own coordinates, which start at 0,0. ViewRect and SetViewRect use the same
// system, as the picture control is the panel's direct child.
QRect TMainForm::PanelRect() const
{
    return QRect(QPoint(0, 0), Panel3->size());
}

int TMainForm::PanelBorder() const
{
    // DrawingPanel is a plain widget without a frame, so the whole panel is usable.
    return 0;
}

QRect TMainForm::ViewRect() const
{
    return Image1->geometry();
}

void TMainForm::SetViewRect(const QRect& rect)
{
    Image1->setGeometry(rect);
}

void TMainForm::ShowViewPicture(const QImage& picture)
{
    // The control keeps the address of the picture and paints from it later, so the caller must
    // pass an image that stays alive, not a temporary.
    Image1->SetPicture(picture);
}

void TMainForm::FocusAngleBox()
{
    fillangle->setFocus();
}

// The menu lives on the stack with its action and connection, and ends when the function returns;
// the click has to be delivered before then.
void TMainForm::PopupBackgroundMenu(QPoint /*view*/)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("BackgroundMenu"));
    QAction* properties = menu.addAction(QStringLiteral("属性"));
    properties->setObjectName(properties->text());
    connect(properties, &QAction::triggered, this, [this] {
        // Built anew for each choice, so nothing of an earlier dialog lingers; its edits are
        // already in the canvas when it closes, which is why the result is dropped.
        TBackProperty dialog(*canvas, this);
        (void)platform::ui::ShowModal(dialog);
    });
    platform::ui::PopupMenu(menu);
}

// One action per caption in the tool's own ObjectMenu table. The chosen caption itself is passed
// back to the tool as the command, so the texts there have to agree with what ObjectMenuClick
// compares.
void TMainForm::PopupObjectMenu(TManagerWD& tool, QPoint /*view*/)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ObjectMenu"));
    for (const char* caption : TManagerWD::ObjectMenu) {
        QAction* action = menu.addAction(QString::fromUtf8(caption));
        action->setObjectName(action->text());
        const std::string chosen = caption;
        // Holds the tool by reference, so the tool must live until the menu is done, while the
        // caption is copied into the lambda.
        connect(action, &QAction::triggered, this, [&tool, chosen] { tool.ObjectMenuClick(chosen); });
    }
    platform::ui::PopupMenu(menu);
}

void TMainForm::ShowPropertyDialog(TObjectWD& object)
{
    TPropertyForm form(this);
    // The object and its canvas are handed over before the form is shown.
    form.SetObject(object, *canvas);
    (void)platform::ui::ShowModal(form);
    // Runs however the dialog was closed, since its result is not looked at.
    TakeObjectMaterial(object);
}

void TMainForm::ShowHint(const std::string& text)
{
    // An empty hint brings back the caption the panel was created with, so tools clear their hint
    // by passing an empty text.
    statusPanels[4]->setText(text.empty() ? QStringLiteral("提示") : QString::fromStdString(text));
}

// True only when the dialog was closed with Ok; closing it any other way gives false, and the
// caller decides what becomes of the text.
bool TMainForm::ShowTextDialog(TText& text)
{
    Ttextform form(this);
    form.Setup(text, *canvas);
    return platform::ui::ShowModal(form) == platform::ui::ModalResult::Ok;
}

}  // namespace paving
