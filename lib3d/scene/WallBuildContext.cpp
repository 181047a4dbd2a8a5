// Small helpers the wall, skirting and room-shell builders share.
#include "lib3d/scene/WallBuildContext.h"

#include "lib3d/frame/NumberText.h"
#include "lib3d/frame/RecordText.h"
#include "lib3d/scene/TextureFiles.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

#include <limits>

namespace lib3d {

std::string GlobalSetting(const WallBuildContext& context, std::string_view key)
{
    return context.globalSettingsText.empty() ? std::string() : GetRecordValue(key, context.globalSettingsText);
}

std::string CountedName(std::string_view word, std::size_t count)
{
    const int number = count > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(count);
    return std::string(word) + IntToText(number);
}

void SetTextureOnAllSlots(irr::scene::ISceneNode* node, std::string_view path)
{
    irr::scene::ISceneManager* manager = node ? node->getSceneManager() : nullptr;
    irr::video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    irr::video::ITexture* texture = LoadTextureFile(*driver, path);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        material.Texture1 = texture;
        material.Texture1Flag = false;
    }
}

void AddNodeOutline(const WallBuildContext& context, irr::scene::ISceneNode* node)
{
    if (context.outlines)
        AddWireOutline(*context.outlines, {context.wireState, context.moduleFolder}, node);
}

bool HasNamedOutline(const WallBuildContext& context, std::string_view name)
{
    return context.outlines && context.outlines->HasNamedOutline(name);
}

}  // namespace lib3d
