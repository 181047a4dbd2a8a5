// The scene's lights: each light node with its name and the system's light record, and how the
// record shows on Irrlicht's light.
#pragma once

#include "lib3d/records/LightRecord.h"
#include "quvavr/IrrPtr.h"

#include <ILightSceneNode.h>
#include <SLight.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lib3d {

struct SceneLight {
    quvavr::IrrPtr<irr::scene::ILightSceneNode> node;  // held while listed
    std::string name;
    SLight record;
};

// The scene's lights in the order they were listed, each found by its node in constant time, so
// that loading many light records stays linear. A listed light keeps its node: to change it,
// erase the light and list it again.
class SceneLightList {
public:
    using iterator = std::vector<SceneLight>::iterator;
    using const_iterator = std::vector<SceneLight>::const_iterator;

    [[nodiscard]] iterator begin() { return lights_.begin(); }
    [[nodiscard]] iterator end() { return lights_.end(); }
    [[nodiscard]] const_iterator begin() const { return lights_.begin(); }
    [[nodiscard]] const_iterator end() const { return lights_.end(); }
    [[nodiscard]] std::size_t size() const { return lights_.size(); }
    [[nodiscard]] bool empty() const { return lights_.empty(); }
    [[nodiscard]] SceneLight& operator[](std::size_t i) { return lights_[i]; }
    [[nodiscard]] const SceneLight& operator[](std::size_t i) const { return lights_[i]; }
    [[nodiscard]] SceneLight& back() { return lights_.back(); }

    void push_back(SceneLight light);
    void clear();
    // Drops every light for which `drop` holds; the others keep their order.
    template <typename Predicate>
    void EraseIf(Predicate drop)
    {
        std::erase_if(lights_, drop);
        Reindex();
    }

    // The lights that `rank` gives a number take, among the places they hold, the order of those
    // numbers (equal numbers keep theirs); the others stay where they are.
    template <typename Rank>
    void ReorderBy(Rank rank)
    {
        std::vector<std::size_t> places;
        std::vector<std::pair<std::size_t, SceneLight>> ranked;
        for (std::size_t i = 0; i < lights_.size(); ++i) {
            if (const std::optional<std::size_t> number = rank(lights_[i])) {
                places.push_back(i);
                ranked.emplace_back(*number, std::move(lights_[i]));
            }
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < places.size(); ++k)
            lights_[places[k]] = std::move(ranked[k].second);
        Reindex();
    }

    // The entry of the light node, or null.
    [[nodiscard]] SceneLight* Find(const irr::scene::ISceneNode* node);
    [[nodiscard]] const SceneLight* Find(const irr::scene::ISceneNode* node) const;
    // The entries the look-ups have compared so far: what finding lights costs, counted.
    [[nodiscard]] std::size_t LookupWork() const { return lookupWork_; }

private:
    void Reindex();

    std::vector<SceneLight> lights_;
    std::unordered_map<const irr::scene::ISceneNode*, std::size_t> index_;
    mutable std::size_t lookupWork_ = 0;
};

// Irrlicht's light data for a record: the system's types 1, 2, 3 (point, spot, directional)
// become ELT_POINT, ELT_SPOT, ELT_DIRECTIONAL (other values: point); the cone angles Theta
// and Phi, full angles in radians, become Irrlicht's half angles in degrees; the radius sets
// the range and a linear fall-off.
[[nodiscard]] irr::video::SLight ToEngineLight(const SLight& record);

// Shows the record on the light node: its light data, its direction as the node's rotation
// (the record's direction is in world axes, turned into the parents' axes as they are placed
// now, drawn or not), and visibility: a light that is off or has no radius gives no light.
void ShowLightOnNode(irr::scene::ILightSceneNode& node, const SLight& record);

// Lights switched on with a radius above 0.
[[nodiscard]] int CountActiveLights(std::span<const SceneLight> lights);

// The lights a frame of the 3D view is lit by, seen from `eye`: the engine takes the shown lights
// (switched on, with a radius, their nodes and parents visible) nearest the eye first, as many
// as the driver draws (`limit`; 0, as a driver that draws nothing says, takes them all). In the
// engine's order, nearest first.
[[nodiscard]] std::vector<SceneLight*> LightsOfTheView(std::span<SceneLight> lights, const irr::core::vector3df& eye,
                                                       std::size_t limit);

// Index of the first light named exactly `name`, -1 when none.
[[nodiscard]] int FindLightByName(std::span<const SceneLight> lights, std::string_view name);

// The first light whose parent is the node (the lamp model it was added to), or null. A null
// node finds a light that has no parent. The list's form looks only at the node's children.
[[nodiscard]] irr::scene::ILightSceneNode* FindLightOfNode(std::span<const SceneLight> lights,
                                                          const irr::scene::ISceneNode* node);
[[nodiscard]] irr::scene::ILightSceneNode* FindLightOfNode(const SceneLightList& lights,
                                                          const irr::scene::ISceneNode* node);
// The same, and null for a null node.
[[nodiscard]] irr::scene::ILightSceneNode* FindLightOfNodeChecked(const SceneLightList& lights,
                                                                 const irr::scene::ISceneNode* node);

}  // namespace lib3d
