// The merchant login dialog "商家认证": the user name and password posted to the merchant login
// page, whose check code decides; a successful login keeps the merchant's user id for the run.
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::net {
struct HttpResult;
}

namespace designer::online {

// The merchant login page: the member site's "/login/merchant.asp" (https when the host names
// no scheme, as the credentials travel in it); "" while the site is off.
[[nodiscard]] std::string MerchantLoginUrl(std::string_view memberHost);

// "username=...&password=..." with the GBK bytes of both percent-encoded, so "&", "#" and
// Chinese arrive whole.
[[nodiscard]] std::string BuildMerchantLoginForm(std::string_view userName, std::string_view password);

class TFormAuthorize : public QDialog {
public:
    // `merchantUserId` is the run's merchant id (below 0: no merchant logged in), set here by a
    // successful login and never cleared.
    TFormAuthorize(std::string merchantLoginUrl, int& merchantUserId, QWidget* parent = nullptr);

    QLineEdit* EditUserName;
    QLineEdit* EditPassWord;
    QLabel* Label4;
    QPushButton* BitBtnOk;

    void BitBtnOkClick();
    // The login page's answer. Only an answer whose address begins with the merchant page is
    // read; any other (an error page, a redirect elsewhere, no answer) is ignored.
    void CppWebBrowser1DocumentComplete(const platform::net::HttpResult& answer);

private:
    void ReadAnswer(const std::string& text);

    std::string loginUrl;
    int& merchantUserId;
};

}  // namespace designer::online
