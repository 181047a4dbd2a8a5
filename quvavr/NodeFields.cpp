// The system's fields of any scene node.
#include "quvavr/NodeFields.h"

#include "quvavr/MeshNode.h"
#include "quvavr/SceneExtras.h"

#include <cassert>

namespace quvavr {

namespace {

// Reads return a reference to this one object when a node is null or has no entry. It lives for
// the whole program, so the map that NodeTexts lends stays valid even then.
const NodeAttributes DefaultAttributes{};

// Looks in the mesh node first, then in the scene's side table, and never makes an entry: asking a
// light for its kind leaves no trace.
const NodeAttributes& ReadAttributes(const irr::scene::ISceneNode* node)
{
    if (!node)
        return DefaultAttributes;
    if (const MeshNode* mesh = AsMeshNode(node))
        return mesh->Attributes();
    const SceneExtras* extras = SceneExtras::Of(node->getSceneManager());
    const NodeAttributes* entry = extras ? extras->FindSideEntry(node) : nullptr;
    return entry ? *entry : DefaultAttributes;
}

// Null when the node cannot keep fields: no node, or a scene without extras. `besideTheBox`:
// the field written is none a mesh node's world box depends on, which its watch need not hear of.
NodeAttributes* WriteAttributes(irr::scene::ISceneNode* node, bool besideTheBox = false)
{
    if (!node)
        return nullptr;
    if (MeshNode* mesh = AsMeshNode(node))
        return besideTheBox ? &mesh->AttributesBesideTheBox() : &mesh->Attributes();
    // The side table makes the entry on the first write, and from then on the entry holds a
    // reference to the node.
    SceneExtras* extras = SceneExtras::Of(node->getSceneManager());
    assert(extras && "the node's scene has no SceneExtras");
    // Where asserts are compiled out, a scene without extras gives null here and the setters drop
    // the value silently.
    return extras ? &extras->GetSideEntry(node) : nullptr;
}

}  // namespace

int GetNodeKind(const irr::scene::ISceneNode* node)
{
    return ReadAttributes(node).kind;
}

void SetNodeKind(irr::scene::ISceneNode* node, int kind)
{
    // Taken without `besideTheBox`, so a mesh node hands out its plain writable reference, the
    // kind its watch has to hear of.
    if (NodeAttributes* attributes = WriteAttributes(node))
        attributes->kind = kind;
}

int GetNodeFlip(const irr::scene::ISceneNode* node)
{
    return ReadAttributes(node).flip;
}

void SetNodeFlip(irr::scene::ISceneNode* node, int flip)
{
    if (NodeAttributes* attributes = WriteAttributes(node))
        attributes->flip = flip;
}

std::uint8_t GetNodeSelected(const irr::scene::ISceneNode* node)
{
    return ReadAttributes(node).selected;
}

void SetNodeSelected(irr::scene::ISceneNode* node, std::uint8_t selected)
{
    if (NodeAttributes* attributes = WriteAttributes(node, true))
        attributes->selected = selected;
}

std::uint8_t GetNodeSimplified(const irr::scene::ISceneNode* node)
{
    return ReadAttributes(node).simplified;
}

void SetNodeSimplified(irr::scene::ISceneNode* node, std::uint8_t simplified)
{
    if (NodeAttributes* attributes = WriteAttributes(node, true))
        attributes->simplified = simplified;
}

std::string GetNodeText(const irr::scene::ISceneNode* node, std::string_view key)
{
    const NodeAttributes& attributes = ReadAttributes(node);
    const auto found = attributes.texts.find(key);
    return found == attributes.texts.end() ? std::string() : found->second;
}

const NodeTextMap& NodeTexts(const irr::scene::ISceneNode* node)
{
    // A node without an entry lends the shared default map, which stays empty even if the node
    // gets an entry later.
    return ReadAttributes(node).texts;
}

void SetNodeText(irr::scene::ISceneNode* node, std::string_view key, std::string_view value)
{
    // Replaces an older text under the same key. An empty value is stored too, so NodeTexts then
    // lists a key for which GetNodeText gives the same "" as for a missing one.
    if (NodeAttributes* attributes = WriteAttributes(node, true))
        attributes->texts.insert_or_assign(std::string(key), std::string(value));
}

std::span<SMaterial> NodeMaterials(irr::scene::ISceneNode* node)
{
    MeshNode* mesh = AsMeshNode(node);
    return mesh ? mesh->Materials() : std::span<SMaterial>();
}

std::span<const SMaterial> NodeMaterials(const irr::scene::ISceneNode* node)
{
    const MeshNode* mesh = AsMeshNode(node);
    return mesh ? mesh->Materials() : std::span<const SMaterial>();
}

}  // namespace quvavr
