// The scene's lights and how their records show on Irrlicht's lights.
#include "lib3d/scene/SceneLights.h"

#include "lib3d/mesh/SubdivisionPlan.h"

#include <irrMath.h>

#include <algorithm>
#include <utility>

namespace lib3d {

namespace {

irr::video::E_LIGHT_TYPE EngineLightType(irr::s32 type)
{
    switch (type) {
    case 2:
        return irr::video::ELT_SPOT;
    case 3:
        return irr::video::ELT_DIRECTIONAL;
    default:
        return irr::video::ELT_POINT;
    }
}

bool GivesLight(const SLight& record)
{
    return record.Off == 0 && record.Radius > 0.0f;
}

}  // namespace

void SceneLightList::push_back(SceneLight light)
{
    if (light.node)
        index_.try_emplace(light.node.get(), lights_.size());
    lights_.push_back(std::move(light));
}

void SceneLightList::clear()
{
    lights_.clear();
    index_.clear();
}

SceneLight* SceneLightList::Find(const irr::scene::ISceneNode* node)
{
    return const_cast<SceneLight*>(std::as_const(*this).Find(node));
}

const SceneLight* SceneLightList::Find(const irr::scene::ISceneNode* node) const
{
    if (!node || index_.empty())
        return nullptr;
    // The index's own search, walked here so that its comparisons are counted.
    const std::size_t bucket = index_.bucket(node);
    for (auto entry = index_.begin(bucket); entry != index_.end(bucket); ++entry) {
        ++lookupWork_;
        if (entry->first == node)
            return &lights_[entry->second];
    }
    return nullptr;
}

void SceneLightList::Reindex()
{
    index_.clear();
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        if (lights_[i].node)
            index_.try_emplace(lights_[i].node.get(), i);
    }
}

irr::video::SLight ToEngineLight(const SLight& record)
{
    irr::video::SLight light;
    light.AmbientColor = record.AmbientColor;
    light.DiffuseColor = record.DiffuseColor;
    light.SpecularColor = record.SpecularColor;
    light.Position = record.Position;
    light.Direction = record.Direction;
    light.Type = EngineLightType(record.Type);
    light.CastShadows = record.CastShadows != 0;
    light.Radius = record.Radius;
    // 1 / (1 + d / radius): full strength at the light, half at its radius. Without the constant
    // term a lamp near a wall lit it many times over its own colour and the view went white.
    light.Attenuation.set(1.0f, record.Radius > 0.0f ? 1.0f / record.Radius : 0.0f, 0.0f);
    // Irrlicht's drivers double its cone angles into the full angles the record holds.
    light.InnerCone = record.Theta * irr::core::RADTODEG * 0.5f;
    light.OuterCone = record.Phi * irr::core::RADTODEG * 0.5f;
    return light;
}

void ShowLightOnNode(irr::scene::ILightSceneNode& node, const SLight& record)
{
    node.setLightData(ToEngineLight(record));
    // Irrlicht points a light along the node's z axis; turn that axis onto the direction,
    // taking out the rotation of the parents as they are placed now: a builder lights a window
    // it has just turned, before any frame brought the window's drawn place up to date, and the
    // light then turned with the window once more, away from where its record (and so the
    // reopened scene) points it.
    irr::core::vector3df direction = record.Direction;
    if (irr::scene::ISceneNode* parent = node.getParent()) {
        irr::core::matrix4 toLocal;
        if (WorldTransformation(parent).getInverse(toLocal))
            toLocal.rotateVect(direction);
    }
    if (!direction.equals(irr::core::vector3df(0, 0, 0)))
        node.setRotation(direction.getHorizontalAngle());
    node.setVisible(GivesLight(record));
}

int CountActiveLights(std::span<const SceneLight> lights)
{
    return static_cast<int>(
        std::count_if(lights.begin(), lights.end(), [](const SceneLight& light) { return GivesLight(light.record); }));
}

std::vector<SceneLight*> LightsOfTheView(std::span<SceneLight> lights, const irr::core::vector3df& eye, std::size_t limit)
{
    std::vector<SceneLight*> shown;
    for (SceneLight& light : lights) {
        if (light.node && GivesLight(light.record) && light.node->isTrulyVisible())
            shown.push_back(&light);
    }
    const auto nearer = [&eye](const SceneLight* a, const SceneLight* b) {
        return a->node->getAbsolutePosition().getDistanceFromSQ(eye) < b->node->getAbsolutePosition().getDistanceFromSQ(eye);
    };
    std::stable_sort(shown.begin(), shown.end(), nearer);
    if (limit > 0 && shown.size() > limit)
        shown.resize(limit);
    return shown;
}

int FindLightByName(std::span<const SceneLight> lights, std::string_view name)
{
    const auto found =
        std::find_if(lights.begin(), lights.end(), [name](const SceneLight& light) { return light.name == name; });
    return found == lights.end() ? -1 : static_cast<int>(found - lights.begin());
}

irr::scene::ILightSceneNode* FindLightOfNode(std::span<const SceneLight> lights, const irr::scene::ISceneNode* node)
{
    for (const SceneLight& light : lights) {
        if (light.node && light.node->getParent() == node)
            return light.node.get();
    }
    return nullptr;
}

irr::scene::ILightSceneNode* FindLightOfNode(const SceneLightList& lights, const irr::scene::ISceneNode* node)
{
    if (!node)
        return FindLightOfNode(std::span<const SceneLight>(lights.begin(), lights.end()), node);
    // Of the node's children that are listed lights, the one listed first.
    const SceneLight* first = nullptr;
    for (const irr::scene::ISceneNode* child : node->getChildren()) {
        const SceneLight* listed = lights.Find(child);
        if (listed && (!first || listed < first))
            first = listed;
    }
    return first ? first->node.get() : nullptr;
}

irr::scene::ILightSceneNode* FindLightOfNodeChecked(const SceneLightList& lights, const irr::scene::ISceneNode* node)
{
    return node ? FindLightOfNode(lights, node) : nullptr;
}

}  // namespace lib3d
