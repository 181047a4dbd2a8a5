// What the design documents use of the online services' windows and downloads: the new-design
// wizard, the upload window and the download workers, each behind an interface with the fields
// the main window sets and reads. The main window holds none of them until the online services
// provide them (tests put fakes in their place).
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace designer {

// `TFormNewWizard`: shown modally; on Ok its fields hold the user's choice.
class NewWizard {
public:
    virtual ~NewWizard() = default;

    // Turns the notebook `NotebookFunc` to a page (0 PageHouse .. 5 PageRoom).
    virtual void SetPage(int page) = 0;
    // The caption of its button `SButtonClose`.
    virtual void SetCloseCaption(std::string_view caption) = 0;
    // Showing clears TemplatePlanText.
    [[nodiscard]] virtual platform::ui::ModalResult ShowModal() = 0;

    std::string TemplatePlanText;  // a plan text to start from
    int ChoiceKind = 0;            // 2: ChosenFilePath is a design the wizard downloaded
    std::string ChosenFilePath;    // a design file to open
    bool DownloadRequested = false;
    std::string SampleUrl;         // the sample package to download
};

// `TFormUpload`: posts the design to the upload page; Ok means the design was saved.
class UploadForm {
public:
    virtual ~UploadForm() = default;

    [[nodiscard]] virtual platform::ui::ModalResult ShowModal() = 0;

    std::string ModelFileB64;
    std::string ProjectFileB64;
    std::string ModelPicB64;
    std::string UploadCustomerId;
    std::string ModelArea;
    // The site's project or, without one, house the design belongs to; "" none.
    std::string ProjectId;
    std::string HouseId;
};

// The download workers and the main window's progress panel `PanelProgress`.
class DownloadService {
public:
    virtual ~DownloadService() = default;

    // Ends every running download.
    virtual void StopDownloads() = 0;
    // Starts a download in the background; its completion acts by `index` (4: a sample room).
    // False when no worker could be started.
    [[nodiscard]] virtual bool StartThreadDownload(std::string_view url, std::string_view outputPath, int index) = 0;
    // Background downloads of the scene's missing material pictures and models.
    virtual void DownloadSceneMaterials(std::string_view scene) = 0;
    virtual void DownloadSceneModels(std::string_view scene) = 0;
    [[nodiscard]] virtual bool ProgressShowing() const = 0;
    virtual void HideProgress() = 0;
};

}  // namespace designer
