// The main window's downloads: single files under its progress panel (a design or package named
// on the command line, a sample room chosen in the new-design wizard), and the missing pictures,
// models and model maps of an opened web design. Every download runs inline on the GUI thread:
// the worker pumps events, so the panel repaints and "中止" works, and each call returns when its
// files have ended.
#pragma once

#include "designer/OnlineForms.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/online/THttpGetThread.h"

#include "platform/win/NamedMutex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;
class QWidget;

namespace designer {
class TFormMain;
}

namespace designer::online {

class TMainDownloads : public DownloadService {
public:
    // Puts the progress panel (hidden) on the main window's help line.
    explicit TMainDownloads(TFormMain& main);
    ~TMainDownloads() override;

    void StopDownloads() override;
    // Fetches `url` into `outputPath` and acts on it by `index` (1 and 2 a design or package, 4
    // a sample room) before it returns. False when no worker could be run.
    [[nodiscard]] bool StartThreadDownload(std::string_view url, std::string_view outputPath, int index) override;
    void DownloadSceneMaterials(std::string_view scene) override;
    // Models missing locally, smallest first, with placeholders while they load; then the maps
    // their materials name.
    void DownloadSceneModels(std::string_view scene) override;
    [[nodiscard]] bool ProgressShowing() const override;
    void HideProgress() override;

    // The single-file worker's events, and the panel's stop button.
    void SingleDownloadProgress(std::int64_t Position, std::int64_t Max);
    void SingleDownloadFailed();
    void SingleDownloadComplete(int Index);
    void SpeedButtonCancelClick();

    // Where a model or a model map of the open design is found locally; "" when nowhere.
    [[nodiscard]] std::string LocateModelFile(const std::string& title) const;
    [[nodiscard]] std::string LocateModelMapFile(const std::string& name) const;

    QWidget* PanelProgress;
    QLabel* LabelProgress;
    QProgressBar* ProgressBar1;
    QToolButton* SpeedButtonCancel;

    // Runs once per event pump of every worker made here (tests step in); none: the worker's own.
    std::function<void()> WorkerPump;

private:
    struct Download {
        std::string address;
        std::string text;  // the scene record, or the model's product text
        bool handled = false;
        // A model's placeholders: one per record that names its address, the first in `text`.
        StringList icons;
    };

    std::shared_ptr<THttpGetThread> MakeWorker(const std::string& url, const std::string& file, int index);
    void RunSceneWorker(const std::shared_ptr<THttpGetThread>& worker);
    void DownloadMaterialFile(const std::string& address, const std::string& file, int index);
    void SceneMaterialDownloaded(int Index);
    void ApplyDownloadedMaterial(const std::string& scene, const std::string& file);
    void RunModelWorkers(const std::vector<std::shared_ptr<THttpGetThread>>& workers);
    void SceneModelDownloaded(int Index);
    void SceneModelFailed(int Index);
    void RemovePlaceholders(const Download& download);
    void DownloadModelMaps(const std::string& scene);
    void DownloadModelMapFile(const std::string& address, const std::string& file, int index);
    void ModelMapDownloaded(int Index);
    void ApplyDownloadedModelMap(const std::string& scene, const std::string& file);
    // Sets the design's house or project id from the command line's `id`.
    void SetDownloadedDesignId(bool house);
    [[nodiscard]] std::string WebBase(std::string_view sub = {}) const;

    TFormMain& main;
    platform::win::NamedMutex downloadMutex{"http-get-thread-mutex"};
    std::shared_ptr<THttpGetThread> CurrentSingleWorker;
    // The scene download running (a picture, a model or a map): a stop ends it.
    std::shared_ptr<THttpGetThread> CurrentSceneWorker;
    std::vector<Download> SceneMaterialDownloads;
    std::vector<Download> SceneModelDownloads;
    std::vector<Download> ModelMapDownloads;
    int HandledModelCount = 0;
    int ModelMapsArrived = 0;  // of the running model-map pass
    bool SceneDownloadStop = false;
};

}  // namespace designer::online
