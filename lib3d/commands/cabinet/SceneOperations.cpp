// The small scene operations of the cabinet and scene commands.
#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/session/ScenePictures.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SMaterial.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>

#include <cmath>

namespace lib3d {

namespace {

using irr::core::vector3df;

// The scale that stretches an extent to a length; a flat extent keeps the scale it had.
float ScaleFor(float length, float extent, float current)
{
    // The result replaces the old scale instead of multiplying it, since the extent comes from the
    // unscaled local box: a length of 400 over an extent of 200 gives 2, whatever `current` was.
    return extent != 0.0f ? length / extent : current;
}

// `SaveLinkViewPicture` asks this before and after its frame and must get the same answer both
// times, as the kept materials go back by position. Callers pass over null nodes first.
bool TakesWireframe(const irr::scene::ISceneNode* node)
{
    const int kind = quvavr::GetNodeKind(node);
    return kind == NodeKindModel || kind == NodeKindCabinetBar;
}

}  // namespace

std::string NodeScreenBoxText(irr::scene::ISceneNode& node)
{
    const irr::core::aabbox3df& box = node.getBoundingBox();
    vector3df a = box.MinEdge;
    vector3df b = box.MaxEdge;
    node.getAbsoluteTransformation().transformVect(a);
    node.getAbsoluteTransformation().transformVect(b);
    irr::scene::ISceneManager* scene = node.getSceneManager();
    irr::scene::ISceneCollisionManager* collision = scene ? scene->getSceneCollisionManager() : nullptr;
    // This off-screen point is the answer for both corners when the node has no scene or collision
    // manager to project with.
    irr::core::position2di sa(-1000, -1000);
    irr::core::position2di sb(-1000, -1000);
    if (collision) {
        sa = collision->getScreenCoordinatesFrom3DPosition(a, scene->getActiveCamera());
        sb = collision->getScreenCoordinatesFrom3DPosition(b, scene->getActiveCamera());
    }
    return "MinPoint=" + IntToText(sa.X) + "," + IntToText(sa.Y) + "&MaxPoint=" + IntToText(sb.X) + "," +
           IntToText(sb.Y);
}

void ResizeRoomShell(SceneDocument& document, RoomParamsRecord room)
{
    for (irr::scene::ISceneNode* node : document.structureList) {
        const int kind = quvavr::GetNodeKind(node);
        if (kind != NodeKindFloor && kind != NodeKindCeiling && kind != NodeKindWall)
            continue;
        const vector3df extent = node->getBoundingBox().getExtent();
        vector3df scale = node->getScale();
        vector3df position = node->getPosition();
        if (kind == NodeKindWall) {
            // The sign is dropped, so -180 counts as 180. The comparison is exact: a wall at 90 or
            // 270 takes the room's length and is moved along X instead.
            const float turn = std::fabs(node->getRotation().Y);
            const bool alongX = turn == 0.0f || turn == 180.0f;
            scale.X = ScaleFor(alongX ? room.width : room.length, extent.X, scale.X);
            scale.Y = ScaleFor(room.height, extent.Y, scale.Y);
            // The sign of the old position picks the side, so a wall keeps facing the same half of
            // the room: with a length of 400, a wall at z = -150 goes to -200. Its other
            // coordinates stay.
            if (alongX)
                position.Z = position.Z >= 0.0f ? room.length / 2 : -room.length / 2;
            else
                position.X = position.X >= 0.0f ? room.width / 2 : -room.width / 2;
        } else {
            scale.X = ScaleFor(room.width, extent.X, scale.X);
            scale.Z = ScaleFor(room.length, extent.Z, scale.Z);
            position.Y = kind == NodeKindCeiling ? room.height : 0.0f;
        }
        node->setScale(scale);
        node->setPosition(position);
        // Brings the absolute transformation up to date at once, so that world boxes read before
        // the next frame already show the new size.
        node->updateAbsolutePosition();
    }
}

void CollectCeilingObjects(SceneSession& s, const irr::scene::ISceneNode* ceiling,
                           std::vector<irr::scene::ISceneNode*>& objects)
{
    objects.clear();
    const SceneDocument& document = s.document;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        // The room shell has ceilings of its own with the same kind; leaving out the structure
        // list keeps them from being collected as objects.
        if (!node || Listed(document.structureList, node))
            continue;
        const int kind = quvavr::GetNodeKind(node);
        const bool candidate = kind == NodeKindCeiling || kind == NodeKindCrownLine || kind == NodeKindLightBand
                               || GetFileBaseName(node->getName()) == "筒灯";
        // The ceiling search runs for candidates only, and a node below several ceilings belongs
        // to just the one the search returns.
        if (candidate && s.FindCeilingAbovePoint(NodeBoxCentre(*node)) == ceiling)
            objects.push_back(node);
    }
}

void RenameQv2dName(CabinetCommandContext& c, std::string_view oldName, std::string_view newName,
                    RenameDoneList& done)
{
    for (irr::scene::ISceneNode* node : c.session.document.nodeList) {
        // This is what makes a swap work. With nodes named A and B, the first call turns A into B
        // and lists that node; the second call, from B to A, passes over it and renames only the
        // other.
        if (!node || Listed(done.nodes, node))
            continue;
        const std::string name = quvavr::GetNodeText(node, "Qv2dName");
        // Without the empty test, an empty `oldName` would match every node that has no plan name.
        if (!name.empty() && name == oldName) {
            quvavr::SetNodeText(node, "Qv2dName", newName);
            done.nodes.push_back(node);
        }
    }
    // The test looks at the old name only, so in a swap each call decides by its own old name
    // whether compositions are touched.
    if (oldName.find("整体衣柜") == std::string_view::npos)
        return;
    for (const std::unique_ptr<CComposeGroup>& composition : c.cabinet.Lists().compositions) {
        if (Listed(done.compositions, composition.get()))
            continue;
        if (!composition->Qv2dName.empty() && composition->Qv2dName == oldName) {
            composition->Qv2dName = std::string(newName);
            done.compositions.push_back(composition.get());
        }
    }
}

void SaveLinkViewPicture(CabinetCommandContext& c, std::string_view path)
{
    // The switches are read before they are cleared, because the same values are put back after
    // the frame.
    const PictureSwitches switches = GetPictureSwitches(c.session);
    SetPictureSwitches(c.session, {});
    // The background picture is put aside for the one frame only: the view keeps it afterwards.
    SceneDocument& document = c.session.document;
    irr::scene::ISceneNode* skyBox = document.skyBox;
    irr::video::ITexture* backdrop = document.backdropTexture;
    const bool skyBoxShown = skyBox && skyBox->isVisible();
    if (skyBox)
        skyBox->setVisible(false);
    document.backdropTexture = nullptr;
    c.host.DropSelection();

    quvavr::SMaterial line;
    line.Wireframe = true;
    line.EmissiveColor = irr::video::SColor(0xFFFFFFFF);
    // Both passes walk this one copy, so the nodes come in the same order when the materials are
    // put back, even if the document's list changes in between.
    const std::vector<irr::scene::ISceneNode*> nodes = document.nodeList;
    std::vector<quvavr::SMaterial> kept;
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node)
            continue;
        if (!TakesWireframe(node)) {
            quvavr::SetNodeSimplified(node, 1);
            continue;
        }
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            // One flat list holds the materials of all wireframe nodes, in node order and then
            // material order, with no note of which node each came from.
            kept.push_back(material);
            material = line;
        }
    }

    // The frame must be drawn while the line materials are in place, and before the window picture
    // is saved.
    c.session.window->RenderFrame();
    (void)c.session.pictures->SaveWindowPicture(path, "image/jpeg");

    SetPictureSwitches(c.session, switches);
    // The nodes' own flags were not kept; the session's option stands for what they had before.
    const std::uint8_t display = c.session.options.simplifiedRender;
    // Walks the kept materials in the order they were stored: if the first node has two materials
    // and the second has one, they take entries 0, 1 and 2. Changing the loop order or the node
    // test in one pass only would give nodes each other's materials.
    auto next = kept.begin();
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node)
            continue;
        if (!TakesWireframe(node)) {
            quvavr::SetNodeSimplified(node, display);
            continue;
        }
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            // Guards against reading past the end should a node now have more materials than were
            // kept.
            if (next != kept.end())
                material = *next++;
        }
    }
    // The recorded state is put back rather than plain true, so a sky box that was hidden before
    // stays hidden.
    if (skyBox)
        skyBox->setVisible(skyBoxShown);
    document.backdropTexture = backdrop;
}

}  // namespace lib3d
