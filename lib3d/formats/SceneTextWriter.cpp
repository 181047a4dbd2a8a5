// The scene text writer: the records of the whole scene, the side folder and the plan file.
#include "lib3d/formats/SceneTextWriter.h"

#include "lib3d/formats/SceneTextNodeWriter.h"
#include "lib3d/formats/SideFolderSave.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/GbkText.h"
#include "lib3d/frame/GlobalState.h"
#include "lib3d/frame/PartsCountReport.h"
#include "lib3d/frame/PathText.h"
#include "lib3d/frame/RecordText.h"
#include "lib3d/frame/SceneTextRecords.h"
#include "lib3d/frame/TextMatch.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeLookups.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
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
    const auto mm = [](float units) { return text::FormatInt(static_cast<int>(units * 100.0f)); };
    return "RoomWidth=" + mm(RoomParams.width) + "&RoomLength=" + mm(RoomParams.length) +
           "&RoomHeight=" + mm(RoomParams.height);
}

std::string HeaderRecord(const CSceneController& controller)
{
    const irr::scene::ICameraSceneNode* active =
        controller.Engine() ? controller.Engine()->Scene().getActiveCamera() : nullptr;
    const bool topView = active && active == controller.document.topCamera;
    std::string record = "Qv3dVersion=2&Camera=" + std::string(topView ? "1" : "0");
    record += "&ViewScale=" + text::FormatFixed(ViewScale, 2);
    record += "&quickState=" + text::FormatInt(controller.quickState);
    record += "&wireState=" + text::FormatInt(controller.document.wireState);
    if (SpaceType == 1)
        record += "&SpaceType=1";
    return record;
}

// Every group is a user group while there are no cabinets: each name after the first has its
// comma, so the loader numbers them as "groupid" counts them.
std::string GroupListRecord(const NodeGroupList& groups)
{
    std::string record = "GroupArray=";
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (position > 0)
            record += ',';
        record += groups[position]->name;
    }
    return record;
}

// The tile layout of a structure node's picture (same name, ".pa") goes with the scene.
void CopyTileLayout(const CSceneController& controller, irr::scene::ISceneNode* node, std::string_view sideFolder)
{
    if (!Listed(controller.document.structureList, node))
        return;
    const std::string picture = TexturePath(FirstTexture(node));
    if (!picture.empty())
        CopyIntoSideFolder(std::string(fs::RemoveExtension(picture)) + ".pa", sideFolder);
}

std::vector<irr::scene::ICameraSceneNode*> CameraNodes(const CSceneController& controller)
{
    std::vector<irr::scene::ICameraSceneNode*> cameras;
    if (!controller.Engine())
        return cameras;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*controller.Engine()->Scene().getRootSceneNode()))
        if (node->getType() == irr::scene::ESNT_CAMERA)
            cameras.push_back(static_cast<irr::scene::ICameraSceneNode*>(node));
    return cameras;
}

std::string ReportRecord(const CSceneController& controller)
{
    const std::string report = ReportPartsCountByRoom(controller, "", false);
    return "ReportData=" + GetRecordValue("gmxh", report) + "$" + GetRecordValue("gmsl", report) + "$" +
           GetRecordValue("sizeinfo", report);
}

// The host's plan text beside the scene file; an existing plan file only with the user's
// consent. A plan file that cannot be written is skipped without a word.
void WritePlanTextBeside(const CSceneController& controller, std::string_view path)
{
    if (controller.hostChannel.hostNote.empty())
        return;
    const std::string planPath = GetPathWithoutExtension(path) + ".qvd";
    if (fs::Exists(planPath)
        && ui::MessageBox("2d文件已存在，是否覆盖原文件？", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question,
                          ActiveWindow())
               != ui::Answer::Yes)
        return;
    static_cast<void>(fs::WriteFile(planPath, GbkBytesOf(controller.hostChannel.hostNote)));
}

}  // namespace

std::string BuildSceneText(CSceneController& controller, std::string_view sideFolder, bool withRoomSize)
{
    std::vector<std::string> records;
    if (withRoomSize)
        records.push_back(RoomSizeRecord());
    records.push_back(HeaderRecord(controller));
    if (!controller.document.nodeGroupList.empty())
        records.push_back(GroupListRecord(controller.document.nodeGroupList));
    // A copy: building a record writes files, never the list, but the list must not move under us.
    const std::vector<irr::scene::ISceneNode*> nodes = controller.document.nodeList;
    for (irr::scene::ISceneNode* node : nodes) {
        records.push_back(BuildNodeRecord(controller, *node, sideFolder));
        CopyTileLayout(controller, node, sideFolder);
    }
    for (const SceneLight& light : controller.document.lights)
        records.push_back(BuildLightRecord(controller, light));
    for (irr::scene::ICameraSceneNode* camera : CameraNodes(controller))
        records.push_back(BuildCameraRecord(controller, *camera));
    if (const std::string picture = TexturePath(FirstTexture(controller.document.skyBox)); !picture.empty()) {
        records.push_back("name=backimage&bitmap=" + std::string(fs::FileNameOf(picture)));
        CopyIntoSideFolder(picture, sideFolder);
    }
    records.push_back(ReportRecord(controller));

    std::string sceneText = records.front();
    for (std::size_t i = 1; i < records.size(); ++i)
        sceneText += '!' + records[i];
    return sceneText;
}

bool WriteSceneTextFile(std::string_view path, const std::function<std::string(std::string_view sideFolder)>& build)
{
    const auto bytes = [&](std::string_view sideFolder) {
        // The model look-up of the build finds what it copies into this scene's side folder.
        SceneResourceFolder = std::string(path);
        return GbkBytesOf(build(sideFolder));
    };
    return SaveWithSideFolder(path, "无法保存文件，请检查文件是否被其他程序占用。", SideFolderFile::Refused, bytes);
}

bool SaveSceneText(CSceneController& controller, std::string_view path)
{
    const bool withRoomSize = LowerAscii(fs::ExtensionOf(path)) == ".car";
    if (!WriteSceneTextFile(path, [&](std::string_view sideFolder) {
            return BuildSceneText(controller, sideFolder, withRoomSize);
        }))
        return false;
    WritePlanTextBeside(controller, path);
    return true;
}

}  // namespace lib3d
