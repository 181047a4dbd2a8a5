// Writing and reading the ".qvm" material file of a node.
#include "lib3d/formats/QvmMaterialFile.h"

#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/StdioFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>

namespace lib3d {

namespace {

void ReportUnwritableFile()
{
    using namespace platform::ui;
    MessageBox("无法写qvm文件。", "软件提示", Buttons::Ok, Icon::Information,
               platform::win::HandleOf(QApplication::activeWindow()));
}

}  // namespace

bool WriteMaterialFile(irr::scene::ISceneNode* node, std::string_view path)
{
    // The file is checked before the text is built: building copies pictures.
    if (!node || !platform::fs::ResolveForCreate(path) || platform::fs::IsFolder(path)) {
        ReportUnwritableFile();
        return false;
    }
    const std::string copyFolder = GetFolderPart(node->getName());
    const std::string materialText = BuildNodeMaterialText(
        node, [node, &copyFolder](int slot) { return BuildMaterialText(node, slot, copyFolder); });
    // Beside a library model or in a side folder: a link planted at the name is not followed.
    if (!platform::fs::WriteFile(path, GbkBytesOf(materialText), platform::fs::AtLink::Refuse)) {
        ReportUnwritableFile();
        return false;
    }
    return true;
}

void LoadMaterialFile(irr::scene::ISceneNode* node, std::string_view path, const MaterialTextServices& services)
{
    if (!node || !platform::fs::OpenFile(path, "rb"))
        return;
    std::string line = ReadFirstLine(path);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty())
        LoadMeshTextures(node, line, services);
}

}  // namespace lib3d
