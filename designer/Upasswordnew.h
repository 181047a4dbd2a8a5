// The member login dialog "Rolvenk友在线认证": sends the user name and password to the member
// login service and takes the customer id of its reply; remembers the name and, sealed, the
// password when "记住密码" is ticked.
#pragma once

#include "designer/WebConfig.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::net {
struct HttpResult;
}

namespace designer {

// The logged-in member's customer id for the rest of the run: from the command line, the
// offline configuration or a successful login. Only a log-out empties it.
extern std::string CustomerId;

// The form of a login request ("username=...&password=...", posted to the login page): the GBK
// bytes of both texts percent-encoded, so "&", "#" and Chinese arrive whole.
[[nodiscard]] std::string BuildLoginForm(std::string_view userName, std::string_view password);

// What a login answer means. Only a 200 answer whose address is still the login page counts
// (an error page or a redirect elsewhere is ignored: nullopt); its customer id is the body's
// `customerId`, "" when it is missing or "0" (not logged in).
[[nodiscard]] std::optional<std::string> LoginReplyCustomerId(const platform::net::HttpResult& answer,
                                                              std::string_view loginPageUrl);

class TFormPassWordNew : public QDialog {
public:
    // The service pages come from the configuration; a host left empty turns its page off.
    explicit TFormPassWordNew(const WebConfig& config, QWidget* parent = nullptr);

    void BitBtnOkClick();
    void BitBtnCloseClick();

    QLineEdit* EditUserName;
    QLineEdit* EditPassWord;
    QCheckBox* CheckSaveWord;
    QLabel* Label3;
    QPushButton* BitBtnOk;
    QPushButton* BitBtnClose;

    std::string LoggedCustomerId = "0";
    // Set by the caller: 0 saving from the plan view, 1 from the 3D view; the coins the action
    // costs (0 for saving).
    int LoginPurpose = 0;
    int CoinCost = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void RememberLogin(const std::string& userName, const std::string& password);

    std::string loginPage;
    std::string registrationPage;
};

}  // namespace designer
