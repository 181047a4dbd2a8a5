// Product downloads of the main window and the insertion of downloaded products: the HTTP
// component's stand-in fetches one file at a time on the GUI thread (pumping events so the
// progress shows and "中止" works) and raises its outcome before StartHttpDownload returns.
#include "designer/Umain.h"

#include "designer/CatalogueRecords.h"
#include "designer/Uformweb.h"
#include "designer/online/Ufromproduct.h"

#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/StdioFile.h"
#include "platform/net/Http.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>

#include <stdexcept>
#include <utility>

namespace designer {

namespace {

// Download requests arrive through the Services callbacks, which record purpose and target file in
// members before StartHttpDownload streams the answer into a ".part" file. Events run between
// blocks, so an abort or a second download can start inside the first; httpGeneration tells each
// transfer whether it is still the current one. A finished transfer ends in one of the NMHTTP1
// handlers, and the success handler unpacks or inserts the product according to its SubType and
// DownloadPurpose. The inserting methods read CurrentProductText, so SetCurrentProduct has to be
// called before a download starts.
std::string DecimalText(long long value)
{
    return platform::text::FormatInt(value);
}

}  // namespace

void TFormMain::ConnectProductServices()
{
    Services.ChooseProduct = [this](const std::string& url) -> std::optional<std::string> {
        FormProductIE->StartUrl = url;
        if (platform::ui::ShowModal(*FormProductIE) != platform::ui::ModalResult::Ok)
            return std::nullopt;
        return FormProductIE->ResultText;
    };
    Services.NavigateChooser = [this](const std::string& url) {
        online::TFormProductIE::NavigatePost(FormProductIE->CppWebBrowser(), url, "");
    };
    // The handlers take no arguments about the job, so purpose and path must be in the members
    // before the transfer begins.
    Services.StartHttpDownload = [this](const std::string& url, const std::string& path, DownloadKind kind) {
        DownloadPurpose = static_cast<int>(kind);
        PendingDownloadFile = path;
        // Cleared first because StartHttpDownload also returns 1 for a failed or aborted transfer;
        // only NMHTTP1Success sets the flag, and the caller needs both.
        httpSucceeded = false;
        return StartHttpDownload(url, path) == 1 && httpSucceeded;
    };
    Services.SetCurrentProduct = [this](const std::string& product) { CurrentProductText = product; };
    Services.BuildPartRecord = [this](const std::string& product) { return BuildPartRecord(product); };
    Services.InsertBlockPart = [this](const std::string& number) { InsertBlockPart(number); };
    Services.InsertModelPart = [this](const std::string& number) { InsertModelPart(number); };
    if (FormWeb)
        FormWeb->AbortDownload = [this] { AbortHttpDownload(); };
    HttpPump = [] { QCoreApplication::processEvents(); };
}

// Returns 1 once the transfer has run its course, whether it succeeded, failed or was aborted, and
// 0 when an exception stopped it. In the latter case no outcome handler is called from here, so no
// message appears.
int TFormMain::StartHttpDownload(const std::string& url, const std::string& file)
{
    try {
        (void)platform::fs::SetCurrentFolder(AppDir);
        if (platform::fs::Exists(file))
            (void)platform::fs::DeleteFile(file);
        // A new download ends the one before (the component has one connection).
        const std::uint64_t generation = ++httpGeneration;
        // Compares this call's own number with the member. If download 5 is running and an abort
        // raises the member to 6, the check for 5 stays false from then on.
        const auto current = [this, generation] { return httpGeneration == generation; };
        const std::string partial = file + ".part";
        platform::fs::FilePtr out = platform::fs::OpenFile(partial, "wb");
        if (!out)
            throw std::runtime_error("无法创建文件“" + platform::fs::DisplayPath(file) + "”。");
        httpRunning = true;
        std::int64_t total = -1;
        std::int64_t received = 0;
        bool written = true;
        platform::net::StreamHandlers handlers;
        // Keeps the announced length for the progress display and refuses a status outside 200 to
        // 299, so the body of an error page is not written to disk.
        handlers.OnAnswer = [&](long status, std::int64_t length) {
            total = length;
            return current() && status >= 200 && status < 300;
        };
        handlers.OnBlock = [&](std::string_view block) {
            // A short write, such as on a full disk, ends the transfer and is remembered in
            // written, so that the file cannot count as complete.
            if (std::fwrite(block.data(), 1, block.size(), out.get()) != block.size()) {
                written = false;
                return false;
            }
            received += static_cast<std::int64_t>(block.size());
            NMHTTP1PacketRecvd(received, total);
            if (HttpPump)
                HttpPump();
            // Asked after the pump, not before it: the events just handled may have aborted or
            // replaced this download.
            return current();
        };
        handlers.OnIdle = [&] {
            if (HttpPump)
                HttpPump();
            return current();
        };
        const platform::net::StreamResult result = platform::net::GetStream(url, handlers);
        // The flush stands first in the expression so that it runs even after a failed write. The
        // file is then closed before it is deleted or moved, because Windows may refuse either on
        // an open file.
        written = std::fflush(out.get()) == 0 && written;
        out.reset();
        // httpRunning is left alone here: an abort has already cleared it, and after a replacement
        // it belongs to the newer download.
        if (!current()) {
            // Aborted or replaced: the unfinished file goes, no outcome is raised.
            (void)platform::fs::DeleteFile(partial);
            return 1;
        }
        httpRunning = false;
        const bool ok = result.answered && result.status >= 200 && result.status < 300 && result.complete && written;
        // The downloaded bytes become the file only once the whole answer is there.
        if (ok && MoveFileOver(partial, file)) {
            NMHTTP1Success(0);
            return 1;
        }
        (void)platform::fs::DeleteFile(partial);
        // An answer with a bad status, a cut-off body, a write error or a failed move all count as
        // a failure; only a request without any answer is reported as a connection error.
        if (result.answered)
            NMHTTP1Failure(0);  // an error page is no product
        else
            NMHTTP1ConnectionFailed();
        return 1;
    } catch (const std::exception&) {
        httpRunning = false;
        return 0;
    }
}

// Sets httpSucceeded before inserting anything, so the flag tells that the file arrived, not that
// the product was placed.
void TFormMain::NMHTTP1Success(int Cmd)
{
    if (Cmd != 0)
        return;
    httpSucceeded = true;
    if (FormWeb)
        FormWeb->Panel1->hide();
    const std::string type = GetKeyValue("SubType", CurrentProductText);
    // SubType "0" is a package: it is unpacked into temp, which is emptied first so that leftovers
    // of an earlier package are not copied into files along with this one.
    if (type == "0") {
        const std::string number = GetKeyValue("PartsNumber", CurrentProductText);
        const std::string temp = AppDir + "\\WebBase\\temp";
        const std::string files = AppDir + "\\WebBase\\files";
        (void)platform::fs::CreateFolder(temp);
        (void)platform::fs::CreateFolder(files);
        (void)DeleteFilesByMask(temp, "*.*");
        (void)UnzipArchive(PendingDownloadFile, temp, PackagePassword());
        // InsertModelPart and InsertBlockPart look for the number plus an extension in files, so
        // the unpacked files are renamed to the product's number before they are copied there.
        if (IsPlainFileTitle(number)) {
            for (const char* mask : {"*.c3d", "*.qvm", "*.png", "*.x", "*.3ds", "*.dwg", "*.qvw"})
                (void)RenameFilesExt(temp, mask, number);
        }
        (void)CopyFilesByMask(temp, "*.*", files);
    }
    // Purpose 0 inserts into the plan and 1 into the 3D view; with other values the file is only
    // stored.
    if (DownloadPurpose == 0) {
        const std::string title = GetFileTitle(PendingDownloadFile);
        if (type == "2")
            PlaceMaterialPicture(title);
        else
            InsertBlockPart(title);
    } else if (DownloadPurpose == 1) {
        if (type == "2")
            Send3dCommand(protocol::CommandDropMaterial, PendingDownloadFile + "!" + CurrentProductText);
        else
            InsertModelPart(GetKeyValue("PartsNumber", CurrentProductText));
    }
}

// Only a download for the 3D view with an IconNumber has a placeholder to take away; in other
// cases nothing is sent.
void TFormMain::RemoveDownloadPlaceholder()
{
    const std::string icon = GetKeyValue("IconNumber", CurrentProductText);
    if (DownloadPurpose == 1 && !icon.empty())
        Send3dCommand(protocol::CommandRemovePlaceholder, icon);
}

void TFormMain::NMHTTP1Failure(int Cmd)
{
    if (Cmd != 0)
        return;
    if (FormWeb)
        FormWeb->Panel1->hide();
    if (platform::fs::Exists(PendingDownloadFile))
        (void)platform::fs::DeleteFile(PendingDownloadFile);
    RemoveDownloadPlaceholder();
    // Purposes from 3 upwards fail without a message box.
    if (DownloadPurpose < 3)
        platform::ui::ShowMessage("下载失败。");
}

void TFormMain::NMHTTP1ConnectionFailed()
{
    if (FormWeb)
        FormWeb->Panel1->hide();
    RemoveDownloadPlaceholder();
    // A report picture that cannot be fetched only leaves its cell empty.
    if (DownloadPurpose < 3)
        platform::ui::ShowMessage("网络连接失败。");
}

void TFormMain::NMHTTP1PacketRecvd(std::int64_t received, std::int64_t total)
{
    // A length that is unknown or zero gives no percentage, and this also keeps the division below
    // from dividing by zero.
    if (total <= 0)
        return;
    // Multiplied before dividing, as integer division would otherwise give 0 until the end: 512 of
    // 2048 bytes is 51200 / 2048 = 25.
    const int percent = static_cast<int>(received * 100 / total);
    if (FormWeb && FormWeb->isVisible() && !FormWeb->isMinimized()) {
        FormWeb->StatusPanels[3]->setText(QString::number(percent) + QLatin1Char('%'));
        FormWeb->Panel1->show();
        FormWeb->ProgressBar1->setValue(percent);
    } else {
        SetHelpTextColor("已下载：" + DecimalText(percent) + "%", 255);
    }
}

// Runs from an event handled inside the transfer's own pump, so it only changes the state;
// StartHttpDownload still holds the open file and cleans up when control returns to it. No outcome
// is raised, and the placeholder is therefore removed here.
void TFormMain::AbortHttpDownload()
{
    if (!httpRunning)
        return;
    httpRunning = false;
    ++httpGeneration;  // the running download stops before its next block and deletes its file
    RemoveDownloadPlaceholder();
}

std::string TFormMain::BuildPartRecord(const std::string& productText) const
{
    return designer::BuildPartRecord(productText, IniSettings);
}

void TFormMain::InsertModelPart(const std::string& number)
{
    InsertModelPartFromText(number, CurrentProductText);
}

void TFormMain::InsertModelPartFromText(const std::string& number, const std::string& productText)
{
    std::string model;
    // A number that is not a plain file title skips the search and ends in the same message as a
    // missing model.
    if (IsPlainFileTitle(number)) {
        // The order is the preference: with both a .c3d and a .3ds on disk, the .c3d is used.
        for (const char* extension : {".c3d", ".x", ".3ds"}) {
            const std::string path = AppDir + "\\WebBase\\files\\" + number + extension;
            if (platform::fs::Exists(path)) {
                model = path;
                break;
            }
        }
    }
    if (model.empty()) {
        platform::ui::ShowMessage("模型文件不存在。");
        return;
    }
    Send3dCommand(protocol::CommandAddProduct, ModelPartRecord(number, model, productText, IniSettings));
}

// Prefers the .png over the .qvw and returns silently when neither exists. The record of a picture
// carries its pixel size, while that of a .qvw carries the drawing data itself.
void TFormMain::InsertBlockPart(const std::string& number)
{
    if (!IsPlainFileTitle(number))
        return;
    std::string block = AppDir + "\\WebBase\\files\\" + number + ".png";
    if (!platform::fs::Exists(block))
        block = AppDir + "\\WebBase\\files\\" + number + ".qvw";
    if (!platform::fs::Exists(block))
        return;
    std::string extra;
    if (platform::fs::HasExtension(block, ".png")) {
        const auto [width, height] = GetPngSize(block);
        extra = "&bmpfw1=" + DecimalText(width) + "&bmpfh1=" + DecimalText(height);
    } else {
        extra = "&data1=" + GetBlockDwgData(block);
    }
    SetMovieVariable(protocol::movie::PeiJian, BlockPartRecord(number, block, extra, CurrentProductText, IniSettings));
}

void TFormMain::PlaceMaterialPicture(const std::string& number)
{
    if (!IsPlainFileTitle(number))
        return;
    const std::string picture = AppDir + "\\WebBase\\" + number + ".jpg";
    const auto path = platform::fs::Resolve(picture);
    if (!path)
        return;
    // 600 stands for whatever PartsSpecs does not give. "800*300" yields width 800 and length 300,
    // "800" yields 800 and 600, and "abc*300" yields 600 and 300.
    int width = 600;
    int length = 600;
    if (const std::string specs = GetKeyValue("PartsSpecs", CurrentProductText); !specs.empty()) {
        const StringList parts = SplitText(specs, "*");
        const auto whole = [](const std::string& text, int& value) {
            double number = 0;
            // Fractions are cut off, so "12.7" becomes 12.
            value = platform::text::TryParseDouble(Trim(text), number) ? static_cast<int>(number) : 600;
        };
        if (!parts.empty())
            whole(parts[0], width);
        if (parts.size() > 1)
            whole(parts[1], length);
    }
    QImageReader reader(QString::fromStdString(path->string()), "jpg");
    const QImage image = reader.read();
    // A picture that cannot be decoded ends here, before any movie variable has been changed.
    if (image.isNull())
        return;
    QWidget* movie = ShockwaveFlash1->Widget();
    movie->setFocus();
    SetMovieVariable(protocol::movie::BmpFileWidth, DecimalText(image.width()));
    SetMovieVariable(protocol::movie::BmpFileHeight, DecimalText(image.height()));
    // The pointer is read now, after the download, so the material lands where the mouse is at
    // this moment and not where it was when the download began.
    const QPoint mouse = movie->mapFromGlobal(QCursor::pos());
    // Takes off the movie's offset in the widget, then scales to stage units: mouse 250, offset 50
    // and scale 2 give (250 - 50) * 2 = 400.
    const int xpos = static_cast<int>((static_cast<float>(mouse.x()) - Fit.MovieOffsetX) * Fit.MovieScale);
    const int ypos = static_cast<int>((static_cast<float>(mouse.y()) - Fit.MovieOffsetY) * Fit.MovieScale);
    const std::string info = protocol::PackProductRecord(CurrentProductText);
    SetMovieVariable(protocol::movie::BitmapPos, "bitmap=" + picture + "&xpos=" + DecimalText(xpos) + "&ypos=" + DecimalText(ypos)
                                              + "&width=" + DecimalText(width) + "&length=" + DecimalText(length) + "&info=" + info);
}

}  // namespace designer
