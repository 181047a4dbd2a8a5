// The downloads of an opened web design: its missing floor, wall, ceiling and background
// pictures, its missing models (placeholders while they load, smallest first) and then the maps
// the models' materials name. Each file is applied to the scene as it arrives.
#include "designer/online/MainDownloads.h"

#include "designer/CatalogueRecords.h"
#include "designer/DesignDocument.h"
#include "designer/Umain.h"
#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

namespace designer::online {

namespace {

using platform::text::FormatInt;

// Walks the "!"-separated records of a scene, lists what has no local file and fetches it through
// workers that run inline on the calling thread. An entry is listed before its transfer starts and
// the worker's index points back to it, so the lists must not be reordered while workers run.
// Completion handlers rebuild the file path from the entry and apply the file under downloadMutex.
// The pictures pass clears SceneDownloadStop; the models pass does not, and starts the maps pass
// itself, so pictures must come first for an earlier stop to be forgotten.
void PumpSceneDownloadEvents()
{
    QCoreApplication::processEvents();
}

// The scan of a scene's records keeps the window answering: events are handled before a record
// once a slice of time has passed since they last were, not before each of thousands of records.
class RecordScanPump {
public:
    // The first call handles events at once, because the timer is not yet valid; later calls do so
    // only after 20 ms.
    void BeforeRecord()
    {
        constexpr qint64 SliceMs = 20;
        if (sincePump.isValid() && sincePump.elapsed() < SliceMs)
            return;
        PumpSceneDownloadEvents();
        sincePump.start();
    }

private:
    QElapsedTimer sincePump;
};

// A stored or downloaded name below a folder of the program: "" when it would leave it.
std::string FileBelow(const std::string& folder, const std::string& name)
{
    // Join serves only as the test that the name stays below the folder; the path itself is put
    // together here.
    return !name.empty() && platform::fs::Join(folder, name) ? folder + "\\" + name : std::string();
}

// The folder beside a design file that is named after its title.
std::string DesignTitleFolder(const std::string& path)
{
    // The path d\room.cfd gives d\room; a design without a path has no such folder.
    return path.empty() ? std::string() : GetParentPath(path) + "\\" + GetFileTitle(path);
}

// Order is precedence: the first candidate on disk wins, and the empty ones that FileBelow gives
// for unusable names are skipped.
std::string FirstExisting(const StringList& candidates)
{
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && platform::fs::Exists(candidate))
            return candidate;
    return {};
}

}  // namespace

// ---- Floor, wall, ceiling and background pictures.

void TMainDownloads::RunSceneWorker(const std::shared_ptr<THttpGetThread>& worker)
{
    // Set only for the length of the run, so that StopDownloads reaches the transfer under way and
    // no finished one.
    CurrentSceneWorker = worker;
    RunWorkerInline(*worker);
    CurrentSceneWorker.reset();
}

void TMainDownloads::DownloadSceneMaterials(std::string_view scene)
{
    // A design's downloads start here: a stop before them is over.
    SceneDownloadStop = false;
    SceneMaterialDownloads.clear();
    for (const std::string& record : SplitText(scene, "!")) {
        // A stop can arrive while a transfer handles events; it is noticed here before the next
        // record.
        if (SceneDownloadStop)
            break;
        const std::string info = SceneRecordInfo(record);
        const std::string address = GetKeyValue("UrlPath", info);
        if (address.empty())
            continue;
        const std::string map = SceneSurfaceMapName(record);
        // An address already listed in this pass is not tried again, whether its transfer
        // succeeded or not.
        if (map.empty() || !LocateTextureFile(main.Folders(), map).empty() || HoldsAddress(SceneMaterialDownloads, address))
            continue;
        (void)platform::fs::CreateFolder(WebBase());
        // The picture is named after its product: a record without a usable number is skipped.
        const std::string number = GetKeyValue("PartsNumber", info);
        const std::string file = number.empty() ? std::string() : FileBelow(WebBase(), number + ".jpg");
        if (file.empty())
            continue;
        // Listed before the transfer, since the handlers look the entry up by index: the first
        // gets 1 - 1 = 0.
        SceneMaterialDownloads.push_back({address, record, false, {}});
        if (SceneMaterialDownloads.size() == 1)
            main.SetHelpText("开始下载墙地面材料......");
        DownloadMaterialFile(address, file, static_cast<int>(SceneMaterialDownloads.size()) - 1);
    }
}

void TMainDownloads::DownloadMaterialFile(const std::string& address, const std::string& file, int index)
{
    (void)platform::fs::SetCurrentFolder(main.AppDir);
    // A file from an earlier transfer is removed first, as completion takes the presence of the
    // file as success.
    if (platform::fs::Exists(file))
        (void)platform::fs::DeleteFile(file);
    const auto worker = MakeWorker(address, file, index);
    worker->OnProgress = [this](QObject*, std::int64_t position, std::int64_t max, int Index) {
        if (Index >= 0 && Index < static_cast<int>(SceneMaterialDownloads.size()))
            main.SetHelpText("下载进度:" + FormatInt(DownloadPercent(position, max)) + "%");
    };
    worker->OnComplete = [this](QObject*, int Index) { SceneMaterialDownloaded(Index); };
    // A failed transfer deletes what it wrote and sends nothing to the scene; the path is copied
    // into the handler.
    worker->OnError = [file](QObject*, int, int) { (void)platform::fs::DeleteFile(file); };
    RunSceneWorker(worker);
}

void TMainDownloads::SceneMaterialDownloaded(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(SceneMaterialDownloads.size()))
        return;
    PanelProgress->hide();
    // Rebuilds the name that DownloadSceneMaterials chose, PartsNumber plus .jpg; the two must
    // agree or the file is not found.
    const std::string number = GetKeyValue("PartsNumber", SceneRecordInfo(SceneMaterialDownloads[Index].text));
    const std::string file = WebBase("\\" + number + ".jpg");
    {
        const auto hold = downloadMutex.Lock();
        // Applied to the design's text as it is now, not to the text the pass began with: events
        // ran meanwhile.
        if (platform::fs::Exists(file))
            ApplyDownloadedMaterial(main.Design.CurrentSceneText, file);
    }
    main.SetHelpText("已下载材料：" + GetPathFileName(file));
}

void TMainDownloads::ApplyDownloadedMaterial(const std::string& scene, const std::string& file)
{
    const std::string name = LowerAsciiText(GetPathFileName(file));
    const StringList records = SplitText(scene, "!");
    // A picture may serve several surfaces, so the search goes on after a match. VemoNum is the
    // record's position from 0: the third record is sent as 2.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (LowerAsciiText(SceneSurfaceMapName(records[i])) == name)
            main.Send3dCommand(protocol::CommandStructurePicture,
                               records[i] + "&partsfile=" + file + "&VemoNum=" + FormatInt(static_cast<long long>(i)));
    }
}

// ---- Models.

void TMainDownloads::DownloadSceneModels(std::string_view scene)
{
    // SceneDownloadStop stays as it is here, so a stop made during the pictures still ends the
    // models before their transfers and keeps the maps from starting.
    SceneModelDownloads.clear();
    HandledModelCount = 0;
    std::vector<std::shared_ptr<THttpGetThread>> workers;
    // The scene is drawn as wireframes while placeholders are made in it: switched on before the
    // first one, so that a design whose models are all at hand is not drawn twice for nothing.
    bool wireframe = false;
    std::mt19937 random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> number(0, 32767);
    const StringList records = SplitText(scene, "!");
    RecordScanPump pump;
    for (std::size_t i = 0; i < records.size(); ++i) {
        pump.BeforeRecord();
        const std::string& record = records[i];
        const std::string title = SceneModelTitle(record);
        if (title.empty() || !LocateModelFile(title).empty())
            continue;
        const std::string info = SceneRecordInfo(record);
        const std::string address = GetKeyValue("UrlPath", info);
        // The iterator is used below only when the address was found, and on that path the list
        // does not grow, which would invalidate it.
        const auto listed = std::find_if(SceneModelDownloads.begin(), SceneModelDownloads.end(),
                                         [&address](const Download& known) { return SameAddress(known.address, address); });
        const bool first = listed == SceneModelDownloads.end();
        const std::string target = first ? FileBelow(WebBase(), UrlLastName(address)) : std::string();
        if (first && target.empty())
            continue;  // an address without a usable file name: no placeholder, no download
        const std::string icon = FormatInt(number(random) + static_cast<int>(i));
        if (!wireframe) {
            main.Send3dCommand(protocol::CommandWireframe, "1");
            wireframe = true;
        }
        main.Send3dCommand(protocol::CommandCreatePlaceholder,
                           record + "&IconNumber=" + icon + (info.empty() ? "&info=PartsNumber=" + title : ""));
        // Every record of one model gets the model in its placeholder's place.
        if (!first) {
            // Only the placeholder is new; SceneModelDownloaded later inserts the model once for
            // each icon.
            listed->icons.push_back(icon);
            continue;
        }
        const std::string product = info.empty() ? "PartsNumber=" + title : info;
        // The icon number is appended last; SceneModelDownloaded cuts it off again before it adds
        // each icon.
        SceneModelDownloads.push_back({address, product + "&IconNumber=" + icon, false, {icon}});
        // One worker per list entry, in the same order: RunModelWorkers uses one position for
        // both, and the worker's index is that position too.
        auto worker = MakeWorker(address, target, static_cast<int>(SceneModelDownloads.size()) - 1);
        worker->OnProgress = [this](QObject*, std::int64_t position, std::int64_t max, int) {
            SingleDownloadProgress(position, max);
        };
        worker->OnComplete = [this](QObject*, int Index) { SceneModelDownloaded(Index); };
        worker->OnError = [this](QObject*, int, int Index) { SceneModelFailed(Index); };
        workers.push_back(std::move(worker));
    }
    if (wireframe)
        main.Send3dCommand(protocol::CommandWireframe, "0");
    if (!SceneModelDownloads.empty())
        RunModelWorkers(workers);
    // The maps follow the models however they ended; a stop ends the whole road.
    if (!SceneDownloadStop)
        DownloadModelMaps(main.Design.CurrentSceneText);
}

void TMainDownloads::RunModelWorkers(const std::vector<std::shared_ptr<THttpGetThread>>& workers)
{
    main.SetHelpText("开始下载模型......");
    std::vector<std::int64_t> sizes;
    for (const auto& worker : workers) {
        PumpSceneDownloadEvents();
        // Sizes are asked for all models before the first transfer, as the order depends on them.
        sizes.push_back(worker->ProbeFileSize());
    }
    std::vector<std::size_t> order(workers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions, not workers, so that they still fit the download list: sizes 900, 0, 300
    // give the order 1, 2, 0. Equal sizes keep scene order.
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) { return sizes[a] < sizes[b]; });
    int missing = 0;
    for (const std::size_t at : order) {
        PumpSceneDownloadEvents();
        if (SceneDownloadStop)
            break;
        // A size below 1 counts as nothing to fetch: the entry is settled without a transfer, and
        // its placeholders go.
        if (sizes[at] < 1) {
            ++missing;
            RemovePlaceholders(SceneModelDownloads[at]);
            SceneModelDownloads[at].handled = true;
            ++HandledModelCount;
            continue;
        }
        RunSceneWorker(workers[at]);
    }
    // Placeholders of models that never came would be saved with the design.
    for (Download& download : SceneModelDownloads) {
        // Entries already settled are passed over; the rest were left by a stop or by a transfer
        // that called no handler.
        if (download.handled)
            continue;
        RemovePlaceholders(download);
        download.handled = true;
    }
    const int count = static_cast<int>(SceneModelDownloads.size());
    main.SetHelpText("模型下载结束: 找到文件" + FormatInt(count - missing) + "个,失败" + FormatInt(missing) + "个");
}

void TMainDownloads::SceneModelDownloaded(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(SceneModelDownloads.size()))
        return;
    PanelProgress->hide();
    Download& entry = SceneModelDownloads[Index];
    const std::string package = WebBase("\\" + UrlLastName(entry.address));
    const std::string number = GetKeyValue("PartsNumber", entry.text);
    // Unpacking goes through temp, emptied beforehand, because everything found there is then
    // copied to files.
    const std::string temp = WebBase("\\temp");
    const std::string files = WebBase("\\files");
    (void)platform::fs::CreateFolder(temp);
    (void)platform::fs::CreateFolder(files);
    (void)DeleteFilesByMask(temp, "*.*");
    (void)UnzipArchive(package, temp, main.PackagePassword());
    // The number becomes a file name here, so it must be a plain title. With number 1024,
    // chair.c3d becomes 1024.c3d, the name searched for below.
    if (IsPlainFileTitle(number)) {
        for (const char* mask : {"*.c3d", "*.qvm", "*.png", "*.x", "*.3ds"})
            (void)RenameFilesExt(temp, mask, number);
    }
    (void)CopyFilesByMask(temp, "*.*", files);
    // The count covers entries settled before this one: of three models the last normally enters
    // with 2. A full count means that no entry is open, and the pass stops.
    if (HandledModelCount >= static_cast<int>(SceneModelDownloads.size())) {
        SceneDownloadStop = true;
        return;
    }
    {
        const auto hold = downloadMutex.Lock();
        // The results of unpacking and copying are not looked at above; what counts is a mesh file
        // in files that is named after the number.
        const bool found = IsPlainFileTitle(number)
                           && !FirstExisting({files + "\\" + number + ".c3d", files + "\\" + number + ".x",
                                              files + "\\" + number + ".3ds"})
                                   .empty();
        if (found) {
            // rfind takes the last icon number, the one appended on listing:
            // PartsNumber=7&IconNumber=1205 becomes PartsNumber=7 and then gets each icon in turn.
            const std::size_t iconAt = entry.text.rfind("&IconNumber=");
            for (const std::string& icon : entry.icons)
                main.InsertModelPartFromText(number, entry.text.substr(0, iconAt) + "&IconNumber=" + icon);
        } else {
            RemovePlaceholders(entry);
        }
        // Keeps the closing loop of RunModelWorkers from removing these icons again.
        entry.handled = true;
        ++HandledModelCount;
    }
    const auto count = static_cast<long long>(SceneModelDownloads.size());
    main.SetHelpText("已下载模型：" + FormatInt(HandledModelCount) + "/" + FormatInt(count));
}

void TMainDownloads::SceneModelFailed(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(SceneModelDownloads.size()))
        return;
    // Held to the end of the method, so placeholders, file and count change together for others
    // that take this mutex.
    const auto hold = downloadMutex.Lock();
    Download& entry = SceneModelDownloads[Index];
    // In the plan view too: the library holds the placeholders either way, and a save would keep them.
    RemovePlaceholders(entry);
    (void)platform::fs::DeleteFile(WebBase("\\" + UrlLastName(entry.address)));
    entry.handled = true;
    ++HandledModelCount;
}

void TMainDownloads::RemovePlaceholders(const Download& download)
{
    for (const std::string& icon : download.icons)
        main.Send3dCommand(protocol::CommandRemovePlaceholder, icon);
}

std::string TMainDownloads::LocateModelFile(const std::string& title) const
{
    StringList candidates;
    const std::string design = DesignTitleFolder(main.Design.Qv3dScenePath);
    // The design's own folder comes first and so goes before the shared ones.
    for (const std::string& folder : {design, main.AppDir + "\\webbase\\files", main.AppDir + "\\media",
                                      main.AppDir + "\\product\\models"}) {
        if (folder.empty())
            continue;
        // Within a folder .c3d goes before .x and .3ds, and all three are tried before the next
        // folder.
        for (const char* extension : {".c3d", ".x", ".3ds"})
            candidates.push_back(FileBelow(folder, title + extension));
    }
    return FirstExisting(candidates);
}

// ---- Model maps.

std::string TMainDownloads::LocateModelMapFile(const std::string& name) const
{
    // A name that exists as it stands, with its folder, is taken unchanged; otherwise only its
    // last part is searched for.
    if (platform::fs::Exists(name))
        return name;
    const std::string file = GetPathFileName(name);
    const std::string& app = main.AppDir;
    const std::string plan = main.Design.Qv3dFilePath;
    StringList candidates;
    for (const std::string& folder :
         {DesignTitleFolder(main.Design.Qv3dScenePath), app + "\\webbase\\files", app + "\\product\\maps",
          app + "\\product\\models", app + "\\maps", plan.empty() ? std::string() : GetParentPath(plan),
          DesignTitleFolder(plan), app + "\\elements\\temples\\maps", app + "\\media"})
        if (!folder.empty())
            candidates.push_back(FileBelow(folder, file));
    return FirstExisting(candidates);
}

void TMainDownloads::DownloadModelMaps(const std::string& scene)
{
    ModelMapDownloads.clear();
    ModelMapsArrived = 0;
    // Kept because the help line is overwritten during the pass and is put back if no map arrives.
    const QString before = main.HintText->text();
    const QString beforeStyle = main.HintText->styleSheet();
    // Without an online file store there is nowhere to fetch maps from.
    const std::string& base = main.DownloadBaseUrl;
    for (const std::string& record : SplitText(scene, "!")) {
        if (base.empty())
            break;
        for (const std::string& entry : SceneModelMaterialEntries(record)) {
            const std::string map = MapNameFromMaterialEntry(entry);
            if (map.empty() || !LocateModelMapFile(map).empty())
                continue;
            // Which sample folder belongs between the slashes is not known: the store answers
            // this address, else the one under "/maps/".
            const std::string address = base + "/samples/" + "/" + map;
            if (HoldsAddress(ModelMapDownloads, address))
                continue;
            // Leaves this record's entries only; later records meet the same test before they
            // download anything.
            if (SceneDownloadStop)
                break;
            const std::string file = FileBelow(WebBase("\\files"), map);
            if (file.empty())
                continue;
            ModelMapDownloads.push_back({address, record, false, {}});
            if (ModelMapDownloads.size() == 1)
                main.SetHelpText("开始下载模型贴图......");
            DownloadModelMapFile(address, file, static_cast<int>(ModelMapDownloads.size()) - 1);
        }
    }
    // Only maps that came are announced: a pass that fetched nothing (offline, or nothing
    // missing) leaves the line as it was.
    if (ModelMapsArrived > 0) {
        main.SetHelpText("模型贴图下载结束");
    } else if (!ModelMapDownloads.empty()) {
        // Something was tried and nothing came: the line goes back to its earlier text and style.
        main.HintText->setText(before);
        main.HintText->setStyleSheet(beforeStyle);
    }
}

void TMainDownloads::DownloadModelMapFile(const std::string& address, const std::string& file, int index)
{
    (void)platform::fs::CreateFolder(WebBase("\\files"));
    (void)platform::fs::SetCurrentFolder(main.AppDir);
    if (platform::fs::Exists(file))
        (void)platform::fs::DeleteFile(file);
    const auto worker = MakeWorker(address, file, index);
    worker->OnComplete = [this](QObject*, int Index) { ModelMapDownloaded(Index); };
    worker->OnError = [this, file](QObject*, int, int) {
        const auto hold = downloadMutex.Lock();
        (void)platform::fs::DeleteFile(file);
    };
    // No size from the first address means that the second is used. The file name is the same in
    // both, so the target and the lookup in ModelMapDownloaded still fit.
    if (worker->ProbeFileSize() <= 0)
        worker->URL = main.DownloadBaseUrl + "/maps/" + UrlLastName(address);
    RunSceneWorker(worker);
}

void TMainDownloads::ModelMapDownloaded(int Index)
{
    // After a stop a map that still completes is neither counted nor applied.
    if (SceneDownloadStop || Index < 0 || Index >= static_cast<int>(ModelMapDownloads.size()))
        return;
    const std::string file = WebBase("\\files\\" + UrlLastName(ModelMapDownloads[Index].address));
    {
        const auto hold = downloadMutex.Lock();
        if (!platform::fs::Exists(file))
            return;
        // Counted only with the file on disk; DownloadModelMaps picks its closing text by this.
        ++ModelMapsArrived;
        ApplyDownloadedModelMap(main.Design.CurrentSceneText, file);
    }
    main.SetHelpText("已下载贴图：" + GetPathFileName(file));
}

void TMainDownloads::ApplyDownloadedModelMap(const std::string& scene, const std::string& file)
{
    const std::string name = LowerAsciiText(GetPathFileName(file));
    for (const std::string& record : SplitText(scene, "!")) {
        const StringList entries = SceneModelMaterialEntries(record);
        // The matn value counts from 0 at the record's material entry 1, since
        // SceneModelMaterialEntries drops entry 0. One map may fill several slots, so the search
        // goes on after a match.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (LowerAsciiText(MapNameFromMaterialEntry(entries[j])) != name)
                continue;
            const std::string model = GetPathFileName(GetKeyValue("file", record));
            main.Send3dCommand(protocol::CommandEmptySlotTexture,
                               "modelfile=" + model + "&mapfile=" + file + "&matn=" + FormatInt(static_cast<long long>(j)));
        }
    }
}

}  // namespace designer::online
