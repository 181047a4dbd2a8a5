// The floating object toolbar: its button set and what each button does.
#include "designer/Uformtoolbtn.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Umain.h"
#include "designer/Uformmat.h"
#include "designer/Uformringtop.h"
#include "designer/Uformzsline.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/process/Process.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/win/WindowHandle.h"
#include "protocol/NestedRecord.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace designer {

namespace {

// Shows a row of buttons for the selected object and passes a click on to the main window, the 3D
// library, the plan or a dialog. SelectionText must be set before showing: FormShow derives the
// visible buttons and the catalogue categories from it, and the click handlers read the object's
// keys from it again. A ToolButton's value is the index into both Looks and Buttons, so these keep
// one order. Many actions depend on main.GetViewMode(), where 2 is the plan and 3 the 3D view.
// ButtonClick closes the toolbar first and then acts.
struct ButtonLook {
    const char* name;
    const char* hint;
    const char* caption;
};

// In the order of ToolButton.
constexpr std::array<ButtonLook, ToolButtonCount> Looks{{
    {"SButtonInfo", "详情", "详情"},
    {"SButtonCopy", "复制", "复制"},
    {"SButtonRot", "旋转", "旋转"},
    {"SButtonDel", "删除", "删除"},
    {"SBttonMirror", "镜像", "镜像"},
    {"SButtonColor", "颜色", "颜色"},
    {"SButtonMat", "材料", "材料"},
    {"SButtonOnOff", "开关", "开关"},
    {"SButtonScale", "装饰线", "线条"},
    {"SButtonPos", "离墙距离", "离墙"},
    {"SButtonPuzhuan", "铺贴设计", "铺贴"},
    {"SButtonFrame", "门窗套", "门套"},
    {"SButtonTop", "生成吊顶", "吊顶"},
    {"SButtonModel", "放置家具", "放置"},
    {"SButtonLineSet", "装饰线设置", "设置"},
}};

bool Has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// A tool window of the main window: the window manager keeps it above the main window, also
// after a click there raises it.
TFormToolBtn::TFormToolBtn(TFormMain& main) : QWidget(&main, Qt::Tool | Qt::FramelessWindowHint), main(main)
{
    setObjectName(QStringLiteral("FormToolBtn"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    ToolBar1 = frame;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    for (std::size_t i = 0; i < ToolButtonCount; ++i) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(Looks[i].name));
        button->setToolTip(QString::fromUtf8(Looks[i].hint));
        button->setText(QString::fromUtf8(Looks[i].caption));
        button->setFixedSize(ToolButtonWidth, ToolButtonWidth);
        button->setAutoRaise(true);
        // The loop index becomes the button's identity, so an entry moved in Looks without the
        // enum would run another button's action.
        const auto which = static_cast<ToolButton>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { Guarded([this, which] { ButtonClick(which); }); });
        row->addWidget(button);
        Buttons[i] = button;
    }
    // The 4 are the row's margins of 2 above and below the buttons.
    setFixedHeight(ToolButtonWidth + 4);
}

void TFormToolBtn::FormShow()
{
    const ToolButtonSet set = ToolButtonsFor(SelectionText, main.GetViewMode());
    // An empty category or hint means that this selection brings none; the value from an earlier
    // selection then stays.
    if (!set.modelCategory.empty())
        ModelCategory = set.modelCategory;
    if (!set.modelHint.empty())
        Button(ToolButton::Model)->setToolTip(QString::fromStdString(set.modelHint));
    if (!set.materialCategory.empty())
        MaterialCategory = set.materialCategory;
    for (std::size_t i = 0; i < ToolButtonCount; ++i)
        Buttons[i]->setVisible(set.visible[i]);
    // The width must be set before the placement below, which computes with width().
    setFixedWidth(set.Width());
    ToolBar1->setGeometry(0, 0, set.Width(), height());
    // Placed beside the pointer, but whole on the screen: a selection near the screen's edge would
    // push the buttons past it.
    placed = pos();
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        // QRect's right() is the last column inside, hence the + 1: on an area from 0 to 1919 a
        // toolbar 300 wide may start at 1620 at most. The inner max keeps the upper bound from
        // falling below the lower one when the toolbar is larger than the screen, which std::clamp
        // doesn't allow.
        placed = QPoint(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - width())),
                        std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
        move(placed);
    }
}

// Moves the visible toolbar along with the view's content. Once hidden here for lack of room it
// isn't shown again by later calls, as they return at the first test.
void TFormToolBtn::FollowView(QPoint shift, const QRect& view)
{
    if (!isVisible())
        return;
    if (view.width() < width() || view.height() < height()) {
        hide();
        return;
    }
    // The clamped corner is what is remembered, so a shift cut off at an edge isn't made up for
    // later: at the left edge, -50 followed by +50 ends 50 to the right of it.
    placed = Inside(placed + shift, view);
    move(placed);
}

void TFormToolBtn::ShowInView(QPoint corner, const QRect& view)
{
    if (view.width() < width() || view.height() < height())
        return;
    // The move has to come before show(), because showEvent runs FormShow, which takes the current
    // position as its starting point and fits it to the screen.
    move(Inside(corner, view));
    show();
}

// The view must be at least as large as the toolbar, otherwise the bounds given to std::clamp are
// reversed and the result is undefined. Both callers test this first.
QPoint TFormToolBtn::Inside(QPoint corner, const QRect& view) const
{
    return {std::clamp(corner.x(), view.left(), view.right() + 1 - width()),
            std::clamp(corner.y(), view.top(), view.bottom() + 1 - height())};
}

void TFormToolBtn::showEvent(QShowEvent* event)
{
    // Buttons, size and place are settled before the base class handles the event.
    Guarded([this] { FormShow(); });
    QWidget::showEvent(event);
    // Escape must reach the toolbar.
    activateWindow();
    setFocus();
}

void TFormToolBtn::keyPressEvent(QKeyEvent* event)
{
    // The toolbar takes the keys while it shows. In 3D the Delete key is the view's, which asks
    // first and deletes what the view has picked; in the plan it is the toolbar's own 删除,
    // where that is offered.
    if (event->key() == Qt::Key_Delete && main.GetViewMode() != 3 && Button(ToolButton::Del)->isVisibleTo(this)) {
        // ButtonClick closes the toolbar, so the focus call follows it, just as it follows close()
        // for Escape.
        Guarded([this] { ButtonClick(ToolButton::Del); });
        main.FocusViewAfterToolbar();
        return;
    }
    if (event->key() != Qt::Key_Escape) {
        // The view's other keys (its F-keys, Ctrl+H, V and the rest) would end here unheard.
        if (!PassKeyToView(event))
            QWidget::keyPressEvent(event);
        return;
    }
    close();
    main.FocusViewAfterToolbar();
}

// Mirrors keyPressEvent: Escape, and Delete outside 3D, are the toolbar's own keys, so their
// releases aren't sent to the view, which didn't get the presses.
void TFormToolBtn::keyReleaseEvent(QKeyEvent* event)
{
    // The view reads held Ctrl and Shift from their presses and releases.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Delete && main.GetViewMode() != 3)
        || !PassKeyToView(event))
        QWidget::keyReleaseEvent(event);
}

// Returns false outside 3D or when no widget belongs to the 3D window; the caller then gives the
// key to QWidget. sendEvent delivers at once and doesn't take ownership, so the caller's event
// stays valid.
bool TFormToolBtn::PassKeyToView(QKeyEvent* event)
{
    QWidget* view = main.GetViewMode() == 3 ? platform::win::FindWidget(main.Exchange3d.D3dWindow) : nullptr;
    if (!view)
        return false;
    QApplication::sendEvent(view, event);
    return true;
}

void TFormToolBtn::ButtonClick(ToolButton which)
{
    // The constructor sets no delete-on-close attribute, so closing only hides the toolbar, and
    // SelectionText, the categories and pos() stay usable in the handlers.
    close();
    const bool plan = main.GetViewMode() == 2;
    const std::string objName = GetKeyValue("objname", SelectionText);
    switch (which) {
    case ToolButton::Info:
        // Objects of node type 4 in the plan get their properties from the movie; all others, and
        // everything in 3D, use the object panel.
        if (plan && GetKeyValue("nodetype", SelectionText) == "4")
            main.SetMovieVariable(protocol::movie::ObjectProperties, "1");
        else
            main.ShowObjectPanel(SelectionText);
        break;
    case ToolButton::Copy: main.CopySelectedObject(); break;
    case ToolButton::Del:
        main.DeleteSelectedObject();
        main.SetHelpText("按ctrl+z组合键撤销操作");
        break;
    case ToolButton::Color: main.Send3dCommand(protocol::CommandColour, ""); break;
    case ToolButton::Mat: MaterialClick(); break;
    case ToolButton::Scale: SectionClick(false); break;
    case ToolButton::Frame: SectionClick(true); break;
    case ToolButton::Top:
        // RingText is read only after OK, since the dialog is kept and may still hold the text of
        // an earlier run.
        if (platform::ui::ShowModal(*main.FormRingTop) == platform::ui::ModalResult::Ok)
            main.Send3dCommand(protocol::CommandSurroundCeiling, main.FormRingTop->RingText);
        break;
    case ToolButton::Rot:
        // Doors whose name contains one of these two words go through RotateDoor, the same call as
        // the mirror button; other objects are turned by RotateSelectedObject.
        if (Has(objName, "平开门") || Has(objName, "双开门"))
            main.RotateDoor();
        else
            main.RotateSelectedObject();
        break;
    case ToolButton::Mirror: main.RotateDoor(); break;
    case ToolButton::OnOff: main.Send3dCommand(protocol::CommandSwitchLamp, ""); break;
    case ToolButton::Pos:
        if (plan)
            main.SetMovieVariable(protocol::movie::GetObjPos, "1");
        else
            main.Send3dCommand(protocol::CommandWallPositionReport, "");
        break;
    case ToolButton::Puzhuan: SButtonPuzhuanClick(); break;
    case ToolButton::Model: SButtonModelClick(); break;
    case ToolButton::LineSet: main.Send3dCommand(protocol::CommandLoftSettings, ""); break;
    }
}

// Outside the plan, a node type with a material category of its own opens the web materials for
// it, and other types leave the work to the 3D library. In the plan the choice is always a floor
// material, sent to the movie as a bitmap for the selected object.
void TFormToolBtn::MaterialClick()
{
    if (main.GetViewMode() != 2) {
        if (const auto category = MaterialCategoryFor(GetKeyValue("nodetype", SelectionText)))
            (void)main.FormMat->ApplyWebMaterial(*category);
        else
            main.Send3dCommand(protocol::CommandMaterialData, "");
        return;
    }
    std::string product = main.FormMat->ApplyWebMaterial("地面材料");
    // An empty record means that there is no product to apply, so the plan stays as it is.
    if (product.empty())
        return;
    const std::string number = GetKeyValue("PartsNumber", product);
    // The picture's name comes from the catalogue: it must stay inside \webbase.
    if (!platform::fs::Join(main.AppDir + "\\webbase", number + ".jpg"))
        return;
    const auto [width, length] = ParseSizePair(GetKeyValue("PartsSpecs", product));
    // The product is itself a text of keys and values, so it is packed before it goes into `info`;
    // its keys could otherwise mix with those of this message.
    main.SetMovieVariable(protocol::movie::BitmapObject, "target=" + GetKeyValue("objname", SelectionText) + "&width=" +
                                                   platform::text::FormatInt(width) + "&length=" +
                                                   platform::text::FormatInt(length) + "&bitmap=" + main.AppDir +
                                                   "\\webbase\\" + number + ".jpg" + "&info="
                                                   + protocol::PackProductRecord(product));
}

void TFormToolBtn::SectionClick(bool frame)
{
    const std::string nodeType = GetKeyValue("nodetype", SelectionText);
    TFormZsline& dialog = *main.FormZsline;
    // The folder must be set before the dialog opens. Node types 16 and 17 use the frame sections
    // even when `frame` is false; type 5, for example, gets \sects.
    dialog.SectionFolder =
        main.AppDir + (frame || nodeType == "16" || nodeType == "17" ? "\\sects\\wdframe" : "\\sects");
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
        return;
    const std::string width = dialog.EditEdgeWidth->text().toStdString();
    // A casing is sent with its width alone, while a loft section also needs the node and the
    // height.
    if (frame) {
        main.Send3dCommand(protocol::CommandOpeningCasing, "SectFile=" + dialog.SectionFile + "&FrameWidth=" + width);
        return;
    }
    main.Send3dCommand(protocol::CommandLoftSection, "NodeID=" + GetKeyValue("NodeID", SelectionText) + "&SectWidth=" + width +
                                 "&SectHeight=" + dialog.EditEdgeHeight->text().toStdString() +
                                 "&SectFile=" + dialog.SectionFile);
}

void TFormToolBtn::SButtonPuzhuanClick()
{
    const std::string outline = main.AppDir + "\\temp\\outerboundary.xml";
    // An outline left from an earlier surface must not open when no surface is selected now.
    (void)platform::fs::DeleteFile(outline);
    // The file is looked for right after this call, so the library must have written it by the
    // time the call returns.
    main.Send3dCommand(protocol::CommandSurfaceOutline, outline);
    // Resolve gives the path as the host knows it, and that form is what the started program
    // receives.
    const auto file = platform::fs::Resolve(outline);
    if (!file || !platform::fs::Exists(outline)) {
        // Name the file: the library was to write it, and the user can report which one is missing.
        platform::ui::ShowMessage("数据文件没有找到。\n" + platform::fs::DisplayPath(outline));
        return;
    }
    // Three arguments, whatever blanks the paths hold.
    const std::vector<std::string> arguments{platform::text::FormatInt(static_cast<long long>(
                                                 platform::win::HandleOf(&main))),
                                             file->string(), CustomerId};
    (void)platform::process::Start(main.AppDir + "\\paverly", arguments, main.AppDir);
}

void TFormToolBtn::SButtonModelClick()
{
    // Empty covers more than a cancelled choice: a product whose package isn't on disk yet is
    // downloaded and also returns empty. The insertion below is thus for packages already there.
    const std::string number = PickModelFromCatalogue(ModelCategory);
    if (number.empty())
        return;
    // Puts the pointer at the toolbar's corner, beside the selection, before the insertion starts.
    QCursor::setPos(pos());
    // The insert services are optional; where one isn't set, nothing is inserted.
    if (main.GetViewMode() == 2) {
        if (main.Services.InsertBlockPart)
            main.Services.InsertBlockPart(number);
    } else if (main.Services.InsertModelPart) {
        main.Services.InsertModelPart(number);
    }
}

// Returns the part number only when its package is already in \WebBase; otherwise it starts the
// download and returns empty. Choose and Download are called without a test and must be set, while
// the other services may be absent.
std::string TFormToolBtn::PickModelFromCatalogue(const std::string& category)
{
    const std::string page = HostUrl(main.Config.ProductHost, "/newpartsbase/partsbasemodle.html");
    if (page.empty())
        return {};  // no catalogue: as a cancelled chooser
    const auto record = main.Services.Choose(page + "?typeid=" + category + "&customerId=" + CustomerId);
    // A record without PartsID counts as no choice.
    if (!record || GetKeyValue("PartsID", *record).empty())
        return {};
    QCursor::setPos(pos());
    if (main.Services.NavigateChooser)
        main.Services.NavigateChooser(page + "?typeid=" + category + "&" + *record);
    std::string product = *record;
    // Some records carry the picture under ImgPath. The key is renamed only if PicPath is empty,
    // and before SetCurrentProduct, so that the current product already has PicPath.
    if (GetKeyValue("PicPath", product).empty() && !GetKeyValue("ImgPath", product).empty())
        RenameKeyOnce(product, "ImgPath=", "PicPath=");
    if (main.Services.SetCurrentProduct)
        main.Services.SetCurrentProduct(product);

    const std::string number = GetKeyValue("PartsNumber", product);
    const std::string folder = main.AppDir + "\\WebBase";
    (void)platform::fs::CreateFolder(folder);
    // The number comes from the catalogue; as in MaterialClick, a name that Join refuses ends the
    // action before a file is touched.
    const auto package = platform::fs::Join(folder, number + ".qvp");
    if (!package)
        return {};
    if (platform::fs::Exists(package->string()))
        return number;
    const bool in3d = main.GetViewMode() != 2;
    if (in3d) {
        // bounded() excludes its limit, so the number is 0 to 999999. The product is set as
        // current a second time so that it and the placeholder built from it carry the same
        // IconNumber.
        product += "&IconNumber=" + platform::text::FormatInt(QRandomGenerator::global()->bounded(1000000));
        if (main.Services.SetCurrentProduct)
            main.Services.SetCurrentProduct(product);
        if (main.Services.BuildPartRecord)
            main.Send3dCommand(protocol::CommandCreatePlaceholder, main.Services.BuildPartRecord(product));
    }
    // The placeholder command has gone out before this, so it precedes the download. A download
    // that can't be made shows the message, and the result is empty in either case.
    if (!main.Services.Download(GetKeyValue("UrlPath", product), package->string(),
                                in3d ? DownloadKind::Model3d : DownloadKind::PlanModel))
        platform::ui::ShowMessage("产品下载失败，请咨询在线客服。");
    return {};
}

}  // namespace designer
