#include "lib3d/formats/PovSceneExport.h"

#include "lib3d/formats/PbdMeshFile.h"
#include "lib3d/formats/PovObjectTexts.h"
#include "lib3d/formats/PovSkyTexts.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/Files.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <IMesh.h>
#include <IMeshBuffer.h>
#include <IVideoDriver.h>
#include <ITexture.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace lib3d {
namespace {

// A name goes into a line comment: a line break in it would end the comment.
std::string CommentText(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

const quvavr::SMaterial* MaterialOf(const irr::scene::ISceneNode& node, irr::u32 i)
{
    const auto materials = quvavr::NodeMaterials(&node);
    return i < materials.size() ? &materials[i] : nullptr;
}

bool Hidden(const irr::scene::ISceneNode& node, irr::u32 i)
{
    const quvavr::SMaterial* material = MaterialOf(node, i);
    return material && material->Hidden;
}

bool CastsNoShadow(const irr::scene::ISceneNode& node, irr::u32 i)
{
    const quvavr::SMaterial* material = MaterialOf(node, i);
    return material && !material->CastShadow;
}

std::string Placement(const irr::scene::ISceneNode& node)
{
    return "scale " + PovVec3(node.getScale()) + "\nrotate " + PovVec3(node.getRotation()) + "\ntranslate "
        + PovVec3(node.getAbsolutePosition()) + "\n";
}

irr::u32 BufferCount(irr::scene::ISceneNode& node)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    return mesh ? mesh->getMeshBufferCount() : 0;
}

// The engine keeps each node's world matrix as of the last frame; a node placed since (a
// wardrobe realised by the same command that renders) would be written where it was.
void RefreshWorldTransform(irr::scene::ISceneNode& node)
{
    if (irr::scene::ISceneNode* parent = node.getParent())
        RefreshWorldTransform(*parent);
    node.updateAbsolutePosition();
}

// A flat room face of one material: written as two triangles.
bool IsFlatFace(const SceneDocument& document, const irr::scene::ISceneNode& node)
{
    if (!Listed(document.structureList, &node) || quvavr::NodeMaterials(&node).size() > 1)
        return false;
    const irr::core::vector3df extent = node.getBoundingBox().getExtent();
    if (extent.X * extent.Y * extent.Z != 0.0f)
        return false;
    const std::string base = GetFileBaseName(node.getName());
    return base == "地面" || base == "顶面" || Contains(node.getName(), "墙面");
}

// What the 3D view shows of the scene, read from its camera's projection as the view draws it:
// the half width and half height of the picture at distance 1 (perspective: the tangents of the
// half angles), or in scene units (a parallel view).
struct ViewField {
    bool parallel = false;
    double halfWidth = 0;
    double halfHeight = 0;
};

ViewField FieldOf(const irr::scene::ICameraSceneNode* camera)
{
    if (camera) {
        const irr::core::matrix4& projection = camera->getProjectionMatrix();
        const double across = projection(0, 0);
        const double down = projection(1, 1);
        // A perspective projection divides by the depth; a parallel one does not (the camera's own
        // flag may outlive its projection: a new aspect makes any camera's projection perspective).
        const bool parallel = projection(2, 3) == 0.0f;
        if (across > 0 && down > 0 && std::isfinite(across) && std::isfinite(down))
            return {parallel, 1.0 / across, 1.0 / down};
    }
    // Irrlicht's default camera: 72 degrees high at 4:3.
    const double tangent = std::tan(irr::core::PI / 5);
    return {false, tangent * 4 / 3, tangent};
}

class PovSceneWriter {
public:
    PovSceneWriter(PovExportScene& scene, const PovExportSettings& settings)
        : scene(scene), settings(settings),
          context{scene.programFolder, scene.document.lightBandTexture, scene.document.nodeList}
    {
    }

    std::string Write(std::span<const PovExportNode> nodes)
    {
        text = "global_settings{\n  assumed_gamma 2.2\n  max_trace_level 12\n  ";
        if (settings.radiosity == "1")
            text += settings.radiosityBlock + "\n";
        text += "}\n";
        WriteCamera();
        // The picture is lit as the view is: by the view's own lights and no other.
        const irr::video::IVideoDriver* driver = scene.manager.getVideoDriver();
        SceneLightList& all = scene.document.lights;
        viewLights = LightsOfTheView(std::span<SceneLight>(all.begin(), all.end()), cameraPosition,
                                     driver ? driver->getMaximalDynamicLightAmount() : 0);
        for (SceneLight* light : viewLights)
            text += PovLightText(context, *light, settings.softShadow) + "\n";
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            if (nodes[k].node)
                WriteNode(*nodes[k].node, nodes[k].built, static_cast<int>(k));
        }
        WriteBackdrop();
        return std::move(text);
    }

private:
    // The 3D view's camera, with the field the view shows (read from the camera's projection, so
    // a parallel view stays parallel) fitted whole into the picture and centred: a picture of
    // another shape than the view shows more above and below, or at the sides, never less.
    void WriteCamera()
    {
        irr::scene::ICameraSceneNode* camera = scene.manager.getActiveCamera();
        if (camera)
            RefreshWorldTransform(*camera);
        // Without a camera, Irrlicht's default view: at the origin looking along +z.
        const irr::core::vector3df position = camera ? camera->getAbsolutePosition() : irr::core::vector3df(0, 0, 0);
        const irr::core::vector3df target = camera ? camera->getTarget() : irr::core::vector3df(0, 0, 100);
        irr::core::vector3df up = camera ? camera->getUpVector() : irr::core::vector3df(0, 1, 0);
        if (up.getLengthSQ() == 0.0f || !std::isfinite(up.getLengthSQ()))
            up.set(0, 1, 0);
        const ViewField field = FieldOf(camera);
        cameraPosition = position;
        backdropCamera = {position, target, up, field.parallel, field.halfWidth, field.halfHeight};
        // The picture's half extents are the larger of the view's own and those of the view's other
        // side at the picture's proportions.
        const std::string halfWidth = PovNumber(field.halfWidth);
        const std::string halfHeight = PovNumber(field.halfHeight);
        const std::string aspect = "image_width/image_height";
        text += "camera {\n";
        if (field.parallel)
            text += "  orthographic\n  location " + PovVec3(position) + "\n  up y*2*max(" + halfHeight + "," + halfWidth
                + "*image_height/image_width)\n  right x*2*max(" + halfWidth + "," + halfHeight + "*" + aspect + ")\n";
        else
            text += "  location " + PovVec3(position) + "\n  up y\n  right x*" + aspect + "\n";
        text += "  sky " + PovVec3(up) + "\n";
        if (!field.parallel)
            text += "  angle degrees(2*atan(max(" + halfWidth + "," + halfHeight + "*" + aspect + ")))\n";
        text += "  look_at " + PovVec3(target) + "\n}\n";
        text += "\n//--------OBJECTS-----------\n";
    }

    void WriteNode(irr::scene::ISceneNode& node, bool built, int k)
    {
        RefreshWorldTransform(node);
        const int kind = quvavr::GetNodeKind(&node);
        // From inside a room its ceiling closes the picture; from above, as in the 3D view, the
        // house is open.
        if (kind == NodeKindCeiling && cameraPosition.Y > node.getTransformedBoundingBox().MaxEdge.Y)
            return;
        const std::string name = node.getName();
        text += "\n//" + CommentText(name) + "\n";
        lampAmbient = {0, 0, 0, 0};
        for (const SceneLight* light : viewLights) {
            const irr::video::SColorf share =
                PovLampAmbientAt(std::span<const SceneLight>(light, 1), node.getTransformedBoundingBox().getCenter());
            lampAmbient.r += share.r;
            lampAmbient.g += share.g;
            lampAmbient.b += share.b;
        }

        if (IsFlatFace(scene.document, node)) {
            const std::string face = writePovFaceTriangles(node, cameraPosition);
            if (!face.empty() && !Hidden(node, 0))
                text += "object{\n" + face + "\n" + PovTextureText(context, node, 0, lampAmbient) + "\n}\n";
            return;
        }
        if (Contains(name, "吊顶模块") && kind == NodeKindCeilingModule) {
            WriteCeilingModule(node);
            return;
        }
        if (kind == NodeKindCabinetBoard || built) {
            WriteInlineUnion(node, kind == NodeKindCabinetBoard);
            return;
        }
        WriteBakedMeshNode(node, k);
    }

    void WriteCeilingModule(irr::scene::ISceneNode& node)
    {
        if (Hidden(node, 0))
            return;
        if (!moduleDeclared) {
            const std::string mesh = writePovMesh2(scene.document, node, 0);
            if (mesh.empty())
                return;
            text += "#declare VombObj=\n" + mesh + "\n";
            moduleDeclared = true;
        }
        text += "object{VombObj\n  " + PovTextureText(context, node, 0, lampAmbient) + "\n" + Placement(node) + "}\n";
    }

    // Cabinet parts are already in world coordinates; other built geometry is placed.
    void WriteInlineUnion(irr::scene::ISceneNode& node, bool world)
    {
        std::string objects;
        for (irr::u32 i = 0; i < BufferCount(node); ++i) {
            if (Hidden(node, i))
                continue;
            const std::string mesh = world ? writePovMesh2World(node, i) : writePovMesh2(scene.document, node, i);
            if (mesh.empty())
                continue;  // the ray tracer refuses a mesh2 without vertices or faces
            objects += "object{\n" + mesh + "\n" + PovTextureText(context, node, static_cast<int>(i), lampAmbient) + "\n";
            if (CastsNoShadow(node, i))
                objects += "no_shadow\n";
            objects += "}\n";
        }
        if (objects.empty())
            return;
        text += "union{\n" + objects + (world ? std::string() : Placement(node)) + "}\n";
    }

    void WriteBakedMeshNode(irr::scene::ISceneNode& node, int k)
    {
        irr::scene::IMesh* mesh = NodeMesh(&node);
        if (!mesh)
            return;
        const std::string path = PbdPathOfNode(scene.programFolder, node, k);
        const bool flipped = quvavr::GetNodeFlip(&node) == 1;
        if (checkedFiles.insert(path).second && !IsPbdFileCurrent(node, path, flipped))
            (void)writePbdFile(path, node, flipped);  // a file that cannot be written leaves its reference

        std::string objects;
        for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
            const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(i);
            if (Hidden(node, i) || buffer.getVertexCount() == 0 || buffer.getIndexCount() == 0)
                continue;
            objects += " object{\n  mesh2{qv3d_data{pbd_file \"" + path + "\" mesh_number " + IntToText(static_cast<int>(i))
                + " }}\n" + PovTextureText(context, node, static_cast<int>(i), lampAmbient);
            if (CastsNoShadow(node, i))
                objects += "\n  no_shadow\n";
            objects += "\n}\n";
        }
        if (objects.empty())
            return;
        text += "union{\n" + objects + Placement(node) + "}\n";
    }

    irr::core::aabbox3df SceneExtentBox(bool& empty) const
    {
        irr::core::aabbox3df box;
        empty = true;
        const auto add = [&](const irr::core::vector3df& point) {
            if (empty)
                box.reset(point);
            else
                box.addInternalPoint(point);
            empty = false;
        };
        for (irr::scene::ISceneNode* node : scene.document.nodeList) {
            if (!node)
                continue;
            const irr::core::aabbox3df nodeBox = node->getTransformedBoundingBox();
            add(nodeBox.MinEdge);
            add(nodeBox.MaxEdge);
        }
        for (const SceneLight& light : scene.document.lights) {
            if (light.node)
                add(light.node->getAbsolutePosition());
        }
        if (const irr::scene::ICameraSceneNode* camera = scene.manager.getActiveCamera())
            add(camera->getAbsolutePosition());
        return box;
    }

    // Behind the scene, what the view draws there: its sky box (hidden only in the plan seen
    // straight down), else its clear colour. The engine draws a camera it takes for a parallel
    // one, as the overview's camera stays after the plan view, with the sky picture stretched
    // over the frame: sky over its upper half whichever way the camera looks.
    void WriteBackdrop()
    {
        const irr::scene::ICameraSceneNode* camera = scene.manager.getActiveCamera();
        const irr::scene::ICameraSceneNode* top = scene.document.topCamera;
        const bool plan = camera && camera == top && LooksStraightDown(*top);
        irr::scene::ISceneNode* sky = plan ? nullptr : scene.document.skyBox;
        const irr::video::ITexture* picture =
            sky && sky->getMaterialCount() > 0 ? sky->getMaterial(0).getTexture(0) : nullptr;
        const std::string file = picture ? PovPictureFile(picture->getName().getPath().c_str()) : std::string();

        bool empty = true;
        const irr::core::aabbox3df box = SceneExtentBox(empty);
        // Everything of the scene lies nearer the camera than the backdrop, along each axis and
        // along the view.
        float reach = 0;
        float depth = 0;
        irr::core::vector3df forward = backdropCamera.target - backdropCamera.position;
        forward.normalize();
        if (!empty) {
            irr::core::vector3df corners[8];
            box.getEdges(corners);
            for (const irr::core::vector3df& corner : corners) {
                const irr::core::vector3df offset = corner - cameraPosition;
                reach = std::max({reach, std::fabs(offset.X), std::fabs(offset.Y), std::fabs(offset.Z)});
                depth = std::max(depth, offset.dotProduct(forward));
            }
        }
        if (!std::isfinite(reach) || !std::isfinite(depth))
            return;
        if (!file.empty() && !(camera && camera->isOrthogonal()))
            text += PovSkyCubeText(file, picture->getOriginalSize().Width, cameraPosition, 2 * reach + 10);
        else if (!file.empty())
            text += PovFrameBackdropText(backdropCamera, PovFramePicturePigment(file), 2 * depth + 10);
        // Black is the ray tracer's own background.
        else if ((scene.backgroundColour & 0x00FFFFFFu) != 0)
            text += PovFrameBackdropText(backdropCamera, PovColourPigment(scene.backgroundColour), 2 * depth + 10);
    }

    PovExportScene& scene;
    const PovExportSettings& settings;
    PovTextContext context;
    std::string text;
    irr::core::vector3df cameraPosition{0, 0, 0};
    PovBackdropCamera backdropCamera;
    std::vector<SceneLight*> viewLights;          // the lights the view draws with, nearest its camera first
    irr::video::SColorf lampAmbient{0, 0, 0, 0};  // the lamps' ambient light at the node being written
    bool moduleDeclared = false;
    std::unordered_set<std::string> checkedFiles;  // baked-mesh files checked or written in this export
};

}  // namespace

bool CanShareBakedMesh(const irr::scene::ISceneNode& node)
{
    const auto materials = quvavr::NodeMaterials(&node);
    if (materials.size() > 1)
        return true;
    if (materials.empty())
        return true;
    return materials[0].TextureScaleU == 1 && materials[0].TextureScaleV == 1 && materials[0].TextureRotation == 0;
}

std::string PbdPathOfNode(std::string_view programFolder, irr::scene::ISceneNode& node, int k)
{
    const std::string name = LowerAscii(node.getName());
    std::string base = Contains(name, "顶角线") ? std::string("顶角线") : GetFileBaseName(name);
    // The file is keyed by the model's whole path as loaded and every texture transform, so two
    // models of one base name (in folders that differ only in case too), or one model with other
    // texture settings, never meet in one file.
    std::string key = node.getName();
    bool ownFile = name.empty() || !CanShareBakedMesh(node);
    for (const quvavr::SMaterial& m : quvavr::NodeMaterials(&node)) {
        key += "|" + NumberToText(m.TextureScaleU) + "," + NumberToText(m.TextureScaleV) + ","
            + NumberToText(m.TextureOffsetU) + "," + NumberToText(m.TextureOffsetV) + ","
            + NumberToText(m.TextureRotation);
        ownFile = ownFile || m.KeepPictureSize;  // the repeat follows the node's own size
    }
    if (base.empty())
        base = "mesh";
    base += "_" + Md5HexOfBytes(key).substr(0, 8);
    if (quvavr::GetNodeFlip(&node) == 1)
        base += "_flip";
    if (ownFile)
        base += IntToText(k);
    return std::string(programFolder) + "/render/meshs/" + base + ".pbd";
}

std::string PovSceneText(PovExportScene& scene, const PovExportSettings& settings,
                         std::span<const PovExportNode> nodes)
{
    (void)platform::fs::CreateFolder(scene.programFolder + "/render/meshs");  // a failure shows as the write's
    return PovSceneWriter(scene, settings).Write(nodes);
}

bool ExportPovScene(PovExportScene& scene, const PovExportSettings& settings, std::span<const PovExportNode> nodes)
{
    const std::string text = PovSceneText(scene, settings, nodes);
    if (platform::fs::WriteFile(scene.programFolder + "/render/render.qvr", text, platform::fs::AtLink::Refuse))
        return true;
    platform::ui::MessageBox({.text = "无法写文件。", .caption = "软件提示", .icon = platform::ui::Icon::Information});
    return false;
}

}  // namespace lib3d
