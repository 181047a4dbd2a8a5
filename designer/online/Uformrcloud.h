// The cloud render window "云渲染状态查询": the member's render jobs, the selected job's stage
// polled every five seconds, its finished picture fetched into "\cloud\output", shown, opened
// full size and saved as JPEG. Service errors leave the handlers as SoapError.
#pragma once

#include "designer/online/WebCloudOperation.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace designer::online {

class TFormRCloud : public QDialog {
public:
    explicit TFormRCloud(std::string programFolder, QWidget* parent = nullptr);
    ~TFormRCloud() override;

    std::string CurrentJobId;  // the job shown; kept between showings
    int CloudUserId = 0;       // whose jobs are listed
    int JobStatus = 0;         // RenderStatus of the last refresh, 0 before one

    // The render service (null while the member site is off: every call then fails).
    std::shared_ptr<WebCloudOperationSoap> Service;
    // The pause before the job list is asked for (a second; tests pass none).
    std::function<void()> WaitBeforeList;
    // Opens the picture full size under the caption "渲染图" (the program's picture window).
    std::function<void(const QImage& picture)> ShowPicture;
    // The panorama player: empty while no panorama viewer is available, and then "原图" does
    // nothing for a panorama.
    std::function<void(const std::string& file)> ShowPanorama;

    // The fetched picture and its file; empty before one was shown.
    [[nodiscard]] const QImage& Picture() const { return picture; }
    [[nodiscard]] const std::string& PictureFile() const { return pictureFile; }

    QGroupBox* GroupBoxJobs;
    QListWidget* ListBoxJob;
    QLineEdit* EditJobId;
    QLineEdit* EditUploadTime;
    QLineEdit* EditRenderType;
    QLineEdit* EditRenderGrade;
    QLineEdit* EditImageWidth;
    QLineEdit* EditImageHeight;
    QLineEdit* EditStart;
    QLineEdit* EditEnd;
    std::array<QFrame*, 5> Shapes{};  // Shape1 .. Shape5
    QGroupBox* PanelImage;
    QLabel* ImageRender;
    QWidget* PanelProgress;
    QLabel* LabelProType;
    QProgressBar* ProgressBar1;
    QLineEdit* EditCost;
    QPushButton* BitBtnRefresh;
    QPushButton* BitBtnImage;
    QPushButton* BitBtnSave;
    QTimer* TimerRefresh;
    QTimer* TimerRender;

    // Handlers.
    void FormShow();
    void BitBtnRefreshClick();
    void TimerRefreshTimer();
    void TimerRenderTimer();
    void ListBoxJobClick();
    void FormClose();
    void ImageRenderClick();
    void BitBtnSaveClick();

    // Whether a stage box shows reached (blue).
    [[nodiscard]] bool StageReached(int stage) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] WebCloudOperationSoap& Cloud();
    void ShowStages(int reached);
    void SetThumbnail(const QImage& image);
    // Stage 6: the picture into the output folder and the thumbnail.
    void FetchPicture(const std::string& imagePath);
    // False when the download could not be started.
    bool DownloadPicture(const std::string& url, const std::string& file);

    std::string programFolder;
    QImage picture;
    std::string pictureFile;
};

}  // namespace designer::online
