// Door and window casings (门窗套): a moulding swept from a section file along the sides and top
// of an opening (three sides for a door, four for a window), and the opening face it may follow.
// Sizes and positions are scene units, rotations degrees.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

#include <string>
#include <string_view>

namespace lib3d {

struct SceneSession;

// `CasingInfoText`: the Info of a casing whose section gives a product code.
[[nodiscard]] std::string CasingInfoText(std::string_view sectionFile, std::string_view productCode, bool window);

// `CreateCasingNode`: the casing of an opening `width` wide and `height` high, its section scaled
// to `casingWidth` by `sectionHeight`, placed and turned as given; kind 17 for a window, 16 for a
// door. A section file that does not exist is looked for by name in the program folder's
// "\sects\". Null when the section cannot be read. The node is not listed; its mesh is kept in
// the document's mesh cache under an empty name.
[[nodiscard]] irr::scene::ISceneNode* CreateCasingNode(SceneSession& session, std::string_view sectionFile,
                                                       float width, float height, float casingWidth,
                                                       float sectionHeight, bool window,
                                                       const irr::core::vector3df& position,
                                                       const irr::core::vector3df& rotation);

// `FindOpeningFaceNode`: the first listed node of kind 7 named with "洞口面" whose world box meets
// the node's; null when none.
[[nodiscard]] irr::scene::ISceneNode* FindOpeningFaceNode(const SceneSession& session,
                                                          irr::scene::ISceneNode& node);

// `CreateOpeningCasing`: the casing round a door or window node, sized by the node (or by its
// opening face unless `useNodeFrame`), dressed in the node's first material, named "门窗套" + the
// node's id and listed. Null when the section cannot be read.
irr::scene::ISceneNode* CreateOpeningCasing(SceneSession& session, irr::scene::ISceneNode& node,
                                            std::string_view sectionFile, float casingWidth, bool useNodeFrame);

}  // namespace lib3d
