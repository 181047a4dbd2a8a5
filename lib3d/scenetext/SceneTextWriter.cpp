// The scene text writer: the records of the whole scene, the side folder and the plan file.
#include "lib3d/scenetext/SceneTextWriter.h"

#include "lib3d/records/GbkText.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scenetext/LaidPictures.h"
#include "lib3d/scenetext/SceneTextCompositions.h"
#include "lib3d/scenetext/SceneTextLookups.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scenetext/SideFolderModels.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/ProductBill.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <QApplication>

#include <algorithm>
#include <vector>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace text = platform::text;
namespace ui = platform::ui;

platform::win::WindowHandle ActiveWindow()
{
    return platform::win::HandleOf(QApplication::activeWindow());
}

// The picture of material slot 0: our mesh nodes keep it in their material records, other
// nodes (the background's sky box) in the engine material.
irr::video::ITexture* FirstTexture(irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    if (const auto materials = quvavr::NodeMaterials(node); !materials.empty())
        return materials[0].Texture1;
    return node->getMaterialCount() > 0 ? node->getMaterial(0).getTexture(0) : nullptr;
}

std::string TexturePath(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

std::string RoomSizeRecord()
{
    // Room sizes in mm, truncated as the float product is.
    const auto mm = [](float units) { return text::FormatInt(static_cast<int>(protocol::SceneToMm(units))); };
    return "RoomWidth=" + mm(RoomParams.width) + "&RoomLength=" + mm(RoomParams.length) +
           "&RoomHeight=" + mm(RoomParams.height);
}

std::string HeaderRecord(const SceneWrite& scene)
{
    const irr::scene::ICameraSceneNode* active =
        scene.engine ? scene.engine->Scene().getActiveCamera() : nullptr;
    const bool topView = active && active == scene.document.topCamera;
    std::string record = "Qv3dVersion=2&Camera=" + std::string(topView ? "1" : "0");
    record += "&ViewScale=" + text::FormatFixed(ViewScale, 2);
    record += "&quickState=" + text::FormatInt(scene.host.QuickState());
    record += "&wireState=" + text::FormatInt(scene.document.wireState);
    if (SpaceType == 1)
        record += "&SpaceType=1";
    return record;
}

// The user groups by name; a cabinet's group leaves its name empty but keeps its comma, so that
// the loader numbers the groups as "groupid" counts them. Cabinet groups at the end leave nothing.
std::string GroupListRecord(const SceneWrite& scene, const SceneCabinets& cabinets)
{
    const NodeGroupList& groups = scene.document.nodeGroupList;
    std::size_t end = groups.size();
    while (end > 0 && cabinets.IsCabinetNodeGroup(groups[end - 1].get()))
        --end;
    std::string record = "GroupArray=";
    for (std::size_t position = 0; position < end; ++position) {
        if (position > 0)
            record += ',';
        if (!cabinets.IsCabinetNodeGroup(groups[position].get()))
            record += groups[position]->name;
    }
    return record;
}

// The tile layout of a structure node's picture (same name, ".pa") goes with the scene.
void CopyTileLayout(const SceneWrite& scene, irr::scene::ISceneNode* node, std::string_view sideFolder)
{
    if (!Listed(scene.document.structureList, node))
        return;
    const std::string picture = TexturePath(FirstTexture(node));
    if (!picture.empty())
        CopyIntoSideFolder(std::string(fs::RemoveExtension(picture)) + ".pa", sideFolder);
}

std::vector<irr::scene::ICameraSceneNode*> CameraNodes(const SceneWrite& scene)
{
    std::vector<irr::scene::ICameraSceneNode*> cameras;
    if (!scene.engine)
        return cameras;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*scene.engine->Scene().getRootSceneNode()))
        if (node->getType() == irr::scene::ESNT_CAMERA)
            cameras.push_back(static_cast<irr::scene::ICameraSceneNode*>(node));
    return cameras;
}

std::string ReportRecord(const SceneWrite& scene)
{
    return "ReportData=" + protocol::WriteBillSummary(
                               protocol::ReadProductBill(ReportPartsCountByRoom(scene.document, "", false)));
}

// The host's plan text beside the scene file. A plan file that cannot be written is skipped
// without a word.
void WritePlanTextBeside(const SceneWrite& scene, std::string_view path, PlanFileReplace replace)
{
    if (scene.host.PlanText().empty())
        return;
    const std::string planPath = GetPathWithoutExtension(path) + ".qvd";
    if (replace == PlanFileReplace::AskFirst && fs::ExistsAsNamed(planPath)
        && ui::MessageBox("2d文件已存在，是否覆盖原文件？", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question,
                          ActiveWindow())
               != ui::Answer::Yes)
        return;
    static_cast<void>(fs::WriteFile(planPath, GbkBytesOf(scene.host.PlanText())));
}

// The file's bytes, converted a stretch of records at a time: converting the whole text at once
// took a buffer of twice its size beside it. A stretch ends after a "!", so no character is cut.
std::string GbkOfSceneText(std::string_view text)
{
    constexpr std::size_t stretch = std::size_t{1} << 20;
    std::string gbk;
    gbk.reserve(text.size());  // GBK never takes more bytes than UTF-8
    while (!text.empty()) {
        const std::size_t bang = text.size() > stretch ? text.find('!', stretch) : std::string_view::npos;
        const std::size_t end = bang == std::string_view::npos ? text.size() : bang + 1;
        gbk += GbkBytesOf(text.substr(0, end));
        text.remove_prefix(end);
    }
    return gbk;
}

}  // namespace

std::optional<std::string> BuildSceneText(const SceneWrite& scene, std::string_view sideFolder, bool withRoomSize,
                                          std::size_t* lookupWork)
{
    // The records go into the text as they are made: a large scene is held once, not twice.
    // The first record is never empty, so an empty text means nothing is written yet.
    std::string sceneText;
    const auto add = [&sceneText](std::string_view record) {
        if (!sceneText.empty())
            sceneText += '!';
        sceneText += record;
    };
    if (withRoomSize)
        add(RoomSizeRecord());
    add(HeaderRecord(scene));
    const SceneCabinets cabinets(scene);
    if (!scene.document.nodeGroupList.empty())
        add(GroupListRecord(scene, cabinets));
    const SceneTextLookups lookups(scene.document.nodeGroupList, scene.document.faceMaterialTable);
    // A copy: building a record writes files, never the list, but the list must not move under us.
    const std::vector<irr::scene::ISceneNode*> nodes = scene.document.nodeList;
    SideFolderModels models(sideFolder);
    for (irr::scene::ISceneNode* node : nodes) {
        // A cabinet's nodes are saved with its composition.
        if (cabinets.IsCabinetNode(node))
            continue;
        add(BuildNodeRecord(scene, lookups, *node, models));
        CopyTileLayout(scene, node, sideFolder);
    }
    const std::optional<std::vector<std::string>> compositions = CompositionRecords(scene, sideFolder);
    if (!compositions)
        return std::nullopt;
    for (const std::string& record : *compositions)
        add(record);
    for (const SceneLight& light : scene.document.lights)
        add(BuildLightRecord(scene.document, scene.engine, light));
    for (irr::scene::ICameraSceneNode* camera : CameraNodes(scene))
        add(BuildCameraRecord(scene.document, *camera));
    if (const std::string picture = TexturePath(FirstTexture(scene.document.skyBox)); !picture.empty()) {
        add("name=backimage&bitmap=" + std::string(fs::FileNameOf(picture)));
        CopyIntoSideFolder(picture, sideFolder);
    }
    add(ReportRecord(scene));
    if (lookupWork)
        *lookupWork = lookups.Work();
    return sceneText;
}

bool WriteSceneTextFile(std::string_view path,
                        const std::function<std::optional<std::string>(std::string_view sideFolder)>& build,
                        std::uintmax_t maxBytes)
{
    const auto bytes = [&](std::string_view sideFolder) -> std::optional<std::string> {
        // The model look-up of the build finds what it copies into this scene's side folder.
        SceneResourceFolder = std::string(path);
        std::optional<std::string> text = build(sideFolder);
        if (!text)
            return std::nullopt;
        std::string gbk = GbkOfSceneText(*text);
        text.reset();
        // The design program opens no larger file: a scene saved past it could never come back.
        if (gbk.size() > maxBytes) {
            ui::MessageBox("场景过大（" + text::FormatFixed(static_cast<double>(gbk.size()) / (1u << 20), 1) + " MB），超过能打开的"
                               + std::to_string(maxBytes >> 20) + " MB，没有保存。",
                           "软件提示", ui::Buttons::Ok, ui::Icon::Warning, ActiveWindow());
            return std::nullopt;
        }
        return gbk;
    };
    return SaveWithSideFolder(path, "无法保存文件，请检查文件是否被其他程序占用。", bytes);
}

bool SaveSceneText(const SceneWrite& scene, std::string_view path, PlanFileReplace planFile)
{
    const bool withRoomSize = LowerAscii(fs::ExtensionOf(path)) == ".car";
    const bool keepLaid = KeepsLaidPictures(path);
    const bool copyLaid = !keepLaid && CopiesLaidPictures(path);
    const std::string resources = SceneResourceFolder;
    PictureAdoption adopted;
    const bool written = WriteSceneTextFile(path, [&](std::string_view sideFolder) {
        if (keepLaid || copyLaid)
            adopted = AdoptScenePictures(scene, sideFolder);
        return BuildSceneText(scene, sideFolder, withRoomSize);
    });
    // The backup names its copies; the scene keeps its own pictures until the user saves it, and
    // after a save that failed.
    if (copyLaid || !written) {
        const bool pictures = !adopted.pictures.empty();
        adopted.Revert();
        if (pictures)
            SyncCompositionMaterials(scene);
    }
    // The program's own backup and check copies are no scene of the user's: the models copied
    // into their side folders must not stand for the scene's models afterwards (a model's
    // materials saved there would be lost with the next copy).
    if (!keepLaid)
        SceneResourceFolder = resources;
    if (!written)
        return false;
    if (keepLaid)
        RemoveAdoptedLaidFiles(adopted, scene.document);
    WritePlanTextBeside(scene, path, planFile);
    return true;
}

}  // namespace lib3d
