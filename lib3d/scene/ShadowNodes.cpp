// The shadow plane of an object.
#include "lib3d/scene/ShadowNodes.h"

#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <array>
#include <string>
#include <string_view>
#include <optional>
#include <span>

namespace lib3d {
namespace {

// The room-shell models lie on the room's faces: a shadow would only fight with them.
constexpr std::array<std::string_view, 9> ShellModels{"wall.3ds",       "wall0.3ds",    "walltop.3ds",
                                                      "wallbt.3ds",     "wallside.3ds", "floorplane.3ds",
                                                      "topplane.3ds",   "tjline.3ds",   "thline.3ds"};

// Lifts the shadow off the object's base, in scene units.
constexpr float ShadowLift = 0.05f;

bool IsShellModel(std::string_view name)
{
    for (const std::string_view model : ShellModels) {
        if (name.find(model) != std::string_view::npos)
            return true;
    }
    return false;
}

float SizeRatio(float object, float shadow) { return shadow != 0.0f ? object / shadow : 1.0f; }

}  // namespace

irr::scene::ISceneNode* AttachShadowNode(irr::scene::ISceneNode* node, int kind)
{
    if (!node || kind == 0 || quvavr::GetNodeKind(node) != NodeKindModel || node->getID() == -1
        || IsShellModel(node->getName()))
        return nullptr;
    irr::scene::ISceneManager* scene = node->getSceneManager();
    if (!scene || !scene->getVideoDriver())
        return nullptr;
    irr::video::IVideoDriver& driver = *scene->getVideoDriver();

    const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    const bool round =
        kind == 2 || (!materials.empty() && materials[0].MaterialType == quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL);
    const std::string picture = platform::fs::ProgramPath(round ? "\\media\\shadowc.tga" : "\\media\\shadow.tga");
    if (!platform::fs::Exists(picture))
        return nullptr;

    if (irr::scene::ISceneNode* shadow = FindShadowNode(node)) {
        driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
        const std::span<quvavr::SMaterial> shadowMaterials = quvavr::NodeMaterials(shadow);
        if (!shadowMaterials.empty())
            shadowMaterials[0].Texture1 = LoadTextureFile(driver, picture);
        FitShadowNode(*node);
        return nullptr;
    }

    const std::string plane = platform::fs::ProgramPath("\\media\\shadow.3ds");
    const std::optional<std::filesystem::path> planeFile = platform::fs::Resolve(plane);
    irr::scene::IAnimatedMesh* mesh = planeFile ? scene->getMesh(planeFile->string().c_str()) : nullptr;
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* shadow = quvavr::AddMeshNode(*scene, mesh->getMesh(0), node, 1);
    if (!shadow)
        return nullptr;
    shadow->setName(plane.c_str());
    driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
    if (!shadow->Materials().empty()) {
        quvavr::SMaterial& material = shadow->Materials()[0];
        material.Texture1 = LoadTextureFile(driver, picture);
        // Vertex alpha with an opaque plane: the engine material fades it by the picture's alpha.
        material.MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
        material.SpecularColor = irr::video::SColor(0);
    }

    FitShadowNode(*node);
    return shadow;
}

void FitShadowNode(irr::scene::ISceneNode& node)
{
    irr::scene::ISceneNode* shadow = FindShadowNode(&node);
    if (!shadow)
        return;
    const irr::core::aabbox3df object = node.getBoundingBox();
    const irr::core::vector3df objectSize = object.getExtent();
    const irr::core::vector3df shadowSize = shadow->getBoundingBox().getExtent();
    shadow->setScale({SizeRatio(objectSize.X, shadowSize.X), 1.0f, SizeRatio(objectSize.Z, shadowSize.Z)});
    const irr::core::vector3df centre = object.getCenter();
    const float scaleY = node.getScale().Y;
    shadow->setPosition({centre.X, scaleY != 0.0f ? ShadowLift / scaleY : ShadowLift, centre.Z});
}

}  // namespace lib3d
