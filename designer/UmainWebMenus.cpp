// The main window's web links and account menus: "帮助" with the product site's pages, the
// hidden "窗口", "管理", "用户管理" and "云渲染管理" menus, and the catalogue item of the
// right-button menu. Items the form hides or disables stay so.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/Uformkeyhelp.h"
#include "designer/Uformweb.h"
#include "designer/Upasswordnew.h"
#include "designer/online/NavigatePost.h"
#include "designer/online/Uformwebpage.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"
#include "platform/registry/SealedValue.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/web/PageFetch.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <span>
#include <vector>

namespace designer {

namespace {

// Bits that can be combined: Hidden | Disabled is 3, and CreateWebMenus tests each bit separately.
// Shown is 0, the absence of both, so it cannot be tested with a mask.
enum WebItemState : unsigned { Shown = 0, Hidden = 1, Disabled = 2 };

// A table row that CreateWebMenus turns into a menu action. The handler is a pointer to a member
// function, called on the main window when the item is chosen.
struct WebMenuItem {
    const char* item;  // the item's object name; "" for items the form leaves unnamed
    const char* caption;
    unsigned state;
    void (TFormMain::*handler)();  // null: the item does nothing
};

// "常见问题" would open another site's question page, whose address nobody knows: it stays
// disabled, as in the form.
constexpr WebMenuItem HelpItems[] = {
    {"MenuItem59", "关于软件", Shown, &TFormMain::N24Click},
    {"MenuItem61", "使用帮助", Hidden | Disabled, &TFormMain::MNHelpClick},
    {"N48", "在线教学视频", Shown, &TFormMain::N48Click},
    {"MenuItem60", "常见问题", Disabled, nullptr},
    {"MenuItem62", "Rolvenk网", Hidden, &TFormMain::MNDownLoadClick},
};

// The "-" row becomes a separator. A null handler means that nothing is connected from this table,
// even where the item is shown and enabled.
constexpr WebMenuItem ManageItems[] = {
    {"", "用户管理", Hidden, nullptr},
    {"NManage", "产品管理", Hidden, &TFormMain::NManageClick},
    {"MenuItem54", "升级产品数据", Hidden, &TFormMain::NUpdateDBClick},
    {"", "升级软件", Hidden | Disabled, nullptr},
    {"", "更新厂家标志", Hidden | Disabled, nullptr},
    {"", "重新下载产品", Hidden | Disabled, nullptr},
    {"NLogin", "用户登录", Shown, nullptr},
    {"NLogout", "退出登录", Shown, &TFormMain::NLogoutClick},
    {"", "-", Shown, nullptr},
    {"", "订单管理", Shown, nullptr},
};

// N73 must stay the last row, because CreateWebMenus binds its action through the back of the
// returned list.
constexpr WebMenuItem UserItems[] = {
    {"N76", "用户注册", Shown, &TFormMain::N76Click},
    {"N78", "用户登录", Shown, &TFormMain::N78Click},
    {"N73", "退出登录", Shown, nullptr},  // bound below: it only empties the member's user id
};

constexpr char ProductManagerMissing[] = "产品管理程序没有安装。";

}  // namespace

// MenuItemHelp must already exist, as it is looked up and filled. The other menus are created here
// and start hidden on the menu bar; an item's own state counts only once its menu is made visible.
void TFormMain::CreateWebMenus()
{
    // Returns one action per row in table order, separators included, so a position in the result
    // equals the position in the table.
    const auto fill = [this](QMenu* menu, std::span<const WebMenuItem> items) {
        std::vector<QAction*> actions;
        for (const WebMenuItem& row : items) {
            // Comparing through string_view checks the characters; a plain == on the two pointers
            // would not. The separator also gets the row's name and state below.
            QAction* action = std::string_view(row.caption) == "-" ? menu->addSeparator()
                                                                     : menu->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(QString::fromLatin1(row.item));
            action->setVisible((row.state & Hidden) == 0);
            action->setEnabled((row.state & Disabled) == 0);
            if (row.handler != nullptr)
                connect(action, &QAction::triggered, this, [this, handler = row.handler] { Guarded([&] { (this->*handler)(); }); });
            actions.push_back(action);
        }
        return actions;
    };
    // Visibility is set on menuAction, the entry on the bar, because showing the QMenu itself
    // would open it as a popup. Menu and entry share one object name, so a lookup must give the
    // type to tell them apart.
    const auto barMenu = [this](const char* caption, const char* name, bool visible) {
        QMenu* menu = Named(menuBar()->addMenu(QString::fromUtf8(caption)), name);
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setVisible(visible);
        return menu;
    };

    QMenu* help = findChild<QMenu*>(QStringLiteral("MenuItemHelp"));
    fill(help, HelpItems);
    help->addSeparator()->setObjectName(QStringLiteral("N72"));
    QAction* keys = help->addAction(QStringLiteral("快捷键列表"));
    keys->setObjectName(QStringLiteral("N83"));
    connect(keys, &QAction::triggered, this, [this] {
        // Activated, so Escape closes it at once rather than after a click into it.
        FormKeyHelp->show();
        FormKeyHelp->raise();
        FormKeyHelp->activateWindow();
    });

    QMenu* window = barMenu("窗口", "MenuItemWindow", false);
    QAction* samples = window->addAction(QStringLiteral("样板房"));
    connect(samples, &QAction::triggered, this, [this] { Guarded([this] { RunNewWizard(1); }); });
    QAction* library = window->addAction(QStringLiteral("产品库"));
    library->setObjectName(QStringLiteral("MenuItem51"));
    library->setVisible(false);
    connect(library, &QAction::triggered, this, [this] { Guarded([this] { N48Click(); }); });

    fill(barMenu("管理", "MenuItemManage", false), ManageItems);
    const std::vector<QAction*> user = fill(barMenu("用户管理", "N74", false), UserItems);
    // This empties the user id only. NLogoutClick goes further and also resets the customer, the
    // merchant and the remembered password.
    connect(user.back(), &QAction::triggered, this, [this] { UserIdText.clear(); });

    QMenu* upload = barMenu("上传文件", "N71", false);
    QAction* works = upload->addAction(QStringLiteral("设计稿上传..."));
    works->setObjectName(QStringLiteral("NUploadWorks"));
    connect(works, &QAction::triggered, this, [this] { Guarded([this] { NUploadWorksClick(); }); });
    QAction* house = upload->addAction(QStringLiteral("户型上传..."));
    house->setObjectName(QStringLiteral("NUploadHouse"));
    connect(house, &QAction::triggered, this, [this] { Guarded([this] { NUploadHouseClick(); }); });

    QMenu* cloud = barMenu("云渲染管理", "N89", false);
    QAction* jobs = cloud->addAction(QStringLiteral("云渲染查询"));
    jobs->setObjectName(QStringLiteral("N88"));
    connect(jobs, &QAction::triggered, this, [this] { Guarded([this] { N88Click(); }); });
}

// The fields travel as post data here: a user id of 42 gives "userId=42&CheckCode=0".
void TFormMain::NUploadWorksClick()
{
    ShowUploadPage(Paths.AddDesignWork, "userId=" + UserIdText + "&CheckCode=0", "设计稿上传      ");
}

// The same fields go into the address instead, after a "?", and the post data stays empty.
void TFormMain::NUploadHouseClick()
{
    ShowUploadPage(Paths.UploadCustomerPlan + "?userId=" + UserIdText + "&CheckCode=0", "", "户型上传      ");
}

// Both uploads share one page form, created at the first use and kept, so a second call changes
// the page already on screen instead of opening another.
void TFormMain::ShowUploadPage(const std::string& page, const std::string& postData, const char* title)
{
    // The login dialog appears only while no user id is held. Any result but Ok leaves before the
    // page is created or altered.
    if (UserIdText.empty() && platform::ui::ShowModal(*FormPassWordNew) != platform::ui::ModalResult::Ok)
        return;
    if (!FormUploadPage) {
        // A child window of the main window, shown beside the design; its result is not used.
        FormUploadPage = std::make_unique<online::TFormWebPage>(BrowserFactory, AppDir, this);
        // Qt::Widget takes away the form's window role, so it is drawn inside the main window.
        // This is done before show, because changing the flags of a visible widget hides it.
        FormUploadPage->setWindowFlags(Qt::Widget);
    }
    // All the fields are set at each call, so nothing from an earlier upload, its result file
    // included, carries over to the next.
    FormUploadPage->PageUrl = page;
    FormUploadPage->PostData = postData;
    FormUploadPage->ResultFile.clear();
    FormUploadPage->LabelTitle->setText(QString::fromUtf8(title));
    // The position is relative to the main window, as the page is its child. A window 1200 wide
    // and a page 800 wide give x = 200.
    FormUploadPage->move((width() - FormUploadPage->width()) / 2, (height() - FormUploadPage->height()) / 2);
    FormUploadPage->show();
    // Brings the page above the sibling widgets that would otherwise cover it.
    FormUploadPage->raise();
}

// An empty address makes the click do nothing, and the result of the opening is dropped. N48Click
// and N76Click follow the same rule with their own addresses.
void TFormMain::MNHelpClick()
{
    if (!Paths.Help.empty())
        (void)OpenDocument(Paths.Help);
}

void TFormMain::N48Click()
{
    if (!Paths.SoftwareCourse.empty())
        (void)OpenDocument(Paths.SoftwareCourse);
}

void TFormMain::N76Click()
{
    if (!Paths.MemberRegistration.empty())
        (void)OpenDocument(Paths.MemberRegistration);
}

// Works on local files and opens no web page. The user picks a .cfd file and its Base64 form is
// written under the name with the ending changed, so plan.cfd gives plan.b64.
void TFormMain::MNDownLoadClick()
{
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "cfd";
    dialog.Filter = "jpg文件 (*.cfd)|*.cfd";
    dialog.InitialDir = Design.DialogFolder(DesignDialog::Open, AppDir);
    if (!dialog.Execute() || !platform::fs::Exists(dialog.FileName))
        return;
    // Reached only for a file that exists, so a cancelled dialog leaves the remembered folder
    // alone.
    Design.RememberFolder(dialog.FileName);
    (void)Base64EncodeFile(dialog.FileName, ReplaceInFileName(dialog.FileName, ".cfd", ".b64"));
}

void TFormMain::NManageClick()
{
    (void)platform::fs::SetCurrentFolder(AppDir);
    // The product manager is a Windows program installed beside the main program; nothing here
    // replaces it, so a missing one is said plainly.
    if (!platform::process::Start(AppDir + "\\vuvizeva.exe", {}))
        platform::ui::ShowMessage(ProductManagerMissing);
}

// Sends the locally recorded data version to the member site. A missing registry value counts as
// version 0, and a value of 57 gives the body "&Version=57&UpdateType=1".
void TFormMain::NUpdateDBClick()
{
    const std::string text = ReadRegValue(RegRoot::LocalMachine, ProgramRegistryKey, "UPDATE");
    const int version = text.empty() ? 0 : StrToInt(text);
    if (Paths.ProductDataUpdate.empty())
        return;  // no member site: offline
    platform::web::PageRequest request;
    request.url = Paths.ProductDataUpdate;
    request.headers = online::FormContentHeader;
    request.body = "&Version=" + platform::text::FormatInt(version) + "&UpdateType=1";
    request.post = true;
    // The call does not wait for the answer, and the empty callback ignores it, so neither success
    // nor failure is shown to the user.
    platform::web::FetchPageAsync(this, request, [](const platform::web::PageAnswer&) {});
}

// The fields in memory are cleared before the stored password. If removing that fails, the
// exception skips the closing message, yet the running program has already dropped its login data.
void TFormMain::NLogoutClick()
{
    CustomerId.clear();
    MerchantId = -1;
    UserIdText.clear();
    if (!platform::registry::ForgetSealedString(platform::registry::Hive::CurrentUser, ProgramRegistryKey, "UserWord"))
        throw std::runtime_error("记住的密码无法清除。");
    platform::ui::ShowMessage("所有登录信息已被清除!");
}

void TFormMain::N78Click()
{
    (void)platform::ui::ShowModal(*FormPassWordNew);
}

// Unlike the uploads, this asks for the login each time, even when a user id is already held. The
// job list opens only after Ok.
void TFormMain::N88Click()
{
    // Both fields are set before the dialog runs, because ShowModal returns only once it has been
    // closed.
    FormPassWordNew->LoginPurpose = 11;
    FormPassWordNew->CoinCost = 0;
    if (platform::ui::ShowModal(*FormPassWordNew) != platform::ui::ModalResult::Ok)
        return;
    ShowCloudJobs();
}

// The item's tick is the state: it is flipped first and then read back to decide between showing
// and hiding the page.
void TFormMain::RMenuItemWebClick()
{
    QAction* item = RightMenu->findChild<QAction*>(QStringLiteral("RMenuItemWeb"));
    item->setChecked(!item->isChecked());
    if (!item->isChecked()) {
        FormWeb->hide();
        return;
    }
    // The address is filled in only while it is empty, so hiding and showing the page again keeps
    // the one it already has, even if Paths.ProductLibrary has changed since.
    if (FormWeb->PageUrl.empty())
        FormWeb->PageUrl = Paths.ProductLibrary;
    FormWeb->show();
}

}  // namespace designer
