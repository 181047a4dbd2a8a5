// The merchant login: request, answer and the check code's table.
#include "designer/online/Uauthorize.h"

#include "designer/UpubfuntionKeys.h"
#include "designer/online/LoginFields.h"
#include "designer/online/OnlineErrors.h"

#include "platform/net/Http.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace designer::online {

namespace {

// The text inside the answer's body element, or the whole answer when it has none.
std::string MerchantBodyText(const std::string& html)
{
    const std::size_t open = html.find("<body");
    const std::size_t start = open == std::string::npos ? std::string::npos : html.find('>', open);
    if (start == std::string::npos)
        return html;
    const std::size_t end = html.find("</body>", start);
    return html.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

std::string MerchantLoginUrl(std::string_view memberHost)
{
    if (memberHost.empty())
        return {};
    const std::string base = memberHost.find("://") == std::string_view::npos ? "https://" + std::string(memberHost)
                                                                              : std::string(memberHost);
    return base + "/login/merchant.asp";
}

std::string BuildMerchantLoginForm(std::string_view userName, std::string_view password)
{
    return "username=" + platform::net::PercentEncode(LoginFieldGbk(userName))
           + "&password=" + platform::net::PercentEncode(LoginFieldGbk(password));
}

TFormAuthorize::TFormAuthorize(std::string merchantLoginUrl, int& merchantUserId, QWidget* parent)
    : QDialog(parent), loginUrl(std::move(merchantLoginUrl)), merchantUserId(merchantUserId)
{
    setObjectName(QStringLiteral("FormAuthorize"));
    setWindowTitle(QStringLiteral("商家认证"));
    setFixedSize(312, 185);
    EditUserName = new QLineEdit(this);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditPassWord = new QLineEdit(this);
    EditPassWord->setObjectName(QStringLiteral("EditPassWord"));
    EditPassWord->setEchoMode(QLineEdit::Password);
    Label4 = new QLabel(QStringLiteral("商家账号请向Rolvenk网客服申请开通。"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    BitBtnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { ShowingErrors([this] { BitBtnOkClick(); }); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    layout->addWidget(EditUserName, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("密    码："), this), 1, 0);
    layout->addWidget(EditPassWord, 1, 1);
    layout->addWidget(Label4, 2, 0, 1, 2);
    layout->addWidget(BitBtnOk, 3, 1, Qt::AlignRight);
}

void TFormAuthorize::BitBtnOkClick()
{
    const std::string userName = EditUserName->text().toStdString();
    const std::string password = EditPassWord->text().toStdString();
    if (userName.empty() || password.empty()) {
        platform::ui::ShowMessage("用户名和密码不能为空.");
        return;
    }
    for (const std::string& refusal : {LoginFieldRefusal(userName, "用户名", false), LoginFieldRefusal(password, "密码", true)}) {
        if (!refusal.empty()) {
            platform::ui::ShowMessage(refusal);
            return;
        }
    }
    if (loginUrl.empty())
        return;  // no member site: no page answers, and the dialog waits to be closed
    // The password goes to the member site only, never on to another site by a redirect.
    platform::net::HttpOptions options;
    options.credentials = true;
    CppWebBrowser1DocumentComplete(platform::net::Post(loginUrl, BuildMerchantLoginForm(userName, password),
                                                       "application/x-www-form-urlencoded", options));
}

void TFormAuthorize::CppWebBrowser1DocumentComplete(const platform::net::HttpResult& answer)
{
    if (!answer.answered || loginUrl.empty() || answer.finalUrl.rfind(loginUrl, 0) != 0)
        return;
    const platform::text::Converted utf8 = platform::text::GbkToUtf8(answer.body);
    ReadAnswer(platform::text::ReplaceAll(MerchantBodyText(utf8.ok() ? utf8.text : answer.body), "&amp;", "&"));
}

void TFormAuthorize::ReadAnswer(const std::string& text)
{
    const std::string code = GetKeyValue("CheckCode", text);
    if (code.empty()) {
        reject();
        return;
    }
    int value = 0;
    if (!platform::text::TryParseInt(code, value)) {
        platform::ui::ShowMessage("认证失败.");
        reject();
        return;
    }
    switch (value) {
    case 0: {
        int id = 0;
        merchantUserId = platform::text::TryParseInt(GetKeyValue("UserID", text), id) ? id : 1;
        accept();
        return;
    }
    case 1:
        platform::ui::ShowMessage("你没有权限.");
        return;
    case 2:
        platform::ui::ShowMessage("该用户已被锁定.");
        return;
    case 3:
        platform::ui::ShowMessage("用户名或密码不正确，请重新输入.");
        return;
    default:
        platform::ui::ShowMessage("验证失败.");
        reject();
        return;
    }
}

}  // namespace designer::online
