// Small helpers the scene builders share.
#include "lib3d/scene/SceneBuild.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/TextureFiles.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

#include <limits>

namespace lib3d {

std::string GlobalSetting(const SceneBuild& build, std::string_view key)
{
    const std::string& settings = build.document.globalSettingsText;
    return settings.empty() ? std::string() : GetRecordValue(key, settings);
}

std::string CountedName(std::string_view word, std::size_t count)
{
    // A count too large for an int is held at the largest int instead of turning negative, so all
    // counts above that share one number. The word "Wall" with 12 gives "Wall12".
    const int number = count > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(count);
    return std::string(word) + IntToText(number);
}

void SetTextureOnAllSlots(irr::scene::ISceneNode* node, std::string_view path)
{
    // Without a node, a scene manager or a video driver nothing can be loaded, and the materials
    // stay as they are.
    irr::scene::ISceneManager* manager = node ? node->getSceneManager() : nullptr;
    irr::video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    // The picture is loaded once and shared by all slots.
    irr::video::ITexture* texture = LoadTextureFile(*driver, path);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        material.Texture1 = texture;
        material.Texture1Flag = false;
    }
}

void AddNodeOutline(SceneBuild& build, irr::scene::ISceneNode* node)
{
    AddWireOutline(build.document.outlines, build.OutlineSettings(), node);
}

void CacheSceneMesh(SceneDocument& document, irr::scene::IMesh* mesh)
{
    // A null mesh is ignored, so builders need not check first. A mesh handed over twice is listed
    // twice.
    if (mesh)
        document.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh)});
}

void GroupNodes(SceneDocument& document, std::span<irr::scene::ISceneNode* const> nodes, std::string_view name)
{
    // The existing groups are passed in before the new one joins them. A null result leaves the
    // list unchanged.
    if (std::unique_ptr<CNodeGroup> group = CreateNodeGroup(document.nodeGroupList, nodes, name))
        document.nodeGroupList.push_back(std::move(group));
}

}  // namespace lib3d
