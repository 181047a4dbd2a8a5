// Pictures for the plan: the movie's thumbnails, pictures it asks for, picture blocks and the
// floor-plan picture traced as an underlay.
#include "designer/Umain.h"

#include "designer/PlanCommandRules.h"
#include "designer/Uformhxpreview.h"
#include "designer/Usnapset.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QTime>

#include <stdexcept>

namespace designer {

namespace {

constexpr char JpegFilter[] = "图像文件 (*.jpg)|*.jpg";

// Failure leaves as an exception, so callers never see a null picture. A file that could not be
// read stops at the first test, before its bytes are touched.
QImage LoadJpeg(const std::string& path)
{
    const auto bytes = platform::fs::ReadFile(path);
    QImage picture;
    if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                        static_cast<int>(bytes->size()), "JPG"))
        throw std::runtime_error("JPEG图像无法读取：" + platform::fs::DisplayPath(path));
    return picture;
}

// The program folder is current again when the command ends, also after an error.
class BackToAppDir {
public:
    // Keeps a reference, so the string passed in must outlive the guard; the commands below pass
    // the form's own AppDir.
    explicit BackToAppDir(const std::string& appDir) : appDir(appDir) {}
    ~BackToAppDir() { (void)platform::fs::SetCurrentFolder(appDir); }
    // A copy would set the folder a second time, at the end of its own life.
    BackToAppDir(const BackToAppDir&) = delete;
    BackToAppDir& operator=(const BackToAppDir&) = delete;

private:
    const std::string& appDir;
};

}  // namespace

// Two ways to end without a picture: cancelling gives nullopt, which callers take as a quiet stop,
// while an unreadable file throws out of the calling command.
std::optional<std::pair<std::string, QImage>> TFormMain::ChooseJpeg()
{
    OpenPictureDialog1.Filter = JpegFilter;
    if (!OpenPictureDialog1.Execute())
        return std::nullopt;
    return std::pair{OpenPictureDialog1.FileName, LoadJpeg(OpenPictureDialog1.FileName)};
}

// A missing file is passed over silently, but one that exists and cannot be decoded throws. The
// thumbnail keeps the picture's file name, so pictures of the same name from different folders
// share one target.
void TFormMain::NormalImage(const std::string& path)
{
    if (!platform::fs::Exists(path))
        return;
    // Decoded here only for its size; ResizeJpegFile is given the path, not this picture.
    const QImage picture = LoadJpeg(path);
    const auto [width, height] = ThumbnailSize(picture.width(), picture.height());
    const std::string temp = AppDir + "\\temp";
    if (!platform::fs::Exists(temp))
        (void)platform::fs::CreateFolder(temp);
    // The name comes from the movie: it stays inside the temporary folder.
    const auto target = platform::fs::Join(temp, GetPathFileName(path));
    if (!target)
        return;
    (void)ResizeJpegFile(path, target->string(), width, height);
}

// Nothing reaches the movie until a picture has loaded, so cancelling or a bad file leaves its
// variables as they were. A picture of 800 by 600 pixels sends "800" and "600".
void TFormMain::GetJpg()
{
    const BackToAppDir back(AppDir);
    OpenPictureDialog1.InitialDir = AppDir + "\\maps";
    const auto chosen = ChooseJpeg();
    if (!chosen)
        return;
    const auto& [path, picture] = *chosen;
    SetMovieVariable(protocol::movie::BmpFileNow, path);
    SetMovieVariable(protocol::movie::BmpFileWidth, platform::text::FormatInt(picture.width()));
    SetMovieVariable(protocol::movie::BmpFileHeight, platform::text::FormatInt(picture.height()));
    SetMovieVariable(protocol::movie::BmpFileTime, QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat).toStdString());
}

// Unlike GetJpg, this sets no starting folder on the shared dialog and ends by handing the movie a
// block record.
void TFormMain::CreateHximage()
{
    const BackToAppDir back(AppDir);
    const auto chosen = ChooseJpeg();
    if (!chosen)
        return;
    const auto& [path, picture] = *chosen;
    const std::string record = PictureBlockRecord(path, picture.width(), picture.height());
    SetMovieVariable(protocol::movie::BmpFileNow, path);
    SetMovieVariable(protocol::movie::BmpFileWidth, platform::text::FormatInt(picture.width()));
    SetMovieVariable(protocol::movie::BmpFileHeight, platform::text::FormatInt(picture.height()));
    SetMovieVariable(protocol::movie::PeiJian, record);
}

// Also run from the new-design wizard through ImportPlanPicture. Every early return comes before
// the first clearing command.
void TFormMain::ManuImpotHxClick()
{
    const BackToAppDir back(AppDir);
    ResetDrawTools();
    // False ends the command with the plan still in place.
    if (!SaveBeforeClearing(true))
        return;
    // The plan is cleared only once a picture loaded and its preview was confirmed, so that
    // Cancel or an unreadable picture keeps it.
    const auto chosen = ChooseJpeg();
    if (!chosen)
        return;
    const auto& [path, picture] = *chosen;
    FormHxPreview->SetPicture(picture);
    if (platform::ui::ShowModal(*FormHxPreview) != platform::ui::ModalResult::Ok)
        return;

    Send3dCommand(protocol::CommandClearScene, "");
    // SetMovieVariable also makes Design forget its file and the old plan's 3D side on this name,
    // so the clearing must go through it.
    SetMovieVariable(protocol::movie::ClearData, "1");
    SetMovieVariable(protocol::movie::Saved, "1");
    Design.Qv3dFilePath.clear();
    Design.Qv3dScenePath.clear();
    SetPlanModeMenus();

    // PictureScale is read only after the preview closed with Ok, so it is the confirmed value.
    const UnderlayRecord underlay = FloorPlanUnderlay(path, picture.width(), picture.height(), FormHxPreview->PictureScale);
    SetMovieVariable(protocol::movie::BmpFileNow, path);
    SetMovieVariable(protocol::movie::BmpFileWidth, platform::text::FormatInt(picture.width()));
    SetMovieVariable(protocol::movie::BmpFileHeight, platform::text::FormatInt(picture.height()));
    SetMovieVariable(protocol::movie::HxImport, underlay.record);
    // The check box and the movie's variable change together, so the snap settings show what the
    // movie was told.
    FormSnapSet->CheckBoxSnapGrid->setChecked(false);
    SetMovieVariable(protocol::movie::SnapGrid, "0");
    SetHelpText("用直墙和门窗功能，在户型图上描图绘制户型");
    FocusMovie();
}

}  // namespace designer
