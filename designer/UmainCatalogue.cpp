// The catalogue window and products dropped from it: the drop component follows the view, a
// dropped link is turned into the product record (looked up on the product service when the
// link carries only the id), and the product is inserted at once or downloaded first.
#include "designer/Umain.h"

#include "designer/CatalogueRecords.h"
#include "designer/ExceptionDisplay.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformweb.h"
#include "designer/online/WebService.h"

#include "dragdrop/Moledragdrop.h"
#include "protocol/HostProtocol.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QLabel>
#include <QRandomGenerator>
#include <QToolButton>

namespace designer {

namespace {

constexpr char DragHelp[] = "在产品图标上按住鼠标左键将产品拖拽至所需位置";

// Links arrive in the 8-bit code page; a text that is no GBK is taken as it is.
std::string LinkText(const std::string& ansi)
{
    platform::text::Converted utf8 = platform::text::GbkToUtf8(ansi);
    return utf8.ok() ? std::move(utf8.text) : ansi;
}

}  // namespace

void TFormMain::CreateCatalogueRoad()
{
    MOleDragDrop1 = std::make_unique<dropkit::TMOleDragDrop>();
    MOleDragDrop1->OnDragDrop = [this](dropkit::TMOleDragDrop*, const dropkit::IDataObject& data, std::uint32_t,
                                       dropkit::TPoint, std::uint32_t&, dropkit::tagFORMATETC&) {
        Guarded([&] { MOleDragDrop1DragDrop(data); });
    };
    MOleDragDrop1->SetDropControl(ShockwaveFlash1->Widget());
    connect(SButtonProduct, &QToolButton::clicked, this, [this] { Guarded([this] { SButtonWebpartsClick(); }); });
}

void TFormMain::NameDropControl()
{
    if (MOleDragDrop1)
        MOleDragDrop1->SetDropControl(GetViewMode() == 3 ? Panel3D : ShockwaveFlash1->Widget());
}

void TFormMain::SButtonWebpartsClick()
{
    const std::string page = HostUrl(Config.ProductHost, "/newpartsbase/partsbaseall.html");
    if (page.empty() || !FormWeb)
        return;  // no product site configured
    if (!BrowserProblem.empty()) {
        platform::ui::ShowMessage(BrowserProblem);
        SButtonBuildingClick(SButtonObject);  // the bundled catalogue instead
        return;
    }
    PanelTab->hide();
    PanelPage->hide();
    PanelFunc->show();
    ResetDrawTools();

    FormWeb->hide();
    FormWeb->setWindowTitle(QStringLiteral("Rolvenk网家居产品"));
    FormWeb->PageUrl = page + "?customerId=" + CustomerId;
    FormWeb->PostData = "Qv3dVersion=" + platform::text::FormatInt(Exchange3d.Qv3dVersionNumber);
    FormWeb->resize(580, 700);
    FormWeb->move(geometry().left() + 5, geometry().top() + 50);
    FormWeb->showNormal();

    if (GetViewMode() == 3)
        SetHelpText(DragHelp);
    else
        SetMovieVariable(protocol::movie::ShowHelp, DragHelp);
}

void TFormMain::MOleDragDrop1DragDrop(const dropkit::IDataObject& DataObject)
{
    std::string text;
    if (MOleDragDrop1->GetDropData(DataObject, dropkit::TMDropType::mdtUrl, text)) {
        text = LinkText(text);
    } else {
        std::vector<std::string> files;
        if (!MOleDragDrop1->GetDropData(DataObject, dropkit::TMDropType::mdtFiles, files) || files.empty())
            return;
        text = files.front();
    }
    const std::optional<DroppedLink> link = ReadDroppedLink(text);
    if (!link)
        return;

    std::string product;
    if (GetKeyValue("PartsNumber", link->query).empty()) {
        int partsid = 0;
        if (!TryStrToInt(link->id, partsid) || !WebService)
            return;  // refused quietly, as the drop component refuses a failing handler
        std::unique_ptr<online::PInfo> info;
        try {
            info = WebService->GetProductById(partsid);
        } catch (const std::exception&) {
            return;
        }
        if (!info)
            return;
        product = BuildProductText(link->id, *info);
    } else {
        product = ProductTextFromQuery(link->query);
    }
    // The product number names a file of the program folder: one name, nothing that leaves it.
    const std::string number = GetKeyValue("PartsNumber", product);
    if (!IsPlainFileTitle(number))
        return;
    const std::string type = GetKeyValue("SubType", product);
    const std::string folder = AppDir + "\\WebBase";
    (void)platform::fs::CreateFolder(folder);
    if (!platform::fs::Join(folder, number + (type == "2" ? ".jpg" : ".qvp")))
        return;
    CurrentProductText = product;
    const std::string address = GetKeyValue("UrlPath", CurrentProductText);
    const std::string file = folder + "\\" + number + (type == "2" ? ".jpg" : ".qvp");

    const bool present = platform::fs::Exists(file);
    const auto* reload = findChild<QAction*>(QStringLiteral("N3DReload"));
    const bool reloading = present && reload != nullptr && reload->isChecked();
    if (!address.empty() && (!present || reloading)) {
        PendingDownloadFile = file;
        DownloadPurpose = GetViewMode() == 2 ? 0 : 1;
        if (type != "2" && GetViewMode() == 3) {
            // The placeholder stands in the scene while the package downloads.
            CurrentProductText += "&IconNumber=" + platform::text::FormatInt(QRandomGenerator::global()->bounded(32768));
            Send3dCommand(protocol::CommandCreatePlaceholder, BuildPartRecord(CurrentProductText));
        }
        if (FormWeb)
            FormWeb->StatusPanels[3]->setText(QStringLiteral("0%"));
        if (StartHttpDownload(address, file) == 0) {
            // Nothing was fetched: no progress panel, and no placeholder left in the scene.
            if (FormWeb)
                FormWeb->Panel1->hide();
            RemoveDownloadPlaceholder();
        }
        return;
    }
    if (type == "2") {
        if (GetViewMode() == 2)
            PlaceMaterialPicture(number);
        else
            Send3dCommand(protocol::CommandDropMaterial, file + "!" + CurrentProductText);
    } else if (type == "0") {
        if (GetViewMode() == 2)
            InsertBlockPart(number);
        else
            InsertModelPart(number);
    }
}

}  // namespace designer
