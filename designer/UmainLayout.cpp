// The main window's components: top bar, palette switches and palettes, the plan and 3D pages,
// the hint panel and the menus.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/PaletteDrag.h"
#include "designer/Upasswordnew.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

namespace {

// An empty hint makes the caption double as the tooltip: 建筑 is made without a hint and shows 建筑
// under the mouse, while 定制 passes its own, 定制产品. The parent owns the button; placing it in a
// layout is left to the caller.
QToolButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    return button;
}

QWidget* WhitePanel(QWidget* parent, const char* name)
{
    auto* panel = Named(new QWidget(parent), name);
    // A plain child widget does not paint its own window colour, so without this the white set
    // below would not show. The palette starts as a copy of the panel's own, which keeps the other
    // colour roles as they were.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

// Shared set-up of the three drag lists; the caller keeps the returned pointer, fills the list and
// places it. The list is really a PaletteList handed back as its base class, so a change in how
// dragging works belongs there.
QListWidget* PaletteView(QWidget* parent, const char* name, QSize imageSize, const QString& hint)
{
    auto* view = Named(new PaletteList(parent), name);
    view->setViewMode(QListView::IconMode);
    view->setIconSize(imageSize);
    // Lays the icons out again whenever the list is resized; by default Qt would do it only once.
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    // Has to follow setMovement: Static movement switches dragging off in Qt, so with the two
    // calls swapped nothing could be dragged out of the palette. Together they let an item be
    // dragged out but not moved about inside the list.
    view->setDragEnabled(true);
    view->setToolTip(hint);
    view->setWordWrap(true);
    return view;
}

// One row for each building tool: the object names of its button and of its highlight strip, then
// the UTF-8 caption and tooltip. The pointers refer to string literals, so rows need no copying or
// freeing.
struct ToolCaption {
    const char* button;
    const char* image;
    const char* caption;
    const char* hint;
};

// The building palette's nine tools, in DrawTool order.
constexpr ToolCaption ToolCaptions[DrawToolCount] = {
    {"SButtonRoom", "ImageRoom", "房间", "绘制单个房间"},
    {"SpeedButtonWall", "ImageWall", "直墙", "绘制直线墙体"},
    {"SpeedButtonFloor", "ImageFloor", "地面", "绘制地面区域"},
    {"SpeedButtonCeil", "ImageCeil", "吊顶", "绘制异形吊顶"},
    {"SpeedButtonDitai", "ImageDitai", "地台", "绘制地台"},
    {"SpeedButtonCircle", "ImageCircle", "圆吊顶", "绘制圆形吊顶"},
    {"SpeedButtonArc", "ImageArc", "弧墙", "绘制弧形墙体"},
    {"SpeedButtonHoleC", "ImageHoleC", "圆洞口", "绘制圆形洞口"},
    {"SpeedButtonHoleR", "ImageHoleR", "方洞口", "绘制圆形吊顶"},
};

}  // namespace

// Builds the widget tree from the outside in, then the menus, the timers and at last the
// connections. Later steps use the members that earlier ones set, so a step moved up may meet a
// pointer that is not set yet.
void TFormMain::CreateComponents()
{
    setObjectName(QStringLiteral("FormMain"));
    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    Panel3 = Named(new QWidget(central), "Panel3");
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(4, 2, 4, 2);
    ImageMain = Named(new QLabel(QStringLiteral("Rolvenk智能家居设计"), Panel3), "ImageMain");
    // The selector goes by object name, so the style is lost if the label is renamed here without
    // changing the sheet.
    ImageMain->setStyleSheet(QStringLiteral("QLabel#ImageMain { font-size: 18px; font-weight: bold; color: #1a334a; }"));
    // A fixed width keeps the toolbar's left edge in place whatever the length of the title.
    ImageMain->setFixedWidth(650);
    top->addWidget(ImageMain);
    CreateToolbar(top);
    rows->addWidget(Panel3);

    // Made without a parent; it is owned by the window's layout only once rows->addLayout takes it
    // in below.
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    PanelFunc = WhitePanel(central, "PanelFunc");
    auto* switches = new QVBoxLayout(PanelFunc);
    SButtonBuilding = Button(PanelFunc, "SButtonBuilding", QStringLiteral("建筑"));
    SButtonProduct = Button(PanelFunc, "SButtonProduct", QStringLiteral("产品"));
    SButtonObject = Button(PanelFunc, "SButtonObject", QStringLiteral("物体"));
    SButtonCabinet = Button(PanelFunc, "SButtonCabinet", QStringLiteral("定制"), QStringLiteral("定制产品"));
    for (QToolButton* button : {SButtonBuilding, SButtonProduct, SButtonObject, SButtonCabinet}) {
        button->setFixedSize(56, 56);
        switches->addWidget(button);
    }
    switches->addStretch();
    body->addWidget(PanelFunc);
    // The palette holder is created as a child of the window and moves under the central widget
    // when body joins the layout.
    body->addWidget(CreatePalette());

    auto* pages = new QVBoxLayout;
    // The order of adding sets the page numbers: 0 is the 3D page, 1 the plan page.
    NotebookPanel = Named(new QStackedWidget(central), "NotebookPanel");
    NotebookPanel->addWidget(Create3dPage());
    NotebookPanel->addWidget(CreatePlanPage());
    // A stacked widget shows the first page it was given, which is the 3D one, so the plan must be
    // chosen by hand. CreateMenus switches off the 3D menus to match this start.
    NotebookPanel->setCurrentIndex(1);
    // The stretch of 1 gives the pages all the height left over, while the hint panel below keeps
    // the height of its text.
    pages->addWidget(NotebookPanel, 1);
    PanelHelp = WhitePanel(central, "PanelHelp");
    auto* help = new QHBoxLayout(PanelHelp);
    help->setContentsMargins(6, 2, 6, 2);
    HintText = Named(new QLabel(QStringLiteral("点击房间按钮创建规则房间或画墙绘制任意户型"), PanelHelp), "HintText");
    help->addWidget(HintText);
    pages->addWidget(PanelHelp);
    body->addLayout(pages, 1);
    rows->addLayout(body, 1);
    setCentralWidget(central);

    // The menus can come before the timers because the handlers bound in CreatePlanMenus reach
    // Timer2 through the window when an item is chosen, not while they are being bound.
    CreateMenus();
    Timer2 = Named(new QTimer(this), "Timer2");
    Timer2->setInterval(8000);
    // Guarded stands between Qt and the handler in all three timers, since an exception must not
    // leave a slot and run on through Qt's event loop.
    connect(Timer2, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });
    TimerStart = Named(new QTimer(this), "TimerStart");
    TimerStart->setInterval(1000);
    connect(TimerStart, &QTimer::timeout, this, [this] { Guarded([this] { TimerStartTimer(); }); });
    TimerAutoBack = Named(new QTimer(this), "TimerAutoBack");
    // 300000 ms is five minutes. This timer repeats from start-up on; the other two are only
    // prepared here and must be started elsewhere, Timer2 for example by the drawing items of the
    // menu.
    TimerAutoBack->setInterval(300000);
    connect(TimerAutoBack, &QTimer::timeout, this, [this] { Guarded([this] { TimerAutoBackTimer(); }); });
    TimerAutoBack->start();
    ConnectTools();
}

// Returns a holder of two columns: PanelTab with the stacked palette pages, and beside it the
// narrow PanelPage with the collapse buttons. It also fills ToolButtonList and
// ToolHighlightImages, so nothing may index those before this has run.
QWidget* TFormMain::CreatePalette()
{
    auto* holder = new QWidget(this);
    auto* columns = new QHBoxLayout(holder);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    PanelTab = WhitePanel(holder, "PanelTab");
    PanelTab->setFixedWidth(220);
    auto* tab = new QVBoxLayout(PanelTab);
    tab->setContentsMargins(2, 2, 2, 2);
    // Pages are numbered as they are added: 0 building, 1 product, 2 object, 3 cabinet, the same
    // order as the four switches on PanelFunc. They are created without a parent, and the stack
    // takes ownership as each is added.
    NotebookFunc = Named(new QStackedWidget(PanelTab), "NotebookFunc");
    tab->addWidget(NotebookFunc);

    auto* building = Named(new QWidget, "PageBuilding");
    auto* buildingRows = new QVBoxLayout(building);
    auto* toolGrid = new QGridLayout;
    // The index ties everything together: row i of ToolCaptions, ToolButtonList[i] and its
    // highlight in ToolHighlightImages[i] belong to the same DrawTool value. CreatePlanMenus
    // relies on this when it looks up the button of DrawTool::Room.
    for (std::size_t i = 0; i < DrawToolCount; ++i) {
        const ToolCaption& tool = ToolCaptions[i];
        QToolButton* button = Button(building, tool.button, QString::fromUtf8(tool.caption), QString::fromUtf8(tool.hint));
        button->setCheckable(true);
        button->setFixedSize(60, 28);
        auto* image = Named(new QLabel(building), tool.image);
        image->setFixedSize(60, 4);
        image->setStyleSheet(QStringLiteral("background: #e0701a;"));
        // A hidden strip takes no room in the layout, so the cell is only the button's height
        // until the strip is shown.
        image->hide();
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(button);
        cell->addWidget(image);
        // Fills a grid three columns wide, row by row: tool 5, 圆吊顶, goes to row 1, column 2, and
        // tool 8, 方洞口, to row 2, column 2.
        toolGrid->addLayout(cell, static_cast<int>(i / 3), static_cast<int>(i % 3));
        ToolButtonList[i] = button;
        ToolHighlightImages[i] = image;
    }
    buildingRows->addLayout(toolGrid);
    ListViewBuildings = PaletteView(building, "ListViewBuildings", QSize(60, 45), QStringLiteral("按鼠标左键拖拽至图中"));
    buildingRows->addWidget(ListViewBuildings, 1);
    NotebookFunc->addWidget(building);

    auto* product = Named(new QWidget, "PageProduct");
    auto* productRows = new QVBoxLayout(product);
    productRows->addWidget(new QGroupBox(QStringLiteral("Tessmo网推荐产品"), product), 1);
    NotebookFunc->addWidget(product);

    auto* object = Named(new QWidget, "PageObject");
    auto* objectRows = new QVBoxLayout(object);
    ComboBoxObjType = Named(new QComboBox(object), "ComboBoxObjType");
    ComboBoxObjType->setToolTip(QStringLiteral("家具分类"));
    objectRows->addWidget(ComboBoxObjType);
    ListViewObjects = PaletteView(object, "ListViewObjects", QSize(80, 60), QStringLiteral("拖拽加入场景"));
    // Items are placed by their text as they come in, so a row number here says nothing about the
    // order in which items were added.
    ListViewObjects->setSortingEnabled(true);
    objectRows->addWidget(ListViewObjects);
    NotebookFunc->addWidget(object);

    PageCabinet = Named(new QWidget, "PageCabinet");
    auto* cabinetRows = new QVBoxLayout(PageCabinet);
    ComboBoxCabinetType = Named(new QComboBox(PageCabinet), "ComboBoxCabinetType");
    ComboBoxCabinetType->setToolTip(QStringLiteral("定制产品分类"));
    cabinetRows->addWidget(ComboBoxCabinetType);
    ListViewCabinets = PaletteView(PageCabinet, "ListViewCabinets", QSize(80, 60), QStringLiteral("拖拽至三维视图中的柜体"));
    cabinetRows->addWidget(ListViewCabinets);
    NotebookFunc->addWidget(PageCabinet);
    columns->addWidget(PanelTab);

    PanelPage = WhitePanel(holder, "PanelPage");
    auto* collapse = new QVBoxLayout(PanelPage);
    collapse->setContentsMargins(0, 0, 0, 0);
    ToolButton1 = Button(PanelPage, "ToolButton1", QStringLiteral("«"), QStringLiteral("收起面板"));
    ToolButton2 = Button(PanelPage, "ToolButton2", QStringLiteral("«"), QStringLiteral("收起面板"));
    ToolButton3 = Button(PanelPage, "ToolButton3", QStringLiteral("«"), QStringLiteral("收起面板"));
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3})
        collapse->addWidget(button);
    collapse->addStretch();
    columns->addWidget(PanelPage);
    // Both columns start hidden, which leaves only the strip of switches beside the pages.
    PanelTab->hide();
    PanelPage->hide();
    return holder;
}

// Stacks the plan's panel over a bar with the zoom buttons, the two drawing switches and a help
// text. Only the panel stretches with the window.
QWidget* TFormMain::CreatePlanPage()
{
    auto* page = Named(new QWidget, "PagePanel2D");
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    Panel2D = Named(new QWidget(page), "Panel2D");
    // Left empty here: a widget put into this layout fills Panel2D right up to its edges.
    auto* fill = new QVBoxLayout(Panel2D);
    fill->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(Panel2D, 1);

    PanelBottom = Named(new QWidget(page), "PanelBottom");
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(4, 2, 4, 2);
    SpeedButtonView1 = Button(PanelBottom, "SpeedButtonView1", QStringLiteral("缩小"));
    SpeedButtonZoomIn = Button(PanelBottom, "SpeedButtonZoomIn", QStringLiteral("放大"));
    SpeedButtonZoomWin = Button(PanelBottom, "SpeedButtonZoomWin", QStringLiteral("区域"));
    SpeedButtonZoomAll = Button(PanelBottom, "SpeedButtonZoomAll", QStringLiteral("全局"));
    SpeedButtonZoomPan = Button(PanelBottom, "SpeedButtonZoomPan", QStringLiteral("窗选"));
    for (QToolButton* button : {SpeedButtonView1, SpeedButtonZoomIn, SpeedButtonZoomWin, SpeedButtonZoomAll,
                                SpeedButtonZoomPan})
        bottom->addWidget(button);
    CheckBoxSnap = Named(new QCheckBox(QStringLiteral("贴齐"), PanelBottom), "CheckBoxSnap");
    CheckBoxOrth = Named(new QCheckBox(QStringLiteral("直线"), PanelBottom), "CheckBoxOrth");
    // Both are set while the page is being built, before ConnectTools runs, so a slot connected
    // there is not called for these first values.
    CheckBoxSnap->setChecked(true);
    CheckBoxOrth->setChecked(true);
    bottom->addWidget(CheckBoxSnap);
    bottom->addWidget(CheckBoxOrth);
    StaticTextHelp = Named(new QLabel(PanelBottom), "StaticTextHelp");
    bottom->addSpacing(20);
    // The help text takes the rest of the bar, so a longer or shorter text does not shift the
    // buttons and check boxes on its left.
    bottom->addWidget(StaticTextHelp, 1);
    rows->addWidget(PanelBottom);
    return page;
}

QWidget* TFormMain::Create3dPage()
{
    auto* page = Named(new QWidget, "PagePanle3D");
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    Panel3D = Named(new QWidget(page), "Panel3D");
    // The library's window covers the panel; the panel receives its signals as mouse moves.
    Panel3D->setMouseTracking(true);
    // A stacked widget is never smaller than its largest page minimum, so this limit holds for the
    // window while the plan is shown too.
    Panel3D->setMinimumSize(320, 240);
    rows->addWidget(Panel3D, 1);
    PanelTool3D = Named(new QWidget(page), "PanelTool3D");
    PanelTool3D->setFixedHeight(32);
    rows->addWidget(PanelTool3D);
    CreateViewTools();
    // Qt offers drags only to widgets that accept drops; the cabinet palette tells the user to
    // drag its items into this view.
    Panel3D->setAcceptDrops(true);
    return page;
}

// Fills the menu bar from left to right in the order of the calls. The object names are more than
// labels: CreatePlanMenus finds these menus by them, so a name changed here must change there and
// in the VariableItems table.
void TFormMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu2"));
    Named(bar->addMenu(QStringLiteral("文件操作")), "MenuItemFile");
    Named(bar->addMenu(QStringLiteral("设置")), "MenuItemSet");
    MenuItemDraw = Named(bar->addMenu(QStringLiteral("二维绘图")), "MenuItemDraw");
    MenuItem2D = Named(bar->addMenu(QStringLiteral("二维编辑")), "MenuItem2D");
    // Made here without a handler, which CreatePlanMenus binds later. Being added first, it stands
    // at the top of 二维编辑.
    NHideTop = MenuItem2D->addAction(QStringLiteral("隐藏吊顶"));
    NHideTop->setObjectName(QStringLiteral("NHideTop"));
    NHideTop->setCheckable(true);
    MenuItem3D = Named(bar->addMenu(QStringLiteral("三维编辑")), "MenuItem3D");
    MenuItemCabinet = Named(bar->addMenu(QStringLiteral("定制")), "MenuItemCabinet");
    Named(bar->addMenu(QStringLiteral("帮助")), "MenuItemHelp");
    Create3dMenus();
    CreateCabinetMenus();
    // Plan mode at start.
    MenuItem3D->setEnabled(false);
    // Disabling a menu greys its title in the bar, while the items inside keep their own state.
    // The three actions below are greyed one by one, and their pointers must be set by this point.
    MenuItemCabinet->setEnabled(false);
    N3DReflect->setEnabled(false);
    N3DHideOut->setEnabled(false);
    NSaveModel->setEnabled(false);
    // Must follow the addMenu calls, since it looks the menus up by name and adds to most of them
    // without a null check.
    CreatePlanMenus();
}

}  // namespace designer
