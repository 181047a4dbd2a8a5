// The member login: request, reply and remembered login.
#include "designer/Upasswordnew.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Upubfuntion.h"
#include "designer/online/LoginFields.h"

#include "platform/net/Http.h"
#include "platform/process/Process.h"
#include "platform/registry/SealedValue.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

std::string CustomerId;

namespace {

// FormCreate and RememberLogin share these value names, so a rename has to reach both or a stored
// login is no longer found.
constexpr char UserNameValue[] = "UserName";
constexpr char UserWordValue[] = "UserWord";

// The text inside the answer's body element, or the whole answer when it has none.
std::string BodyText(const std::string& html)
{
    // Searched without the closing ">" so that a body tag with attributes is found too; the text
    // then starts after the next ">".
    const std::size_t open = html.find("<body");
    if (open == std::string::npos)
        return html;
    const std::size_t start = html.find('>', open);
    const std::size_t end = html.find("</body>", start);
    if (start == std::string::npos)
        return html;
    // For "<body>ok</body>" start is 5 and end is 8, so 8 - 5 - 1 = 2 characters are taken.
    // Without a closing tag the rest of the answer is taken.
    return html.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

// The texts are turned into GBK first and percent-encoded after, since the encoding works on
// bytes. The "&" and "=" that separate the fields are added outside the encoding and stay as they
// are.
std::string BuildLoginForm(std::string_view userName, std::string_view password)
{
    return "username=" + platform::net::PercentEncode(online::LoginFieldGbk(userName))
           + "&password=" + platform::net::PercentEncode(online::LoginFieldGbk(password));
}

std::optional<std::string> LoginReplyCustomerId(const platform::net::HttpResult& answer,
                                                std::string_view loginPageUrl)
{
    // nullopt means the answer says nothing about the login, while an empty string means that it
    // was read and named no customer.
    if (!answer.answered || answer.status != 200 || answer.finalUrl.find(loginPageUrl) == std::string::npos)
        return std::nullopt;
    const platform::text::Converted utf8 = platform::text::GbkToUtf8(answer.body);
    // An answer that does not convert from GBK is searched as raw bytes, so an ASCII customerId in
    // it can still be found.
    const std::string reply = Trim(BodyText(utf8.ok() ? utf8.text : answer.body));
    if (reply.empty())
        return std::nullopt;
    std::string id = GetJsonField("customerId", reply);
    return id == "0" ? std::string() : id;
}

TFormPassWordNew::TFormPassWordNew(const WebConfig& config, QWidget* parent)
    : QDialog(parent), loginPage(LoginPageUrl(config)), registrationPage(HostUrl(config.ProductHost, "/login.html"))
{
    setObjectName(QStringLiteral("FormPassWordNew"));
    setWindowTitle(QStringLiteral("Rolvenk友在线认证"));
    setFixedSize(370, 202);
    EditUserName = new QLineEdit(this);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditPassWord = new QLineEdit(this);
    EditPassWord->setObjectName(QStringLiteral("EditPassWord"));
    EditPassWord->setEchoMode(QLineEdit::Password);
    CheckSaveWord = new QCheckBox(QStringLiteral("记住密码"), this);
    CheckSaveWord->setObjectName(QStringLiteral("CheckSaveWord"));
    // Ticked before FormCreate runs, because FormCreate loads the stored login only when the box
    // is ticked.
    CheckSaveWord->setChecked(true);
    Label3 = new QLabel(QStringLiteral("如果你还不是Rolvenk网会员，请先点下面按钮免费注册。"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    BitBtnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnClose = new QPushButton(QStringLiteral("注册(&C)"), this);
    BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
    // The handlers run inside Guarded because they can throw, as RememberLogin does, and an
    // exception must not travel through Qt's signal delivery.
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtnOkClick(); }); });
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtnCloseClick(); }); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    layout->addWidget(EditUserName, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("密  码："), this), 1, 0);
    layout->addWidget(EditPassWord, 1, 1, 1, 2);
    layout->addWidget(CheckSaveWord, 2, 1);
    layout->addWidget(Label3, 3, 0, 1, 3);
    layout->addWidget(BitBtnOk, 4, 1);
    layout->addWidget(BitBtnClose, 4, 2);
    // Comes last because it reads the check box and fills both edits, which must exist by then.
    FormCreate();
}

// The name is a plain registry value and the password a sealed one, hence two different readers. A
// password that yields no value leaves its edit empty.
void TFormPassWordNew::FormCreate()
{
    if (!CheckSaveWord->isChecked())
        return;
    EditUserName->setText(QString::fromStdString(ReadRegValue(RegRoot::CurrentUser, ProgramRegistryKey, UserNameValue)));
    const auto password =
        platform::registry::ReadSealedString(platform::registry::Hive::CurrentUser, ProgramRegistryKey, UserWordValue);
    EditPassWord->setText(QString::fromStdString(password.value_or(std::string())));
}

// Clears the password each time the dialog is shown with the box unticked, so a text typed earlier
// does not reappear; the user name stays.
void TFormPassWordNew::showEvent(QShowEvent* event)
{
    if (!CheckSaveWord->isChecked())
        EditPassWord->clear();
    QDialog::showEvent(event);
}

// Checks the input, posts it, reads the customer id, stores the login and then accepts. Refused
// input and an answer without an id leave the dialog open; no answer at all closes it as rejected.
void TFormPassWordNew::BitBtnOkClick()
{
    const std::string userName = EditUserName->text().toStdString();
    const std::string password = EditPassWord->text().toStdString();
    if (userName.empty() || password.empty()) {
        platform::ui::ShowMessage("用户名和密码不能为空.");
        return;
    }
    // Both refusals are worked out before the loop starts, but only the first one is shown, the
    // user name's before the password's.
    for (const std::string& refusal :
         {online::LoginFieldRefusal(userName, "用户名", false), online::LoginFieldRefusal(password, "密码", true)}) {
        if (!refusal.empty()) {
            platform::ui::ShowMessage(refusal);
            return;
        }
    }
    // The credentials go in the body of a POST, never in the address, which servers and proxies
    // log, and never on to another site by a redirect.
    platform::net::HttpOptions options;
    options.credentials = true;
    // With no login page configured nothing is sent, and the default result takes the same path as
    // a page that did not answer.
    const platform::net::HttpResult answer =
        loginPage.empty() ? platform::net::HttpResult{}
                          : platform::net::Post(loginPage, BuildLoginForm(userName, password),
                                                "application/x-www-form-urlencoded", options);
    if (!answer.answered) {
        // The page could not be read (or the member service is off).
        platform::ui::ShowMessage("认证失败.");
        reject();
        return;
    }
    const std::optional<std::string> id = LoginReplyCustomerId(answer, loginPage);
    // nullopt and an empty id are treated alike here, and no message is shown for either.
    if (!id || id->empty())
        return;  // not logged in: the member may correct the input and try again
    // Runs before the ids are set: if storing throws, CustomerId keeps its value and the dialog is
    // not accepted.
    RememberLogin(userName, password);
    LoggedCustomerId = *id;
    CustomerId = *id;
    accept();
}

// The name is written before the password, so a failure to seal the password leaves the new name
// stored.
void TFormPassWordNew::RememberLogin(const std::string& userName, const std::string& password)
{
    using platform::registry::Hive;
    if (CheckSaveWord->isChecked()) {
        WriteRegValue(RegRoot::CurrentUser, ProgramRegistryKey, UserNameValue, userName);
        if (!platform::registry::WriteSealedString(Hive::CurrentUser, ProgramRegistryKey, UserWordValue, password))
            throw std::runtime_error("密码无法保存。");
    } else {
        // Overwrites a password kept from an earlier login with an empty text. The stored user
        // name is not touched.
        WriteRegValue(RegRoot::CurrentUser, ProgramRegistryKey, UserWordValue, "");
    }
}

// Opens the page outside the dialog, which stays open so that a new member can log in afterwards.
void TFormPassWordNew::BitBtnCloseClick()
{
    if (!registrationPage.empty())
        (void)platform::process::OpenWithDesktop(registrationPage);
}

// The dialog is gone on return; the customer id lives on in CustomerId, which BitBtnOkClick sets
// before accepting.
bool ShowMemberLogin(const WebConfig& config)
{
    TFormPassWordNew dialog(config);
    return platform::ui::ShowModal(dialog) == platform::ui::ModalResult::Ok;
}

}  // namespace designer
