// "材料产品": a product chosen in the online catalogue and its picture fetched into "\WebBase\".
// What a page hands over names a file and an address: the number must be one plain file name
// and the address http or https, and a picture is only kept once it arrived whole and decodes.
#include "paving/view/Umainform.h"

#include "paving/model/ProductDatabase.h"
#include "paving/model/TObjectWD.h"

#include "designer/UpubfuntionKeys.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/net/Http.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace paving {

namespace {

constexpr char DownloadFailedMessage[] = "产品图片下载失败，请咨询在线客服。";

}  // namespace

void TMainForm::SetWebProductPicker(WebProductPicker picker, std::string catalogue)
{
    webPicker = std::move(picker);
    catalogueUrl = std::move(catalogue);
    Btnselectimg->setEnabled(static_cast<bool>(webPicker.Show));
}

std::string TMainForm::ChooseWebProduct(const std::string& typeId)
{
    const std::string page = catalogueUrl + "?typeid=" + typeId;
    const std::optional<std::string> record = webPicker.Show(page + "&customerId=" + CustomerId);
    if (!record || designer::GetKeyValue("PartsID", *record).empty())
        return {};
    if (webPicker.Post)
        webPicker.Post(page + "&" + *record);
    const std::string number = designer::GetKeyValue("PartsNumber", *record);
    if (!IsSafeProductNumber(number))
        return {};
    const std::string target = platform::fs::ProgramPath("\\WebBase\\" + number + ".jpg");
    (void)platform::fs::CreateFolder(platform::fs::ProgramPath("\\WebBase"));
    if (platform::fs::Exists(target))
        return *record;
    if (!DownloadFile(designer::GetKeyValue("UrlPath", *record), target)) {
        (void)platform::ui::MessageBox(DownloadFailedMessage, "提示", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::None, winId());
        return {};
    }
    return platform::fs::Exists(target) ? *record : std::string();
}

bool TMainForm::DownloadFile(const std::string& url, const std::string& target)
{
    // The stream takes http and https only: a page's file:// address is refused there.
    std::string picture;
    platform::net::StreamHandlers handlers;
    std::int64_t total = -1;
    handlers.OnAnswer = [&total](long status, std::int64_t length) {
        total = length;
        return status >= 200 && status < 300;
    };
    handlers.OnBlock = [&](std::string_view block) {
        picture.append(block);
        if (total > 0) {
            const auto percent = static_cast<std::int64_t>(picture.size()) * 100 / total;
            statusPanels[4]->setText(QStringLiteral("已下载：%1%").arg(percent));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    };
    platform::net::StreamOptions options;
    options.maxBytes = MaxPictureBytes;
    const platform::net::StreamResult result = platform::net::GetStream(url, handlers, options);
    if (!result.answered || result.status < 200 || result.status >= 300 || !result.complete)
        return false;
    // An error page or a broken picture would stand for the product from now on.
    if (QImage::fromData(reinterpret_cast<const uchar*>(picture.data()), static_cast<int>(picture.size())).isNull())
        return false;
    return platform::fs::WriteFile(target, picture);
}

}  // namespace paving
