// The cloud render window's picture: fetched into the output folder, opened and saved.
#include "designer/online/THttpGetThread.h"
#include "designer/online/Uformrcloud.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderWrite.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace designer::online {

namespace {

// The picture's file name from its address: the part after the last "/", refused (empty) when
// it would not stay one file in the output folder.
std::string CloudPictureName(const std::string& imagePath)
{
    const std::size_t slash = imagePath.rfind('/');
    std::string name = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
    const std::size_t query = name.find_first_of("?#");
    if (query != std::string::npos)
        name.resize(query);
    if (name.empty() || name.find('\\') != std::string::npos || name == "." || name == "..")
        return {};
    return name;
}

QImage LoadCloudJpeg(const std::string& file)
{
    const std::optional<std::filesystem::path> path = platform::fs::Resolve(file);
    return path ? QImage(QString::fromStdString(path->string()), "JPG") : QImage();
}

}  // namespace

void TFormRCloud::FetchPicture(const std::string& imagePath)
{
    const std::string output = programFolder + "\\cloud\\output";
    if (!platform::fs::CreateFolder(programFolder + "\\cloud") || !platform::fs::CreateFolder(output))
        throw std::runtime_error("云渲染输出文件夹无法建立。");
    if (imagePath.empty())
        return;
    const std::string name = CloudPictureName(imagePath);
    const std::optional<std::filesystem::path> joined = name.empty() ? std::nullopt : platform::fs::Join(output, name);
    if (!joined) {
        // A picture address that would write outside the output folder is not fetched.
        platform::ui::ShowMessage("渲染图下载失败，请咨询在线客服。");
        return;
    }
    const std::string file = joined->string();
    if (!platform::fs::Exists(file) && !DownloadPicture(imagePath, file))
        return;
    if (!platform::fs::Exists(file))
        return;  // the download failed and said so
    QImage image = LoadCloudJpeg(file);
    if (image.isNull()) {
        const platform::ui::Answer again =
            platform::ui::MessageBox("下载文件有问题，是否重新下载？", "操作提示：", platform::ui::Buttons::YesNo,
                                     platform::ui::Icon::Question);
        if (again != platform::ui::Answer::Yes || !DownloadPicture(imagePath, file))
            return;
        image = LoadCloudJpeg(file);
    }
    if (image.isNull())
        return;
    SetThumbnail(image);
    pictureFile = file;
}

bool TFormRCloud::DownloadPicture(const std::string& url, const std::string& file)
{
    ProgressBar1->setMaximum(100);
    std::shared_ptr<THttpGetThread> worker;
    try {
        worker = std::make_shared<THttpGetThread>(this);
    } catch (const std::exception&) {
        platform::ui::ShowMessage("渲染图下载失败，请咨询在线客服。");
        return false;
    }
    worker->URL = url;
    worker->OutFileName = file;
    worker->OnProgress = [this](QObject*, std::int64_t position, std::int64_t max, int) {
        LabelProType->setText(QStringLiteral("下载"));
        PanelProgress->show();
        ProgressBar1->setValue(DownloadPercent(position, max));
    };
    worker->OnComplete = [this](QObject*, int) { PanelProgress->hide(); };
    worker->OnError = [this](QObject*, int, int) {
        platform::ui::ShowMessage("下载失败。");
        PanelProgress->hide();
    };
    RunWorkerInline(*worker);
    if (!worker->Successed())
        (void)platform::fs::DeleteFile(file);  // a broken file would pass for the picture next time
    return true;
}

void TFormRCloud::ImageRenderClick()
{
    if (picture.isNull())
        return;
    if (EditRenderType->text() == QStringLiteral("全景图")) {
        // The player opens the file that was fetched, whatever the service named it.
        if (ShowPanorama)
            ShowPanorama(pictureFile);
        return;
    }
    if (ShowPicture)
        ShowPicture(picture);
}

void TFormRCloud::BitBtnSaveClick()
{
    if (picture.isNull())
        return;
    platform::ui::SaveDialog dialog;
    dialog.DefaultExt = "jpg";
    dialog.Filter = "Jpeg图像(*.jpg)|*.jpg";
    do {
        if (!dialog.Execute())
            return;
    } while (!platform::ui::MayReplace({{dialog.FileName}, {}}, "提示"));
    // Encoded first: a write that fails leaves an old picture of that name whole.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(100);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(picture)
        || !platform::fs::WriteFile(dialog.FileName, std::string_view(jpeg.constData(), std::size_t(jpeg.size()))))
        platform::ui::ShowMessage("图像文件无法保存。" + platform::fs::FailedWriteReasonLine(dialog.FileName));
}

}  // namespace designer::online
