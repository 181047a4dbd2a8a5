// The library folders, the save dialog, the pictures and the room list of the cabinet files.
#include "lib3d/commands/cabinet/CabinetLibraryFiles.h"
#include "lib3d/session/ScenePictures.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetXmlExport.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ReplaceQuestion.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace ui = platform::ui;

std::optional<std::string> KindFolder(std::string_view base, std::string_view kind)
{
    if (!platform::fs::IsPlainName(kind))
        return std::nullopt;
    // The two parts are joined with nothing between them, so `base` has to end in a backslash, as
    // both folders of `GroupLibraryFolder` do.
    return platform::fs::ProgramPath(std::string(base) + std::string(kind));
}

std::optional<std::string> GroupLibraryFolder(std::string_view kind)
{
    const bool door = kind == "移门" || kind == "掩门";
    return KindFolder(door ? "\\定制产品\\柜门\\" : "\\定制产品\\功能件\\", kind);
}

std::optional<std::string> AskSavePath(std::string_view filter, std::string_view folder, std::string_view fileName,
                                       SavedBeside beside)
{
    ui::SaveDialog dialog;
    dialog.Filter = std::string(filter);
    dialog.InitialDir = std::string(folder);
    dialog.FileName = std::string(fileName);
    dialog.DefaultExt = "xml";
    // One dialog object serves every round, so after a No it opens again with the file name the
    // user chose last.
    for (;;) {
        if (!dialog.Execute())
            return std::nullopt;
        ui::SaveTargets targets{{dialog.FileName}, {}};
        // The picture's path follows from the name just chosen, so it is worked out anew in each
        // round. Left out of the targets, an existing picture would not be named in the question.
        if (beside == SavedBeside::Picture)
            targets.files.push_back(PicturePathBeside(dialog.FileName));
        if (ui::MayReplace(targets, "操作提示："))
            return dialog.FileName;
    }
}

std::string PicturePathBeside(std::string_view file)
{
    // Files that differ only in their extension share one picture: "door.xml" and "door.c3d" both
    // give "door.jpg".
    return std::string(platform::fs::RemoveExtension(file)) + ".jpg";
}

void SaveViewJpeg(CabinetCommandContext& c, std::string_view path)
{
    // Drawn before saving, so that changes made since the last frame are in the picture.
    c.session.window->RenderFrame();
    (void)c.session.pictures->SaveWindowPicture(path, "image/jpeg");
}

std::string ListRoomNames(CabinetCommandContext& c)
{
    const SceneDocument& document = c.session.document;
    int number = 0;
    for (irr::scene::ISceneNode* floor : document.nodeList) {
        if (!floor || quvavr::GetNodeKind(floor) != NodeKindFloor)
            continue;
        // Only floors use up a number, in the order of the node list; a floor without compositions
        // still takes one, so the numbers match the floors and not the occupied rooms.
        ++number;
        for (CComposeGroup* composition : CollectCabinetsInRoom(c, floor, {}))
            composition->RoomNumber = std::to_string(number);
    }
    return NumberRoomsAndCabinets(document);
}

std::string ModelOwnMaterial(const CCabinetPart& model)
{
    const auto* part = dynamic_cast<const CModelPart*>(&model);
    // The part's parent resolves the model path, so a part outside a group has no file to look
    // beside.
    if (!part || !part->parent)
        return {};
    const std::string file = part->parent->GetModelPath(part->modelfile);
    if (!platform::fs::HasExtension(file, ".c3d"))
        return {};
    std::string line = ReadFirstLine(std::string(platform::fs::RemoveExtension(file)) + ".qvm");
    // Takes off "\r\n" as well as a lone "\n"; blanks before the line end stay.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string PathOrRecordValue(std::string_view text, std::string_view key, bool pathKey)
{
    // The search starts at the second character, so "a&b" is read as a record while "&b" counts as
    // plain text. An empty text finds nothing and goes on to the plain case.
    if (text.find('&', 1) != std::string_view::npos)
        return GetRecordValue(key, text);
    return pathKey ? std::string(text) : std::string();
}

}  // namespace lib3d
