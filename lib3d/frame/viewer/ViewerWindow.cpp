// The stand-alone viewer's window.
#include "lib3d/frame/viewer/ViewerWindow.h"

#include "lib3d/records/PathText.h"
#include "protocol/HostProtocol.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace lib3d {

const std::array<ViewerButton, 20> ViewerButtons = {{
    {"open", protocol::CommandOpenModelFile, "插入模型"},
    {"setup", protocol::CommandPrintSetup, "打印设置"},
    {"print", protocol::CommandPrint, "打印"},
    {"rotate", protocol::CommandRotate, "旋转"},
    {"delete", protocol::CommandDeleteSelection, "删除"},
    {"material", protocol::CommandMaterial, "材料"},
    {"color", protocol::CommandColour, "颜色"},
    {"yview", protocol::CommandCameraView, "相机视图"},
    {"zview", protocol::CommandTopView, "顶视图"},
    {"selbyname", protocol::CommandSelectByName, "名称选择"},
    {"pavork", protocol::CommandMaterialEditor, "材质编辑"},
    {"transform", protocol::CommandNodeSize, "物体尺寸"},
    {"light", protocol::CommandLightSettings, "灯光设置"},
    {"resetview", protocol::CommandInitialView, "初始视图"},
    {"render", protocol::CommandRender, "渲染"},
    {"save", protocol::CommandSaveSceneText, "保存"},
    {"axisview", protocol::CommandAxisView, "轴测图"},
    {"background", protocol::CommandBackground, "背景"},
    {"help", protocol::CommandHelp, "帮助"},
    {"quit", protocol::CommandQuitViewer, "退出"},
}};

namespace {

int OpenViewers = 0;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A control of the strip beside the toolbar, at the width of its rectangle and 20 pixels high.
template <class Control>
Control* Sized(Control* control, int width)
{
    control->setFixedSize(width, 20);
    return control;
}

}  // namespace

std::string ViewerTitle(std::string_view sceneText)
{
    // Found in place: a scene text may run to megabytes.
    constexpr std::string_view key = "qv3dfilepath=";
    for (std::size_t at = sceneText.find(key); at != std::string_view::npos; at = sceneText.find(key, at + 1)) {
        if (at > 0 && sceneText[at - 1] != '!' && sceneText[at - 1] != '&')
            continue;
        const std::size_t from = at + key.size();
        const std::string name = GetFileNamePart(sceneText.substr(from, sceneText.find_first_of("&!", from) - from));
        if (!name.empty())
            return name + " - " + std::string(ViewerCaption);
    }
    return std::string(ViewerCaption);
}

bool ViewerWindowExists()
{
    return OpenViewers > 0;
}

ViewerWindow::ViewerWindow(int width, int height)
{
    ++OpenViewers;
    setObjectName("ViewerWindow");
    setWindowTitle(Text(ViewerCaption));

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Buttons without pictures show their captions alone: set close together, the whole strip
    // fits a screen 1280 pixels wide.
    toolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolButton { padding: 1px 2px; margin: 0px; }"));
    for (const ViewerButton& button : ViewerButtons) {
        // The caption under the picture, and as the tooltip.
        QAction* action = toolBar->addAction(Text(button.caption));
        action->setData(button.id);
        action->setToolTip(Text(button.caption));
        connect(action, &QAction::triggered, this, [this, id = button.id] {
            if (commandHandler)
                commandHandler(id);
        });
    }
    toolBar->addSeparator();
    viewerStatic = Sized(new QLabel(toolBar), 110);
    viewerStatic->setFrameShape(QFrame::Box);
    viewerStatic->setWordWrap(true);
    // The label window lies inside the static text's rectangle, 5 pixels in from either side.
    labelWindow = new QLabel(viewerStatic);
    labelWindow->setGeometry(5, 0, 100, 18);
    labelWindow->setAlignment(Qt::AlignCenter);
    viewerLock = Sized(new QCheckBox("Lock", toolBar), 50);
    viewerLock->setProperty("controlId", 1111);
    viewerEdit = Sized(new QLineEdit("70", toolBar), 60);
    viewerEdit->setProperty("controlId", 1112);
    for (QWidget* control :
         {static_cast<QWidget*>(viewerStatic), static_cast<QWidget*>(viewerLock), static_cast<QWidget*>(viewerEdit)})
        toolBar->addWidget(control);

    // The view takes the whole window under the toolbar (whose buttons beyond the window's width
    // go into its extension menu): a fixed size left a bare strip beside it wherever the toolbar
    // was the wider of the two.
    viewArea = new QWidget(this);
    viewArea->setMinimumSize(1, 1);
    viewArea->installEventFilter(this);
    // Wide enough for the whole toolbar, as far as the screen allows, and in the screen's middle
    // (it opens maximised; this is its size when it is not).
    const QRect screenArea = screen()->availableGeometry();
    resize(QSize(std::max(width, toolBar->sizeHint().width()), height + toolBar->sizeHint().height())
               .boundedTo(screenArea.size()));
    move(screenArea.center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(viewArea);
}

ViewerWindow::~ViewerWindow()
{
    --OpenViewers;
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    closeRequested = true;
    event->ignore();
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewArea && event->type() == QEvent::Resize && viewResizeHandler) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        viewResizeHandler(size.width(), size.height());
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::SetCommandHandler(std::function<void(int id)> handler)
{
    commandHandler = std::move(handler);
}

void ViewerWindow::SetViewResizeHandler(std::function<void(int width, int height)> handler)
{
    viewResizeHandler = std::move(handler);
}

void ViewerWindow::LoadButtonPictures()
{
    const QList<QAction*> actions = toolBar->actions();
    for (std::size_t i = 0; i < ViewerButtons.size() && i < static_cast<std::size_t>(actions.size()); ++i) {
        const std::string sub = "\\media\\ui/" + std::string(ViewerButtons[i].picture) + ".jpg";
        const std::optional<std::string> bytes = platform::fs::ReadFile(platform::fs::ProgramPath(sub));
        QPixmap picture;
        if (bytes && picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                          static_cast<uint>(bytes->size())))
            actions[static_cast<qsizetype>(i)]->setIcon(QIcon(picture));
    }
}

}  // namespace lib3d
