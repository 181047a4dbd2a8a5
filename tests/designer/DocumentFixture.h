// The main window with stand-ins of the online services' upload window, wizard and downloads,
// and a movie that answers the save handshake with a given plan.
#pragma once

#include "MainFormFixture.h"

#include "designer/DesignDocument.h"
#include "designer/OnlineForms.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QTimer>

#include <functional>

namespace designer::test {

// Returns from ShowModal at once with a preset result, so a save runs through without a real
// dialog, and the base class fields the save filled stay readable afterwards.
class FakeUpload : public UploadForm {
public:
    platform::ui::ModalResult ShowModal() override
    {
        ++shown;
        return result;
    }
    platform::ui::ModalResult result = platform::ui::ModalResult::Ok;
    int shown = 0;
};

class FakeWizard : public NewWizard {
public:
    void SetPage(int to) override { page = to; }
    void SetCloseCaption(std::string_view text) override { caption = text; }
    platform::ui::ModalResult ShowModal() override
    {
        ++shown;
        // Cleared before choose runs, so a template left from an earlier showing can't pass for
        // this one's choice, while text that choose sets survives the return.
        TemplatePlanText.clear();
        if (choose)
            choose(*this);
        return result;
    }
    // Stays -1 until SetPage is called.
    int page = -1;
    std::string caption;
    int shown = 0;
    platform::ui::ModalResult result = platform::ui::ModalResult::Ok;
    std::function<void(FakeWizard&)> choose;
};

class FakeDownloads : public DownloadService {
public:
    void StopDownloads() override { ++stops; }
    bool StartThreadDownload(std::string_view url, std::string_view path, int index) override
    {
        // One string per request, its parts joined by spaces: url "u", path "p" and index 2 give
        // "u p 2".
        started.push_back(std::string(url) + " " + std::string(path) + " " + std::to_string(index));
        return true;
    }
    // Both kinds share one list, so a test can check their order as well as their content.
    void DownloadSceneMaterials(std::string_view scene) override { sceneDownloads.push_back("materials " + std::string(scene)); }
    void DownloadSceneModels(std::string_view scene) override { sceneDownloads.push_back("models " + std::string(scene)); }
    bool ProgressShowing() const override { return busy; }
    void HideProgress() override { busy = false; }

    int stops = 0;
    bool busy = false;
    std::vector<std::string> started;
    std::vector<std::string> sceneDownloads;
};

class DocumentFixture : public MainFormFixture {
protected:
    void MakeDocumentForm(FakeQuva3dVariant variant = FakeQuva3dVariant::Complete)
    {
        folder.MakeFolder("\\qvd");
        folder.MakeFolder("\\temp");
        MakeForm(variant);
        // Bounds how long a save waits when the movie stays silent; the answers from AnswerPlan
        // are queued with no delay.
        form->PlanSide.PlanDataWait = std::chrono::milliseconds(300);
        auto uploadForm = std::make_unique<FakeUpload>();
        // Taken before the move hands ownership to the form; it dangles once FormUpload is reset
        // or the form is replaced.
        upload = uploadForm.get();
        form->FormUpload = std::move(uploadForm);
        auto downloadService = std::make_unique<FakeDownloads>();
        downloads = downloadService.get();
        form->Downloads = std::move(downloadService);
        // Outlives the fixture, so derived fixtures clear it in TearDown.
        CustomerId = "c1";
    }

    // The movie answers every handshake with `plan`, later from the event loop as the editor does.
    void AnswerPlan(std::string plan)
    {
        // Replaces the whole hook, so the latest plan answers; other variables get no reaction.
        movie->onSet = [this, plan](const std::string& name, const std::string&) {
            if (name == "savedata_str")
                QTimer::singleShot(0, movie->Widget(), [this, plan] { movie->Raise("SendData", plan); });
        };
    }
    void NeverAnswer() { movie->onSet = nullptr; }

    [[nodiscard]] std::string Read(std::string_view sub) const
    {
        // Tells an absent file from an empty one, which reads as "".
        return platform::fs::ReadFile(App(sub)).value_or("<missing>");
    }
    [[nodiscard]] static std::string Decoded(const std::string& base64)
    {
        return QByteArray::fromBase64(QByteArray::fromStdString(base64)).toStdString();
    }
    [[nodiscard]] std::string Variable(const std::string& name) const
    {
        // The last set wins: "0" then "1" gives "1". Sets from earlier steps of the test still
        // count.
        std::string value = "<unset>";
        for (const auto& [set, to] : movie->sets)
            if (set == name)
                value = to;
        return value;
    }

    FakeUpload* upload = nullptr;
    FakeDownloads* downloads = nullptr;
};

}  // namespace designer::test
