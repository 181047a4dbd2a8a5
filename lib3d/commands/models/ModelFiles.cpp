// Models written as mesh files (5010, 5015, 5036) and the scale file of a model (5039), with the
// batch conversion of a folder's model or picture files.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/commands/SoftwareNotice.h"
#include "lib3d/mesh/SceneAccessors.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/FolderWrite.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ReplaceQuestion.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

#include <string>

namespace lib3d {

namespace {

void ConvertFolder(SceneSession& s, std::string_view picked, const std::function<bool(const std::string&, const std::string&)>& convert);

}  // namespace

namespace {

namespace fs = platform::fs;
namespace ui = platform::ui;

// The file beside `source` with the same base name and another extension.
std::string Beside(std::string_view source, std::string_view extension)
{
    return GetFolderPart(source) + "\\" + GetFileBaseName(source) + std::string(extension);
}

// The batch of 5010 and 5015: every file of the picked file's extension in its folder
// (names without case) is handed to `convert` with its path and the new ".c3d" path; the
// count of those converted is shown ("转换了:n文件."). The process's directory stays.
void ConvertFolder(SceneSession& , std::string_view picked,
                                     const std::function<bool(const std::string&, const std::string&)>& convert)
{
    const std::string folder = GetFolderPart(picked);
    int count = 0;
    for (const fs::FolderEntry& entry : fs::FindFiles(folder + "\\*" + GetFileExtension(picked))) {
        if (entry.isFolder)
            continue;
        const std::string source = folder + "\\" + entry.name;
        if (convert(source, Beside(source, ".c3d")))
            ++count;
    }
    ShowSoftwareNotice("转换了:" + platform::text::FormatInt(count) + "文件.");
}

// Scene commands 5010 (the listed model as ".c3d", else ".x" and ".3ds" files converted),
// 5015 (".tga" pictures into panel models), 5036 (the listed model's mesh and companion files
// to a path) and 5039 (its ".siz" scale file, its turn baked into its mesh).
CommandEnd RunExportModel(SceneSession& s)
{
    irr::scene::ISceneNode* node = s.IsListedModel(s.selection.node) ? s.selection.node : nullptr;
    if (node) {
        ui::SaveDialog dialog;
        dialog.DefaultExt = "c3d";
        dialog.FileName = GetFileBaseName(node->getName());
        dialog.Filter = "三维模型数据|*.c3d|所有文件(*.*)|*.*|";
        // The model's materials go beside it: the question names both, and No brings the dialog back.
        bool chosen = dialog.Execute();
        const auto mayWrite = [&dialog] {
            return ui::MayReplace({{dialog.FileName, CompanionMaterialPath(dialog.FileName)}, {}}, "操作提示：");
        };
        while (chosen && !mayWrite())
            chosen = dialog.Execute();
        if (chosen && !WriteBinaryMesh(dialog.FileName, node))
            ShowSoftwareNotice("无法写文件：" + fs::DisplayWritePath(dialog.FileName)
                               + fs::FailedWriteReasonLine(dialog.FileName));
    } else {
        ui::OpenDialog dialog;
        dialog.Filter = "(*.x)|*.x|(*.3ds)|*.3ds|";
        if (dialog.Execute()) {
            ConvertFolder(s, dialog.FileName, [&s](const std::string& source, const std::string& target) {
                irr::scene::ISceneNode* loaded = s.LoadModelNode(source);
                if (!loaded)
                    return false;
                // Listed, so that it leaves the scene and every list cleanly.
                s.document.nodeList.push_back(loaded);
                const bool written = WriteBinaryMesh(target, loaded);
                s.UnregisterNode(loaded);
                return written;
            });
        }
    }
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunPicturePanels(SceneSession& s)
{
    ui::OpenDialog dialog;
    dialog.Filter = "(*.tga)|*.tga|";
    if (!dialog.Execute() || !s.engine) {
        s.window->FocusEngineWindow();
        return CommandEnd::Frame;
    }
    // The panel model is made by the media generator as a ".3ds" of that name.
    irr::scene::ISceneNode* panel = s.LoadModelNode(ResolveModelFile(fs::ProgramPath("\\media\\alpha.c3d")));
    if (panel)
        s.document.nodeList.push_back(panel);
    irr::video::IVideoDriver& driver = s.engine->Driver();
    driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
    ConvertFolder(s, dialog.FileName, [&](const std::string& source, const std::string& target) {
        const auto materials = quvavr::NodeMaterials(panel);
        if (!panel || materials.empty())
            return false;
        irr::video::ITexture* picture = LoadTextureFile(driver, source);
        if (!picture)
            return false;
        materials[0].Texture1 = picture;
        materials[0].Texture1Flag = false;
        materials[0].MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
        materials[0].Lighting = false;
        return WriteBinaryMesh(target, panel);
    });
    driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, false);
    if (panel)
        s.UnregisterNode(panel);
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunModelFilesTo(SceneSession& s, std::string_view text)
{
    irr::scene::ISceneNode* node = s.IsListedModel(s.selection.node) ? s.selection.node : nullptr;
    if (!node)
        return CommandEnd::Frame;
    std::string source = node->getName();
    if (!fs::Exists(source)) {
        source = fs::ProgramPath("\\webbase\\" + GetFileBaseName(source) + ".c3d");
        static_cast<void>(WriteBinaryMesh(source, node));
    }
    const bool modelsFolder = GetFileNamePart(text) == "models";
    const std::string folder = modelsFolder ? std::string(text) : GetFolderPart(text);
    const std::string base = modelsFolder ? GetFileBaseName(source) : GetFileBaseName(text);
    const std::string target = folder + "\\" + base;
    static_cast<void>(WriteBinaryMesh(target + ".c3d", node));
    // A drawing goes along only for a model without a line drawing of its own.
    std::string leftOut;
    for (const char* extension : {".png", ".wir", ".qvw", ".dwg"}) {
        if (std::string_view(extension) == ".dwg" && fs::Exists(Beside(source, ".qvw")))
            continue;
        const std::string companion = Beside(source, extension);
        if (!fs::Exists(companion))
            continue;
        // A link planted beside a model would carry a private file along.
        if (fs::LeadsOutOfItsFolder(companion))
            leftOut += "\n" + fs::DisplayPath(companion);
        else
            static_cast<void>(fs::CopyFile(companion, target + extension, fs::IfExists::Overwrite));
    }
    if (!leftOut.empty())
        ShowSoftwareNotice("以下文件是指向其所在文件夹以外的链接，没有复制：" + leftOut);
    return CommandEnd::Frame;
}

CommandEnd RunScaleFile(SceneSession& s)
{
    irr::scene::ISceneNode* node = s.IsListedModel(s.selection.node) ? s.selection.node : nullptr;
    if (!node)
        return CommandEnd::Refused;
    const std::string model = node->getName();
    if (!fs::HasExtension(model, {".3ds", ".x"}))
        return CommandEnd::Refused;
    const std::string path = Beside(model, ".siz");
    const irr::core::vector3df scale = node->getScale();
    const std::string line = "xscale=" + platform::text::FormatG(scale.X) + "&yscale="
                             + platform::text::FormatG(scale.Y) + "&zscale=" + platform::text::FormatG(scale.Z);
    if (!fs::WriteFile(path, line)) {
        ShowSoftwareNotice("无法写文件。");
        return CommandEnd::Refused;
    }
    BakeNodeRotationIntoMesh(node);
    ShowSoftwareNotice(platform::fs::DisplayPath(path) + "保存成功。");
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

}  // namespace

std::span<const SessionCommandRow> ModelFileRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandExportModel, Answers<RunExportModel>, CommandEnd::Frame},
        {protocol::CommandPicturePanels, Answers<RunPicturePanels>, CommandEnd::Frame},
        {protocol::CommandModelFilesTo, Answers<RunModelFilesTo>, CommandEnd::Frame},
        {protocol::CommandScaleFile, Answers<RunScaleFile>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
