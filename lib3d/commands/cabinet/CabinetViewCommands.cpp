// Cabinet commands on the 3D view as a whole: thumbnails of the room shell alone and of the room
// without it, the size of the thumbnail frame, and the brightness of the cabinets.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/SceneViewLayout.h"
#include "lib3d/session/ScenePictures.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/dialogs/CBrightnessDlg.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

// The selected node loses its mark and the selection goes, so that no mark is in the picture.
void ClearSelectionForThumbnail(CabinetCommandContext& c)
{
    if (c.selection.node)
        quvavr::SetNodeSelected(c.selection.node, 0);
    c.selection.node = nullptr;
}

// One frame without the plan camera's overlay, saved as the thumbnail.
void SaveThumbnail(CabinetCommandContext& c, std::string_view path)
{
    const PictureSwitches switches = GetPictureSwitches(c.session);
    SetPictureSwitches(c.session, {0, switches.mirrors});
    c.session.window->RenderFrame();
    (void)c.session.pictures->SaveWindowThumbnail(path);
    SetPictureSwitches(c.session, switches);
}

// Nodes hidden for one picture (their materials' hide flags set); when it goes, each material
// gets back the flag it had, so that what was hidden before stays hidden.
class PictureHiding {
public:
    PictureHiding(CabinetSceneHost& host, const std::vector<irr::scene::ISceneNode*>& nodes)
    {
        for (irr::scene::ISceneNode* node : nodes) {
            if (!node)
                continue;
            std::vector<bool> flags;
            for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
                flags.push_back(material.Hidden);
            kept.emplace_back(node, std::move(flags));
            host.SetNodeHidden(node, true);
        }
    }
    ~PictureHiding()
    {
        for (const auto& [node, flags] : kept) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
            for (std::size_t i = 0; i < materials.size() && i < flags.size(); ++i)
                materials[i].Hidden = flags[i];
        }
    }
    PictureHiding(const PictureHiding&) = delete;
    PictureHiding& operator=(const PictureHiding&) = delete;

private:
    std::vector<std::pair<irr::scene::ISceneNode*, std::vector<bool>>> kept;
};

// The room surfaces' display flag and, with it, the lighting of their first material off.
void SetRoomSurfacesDisplay(const SceneDocument& document, std::uint8_t display)
{
    for (irr::scene::ISceneNode* surface : document.structureList) {
        if (!surface)
            continue;
        quvavr::SetNodeSimplified(surface, display);
        if (const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(surface); !materials.empty())
            materials.front().Lighting = false;
    }
}

// 5163: only the room shell is left in the picture.
void RoomShellThumbnailCommand(CabinetCommandContext& c, std::string_view path)
{
    ClearSelectionForThumbnail(c);
    SceneDocument& document = c.session.document;
    std::vector<irr::scene::ISceneNode*> others;
    for (irr::scene::ISceneNode* node : document.nodeList)
        if (!Listed(document.structureList, node))
            others.push_back(node);
    {
        const PictureHiding hidden(c.host, others);
        SetRoomSurfacesDisplay(document, 0);
        SaveThumbnail(c, path);
    }
    SetRoomSurfacesDisplay(document, 1);
}

// 5164: everything but the room shell.
void ThumbnailWithoutShellCommand(CabinetCommandContext& c, std::string_view path)
{
    ClearSelectionForThumbnail(c);
    const PictureHiding hidden(c.host, c.session.document.structureList);
    SaveThumbnail(c, path);
}

// 5186: the text is the frame's width in pixels.
void ThumbnailFrameCommand(CabinetCommandContext& c, std::string_view text)
{
    c.session.viewLayout->SetThumbnailFrameWidth(platform::text::ParseInt(text));
}

// 5183: the level the boards had is offered; a cancelled dialog changes nothing.
void CabinetBrightnessCommand(CabinetCommandContext& c)
{
    CBrightnessDlg dialog;
    dialog.brightness = c.session.cabinetState.brightness;
    if (dialog.DoModal() != platform::ui::ModalResult::Ok)
        return;
    c.session.cabinetState.brightness = dialog.brightness;
    SetCabinetNodeBrightness(c.cabinet.Realiser(), dialog.brightness);
}

}  // namespace

std::span<const CabinetCommandRow> CabinetViewCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandRoomShellThumbnail, Runs<RoomShellThumbnailCommand>, CommandEnd::Frame},
        {protocol::CommandThumbnailWithoutShell, Runs<ThumbnailWithoutShellCommand>, CommandEnd::Frame},
        {protocol::CommandThumbnailFrame, Runs<ThumbnailFrameCommand>, CommandEnd::NoFrame},
        {protocol::CommandCabinetBrightness, Runs<CabinetBrightnessCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
