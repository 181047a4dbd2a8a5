// The frame's records of the scene's nodes, kept current by the nodes themselves: a mesh node of
// ours tells its watch when it moves, changes or goes, and the root's new children stand behind
// a mark. A frame then reaches the listed nodes whose world box reaches into its view through a
// spatial index of their boxes, the few listed nodes the index cannot hold, and hands the scene
// manager's walk those and the root's other children only, whatever the size of the flat.
#pragma once

#include "lib3d/mesh/NodeArray.h"
#include "lib3d/scene/NodeBoxTree.h"
#include "quvavr/NodeWatch.h"
#include "quvavr/RootChildren.h"

#include <SViewFrustum.h>
#include <aabbox3d.h>
#include <irrTypes.h>
#include <vector3d.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace lib3d {

struct SceneSession;

// Above it a room piece is met by a visibility ray on its face plane instead of triangle by
// triangle, wherever its box lies (CollectNodesByRayGrid).
constexpr irr::u32 TriangleCountLimit = 6000;

// A piece of the plan that the map inset draws: a floor, an opening or a wall's top, or in scene
// mode 3 every node but the walls' and ceilings' faces.
[[nodiscard]] bool IsMapPiece(int sceneMode, const irr::scene::ISceneNode& node);

// What the last frame's walks reached, a measure of its work.
struct FrameWork {
    std::size_t censused = 0;     // nodes the census looked at
    std::size_t walked = 0;       // children of the root handed to the scene manager's walk
    std::size_t restored = 0;     // nodes given their visibility back after the frame
    std::size_t boxesTested = 0;  // boxes of the index the frame tested
    std::size_t classified = 0;   // records brought up to their nodes ahead of the frame
};

// The listed nodes a view reaches, each once, all taken up in the frame (FrameNodes::Mark).
struct FrameLook {
    // The index's: in front of the eye and within the view volume, by the world box.
    NodeArray inView;
    // The listed nodes the index does not hold (lamps and other nodes with children, animated
    // nodes, picture objects, nodes not under the root, nodes that are not mesh nodes of ours).
    NodeArray others;
    // Kinds 3 and 1 and the triangles among the index's nodes (FrameCensus adds the others').
    int walls = 0;
    int floors = 0;
    irr::u32 polygons = 0;
};

class FrameNodes final : public quvavr::NodeWatch {
public:
    explicit FrameNodes(irr::scene::ISceneManager& manager);
    // Every node it follows is let go.
    ~FrameNodes();
    FrameNodes(const FrameNodes&) = delete;
    FrameNodes& operator=(const FrameNodes&) = delete;

    [[nodiscard]] bool Serves(const irr::scene::ISceneManager& manager) const { return &manager == &manager_; }

    // The records brought up to the scene: nodeList's changes, the root's, and whatever the
    // nodes told of since. Ahead of every frame.
    void Sync(const SceneSession& session);

    // What a look finds of the index: the nodes in view by the world box the view test asks
    // about (WorldBox), or the map's pieces by every corner of their box, where only a node the
    // engine would not draw goes unseen.
    enum class LookFor { Seen, MapPieces };
    // The listed nodes seen from `eye` along `view` (within `volume` where given), each taken
    // up in the frame from now on.
    [[nodiscard]] FrameLook Look(const irr::core::vector3df& eye, const irr::core::vector3df& view,
                                 const irr::scene::SViewFrustum* volume, LookFor what = LookFor::Seen);
    // The floors FindFloorUnderPoint takes that a search from one of the points may meet, in
    // nodeList's order: those of the index whose search box stands under a point, and every
    // other listed one.
    [[nodiscard]] NodeArray FloorsUnder(const SceneSession& session, std::span<const irr::core::vector3df> points) const;
    // For the visibility rays: the index's nodes in front of the eye whose whole world box
    // (every corner) reaches into the volume, where a ray may meet their triangles, and those
    // of more than TriangleCountLimit triangles, met on their face plane wherever they lie.
    [[nodiscard]] NodeArray RayTargets(const irr::core::vector3df& eye, const irr::core::vector3df& view,
                                       const irr::scene::SViewFrustum& volume) const;
    // The index's nodes whose world box meets the box (closed intervals), in nodeList's order.
    [[nodiscard]] NodeArray Overlapping(const irr::core::aabbox3df& box) const;
    // In nodeList's order (the order its first naming of each gives), listed nodes only.
    void SortByListPosition(NodeArray& nodes) const;
    // The nodes the frame takes up instead of those its look found (the ray grid's).
    void TakeUpInstead(const NodeArray& nodes);
    // The root's children for the scene manager's walk: the nodes of `inView` and every child
    // the index does not hold, in the root's order.
    [[nodiscard]] NodeArray RootChildrenFor(const NodeArray& inView) const;
    // The root's children the index does not hold (the cameras among them), in the root's order.
    [[nodiscard]] NodeArray RootOthers() const;
    // The listed nodes hidden between frames, which a frame shows again as it does every listed
    // node; the list starts afresh. What a frame hides while it is drawn (Drawing) is its own.
    [[nodiscard]] NodeArray TakeHidden();
    void Drawing(bool drawing) { drawing_ = drawing; }

    // While active, every node of the index reads invisible but those the frame took up.
    [[nodiscard]] quvavr::FrameMark& Mark() { return mark_; }
    [[nodiscard]] FrameWork& Work() { return work_; }
    [[nodiscard]] std::size_t Indexed() const { return tree_.size(); }

    void NodeChanged(quvavr::MeshNode& node) override;
    void NodeMaterialsTouched(quvavr::MeshNode& node) override;
    void NodeLeftParent(quvavr::MeshNode& node, const irr::scene::ISceneNode& parent) override;
    void NodeHidden(quvavr::MeshNode& node) override;
    void NodeGone(quvavr::MeshNode& node) override;

private:
    enum class Place : std::uint8_t { None, Indexed, RootOther, Other };
    struct Record {
        irr::scene::ISceneNode* node = nullptr;  // null once gone or let go
        irr::core::aabbox3df box;                // the world box (WorldBox), while indexed
        irr::core::aabbox3df wholeBox;           // every corner of the mesh box in world space, the tree's
        irr::core::aabbox3df searchBox;          // FloorSearch::SearchBox, while an indexed floor
        std::uint64_t ordinal = 0;               // its place among the root's children
        std::uint32_t listed = 0;                // how often nodeList names it
        std::uint32_t listPosition = 0;          // where nodeList first names it
        std::uint32_t at = 0;                    // its place in others_
        irr::u32 polygons = 0;
        int kind = 0;
        Place place = Place::None;
        bool floor = false;     // a floor FindFloorUnderPoint takes, while indexed
        bool mapPiece = false;  // IsMapPiece, while indexed
        bool dirty = false;
        bool touched = false;     // its material records may have changed
        bool ours = false;        // a mesh node of ours, which holds its slot
        bool rootAtLook = false;  // a child of the root at the last look, not known to have left
    };

    void Rebuild(const SceneSession& session);
    void LetGoAll();
    [[nodiscard]] std::uint32_t SlotOf(irr::scene::ISceneNode* node);
    void MarkDirty(std::uint32_t slot);
    void FollowList(const SceneSession& session);
    void Classify(std::uint32_t slot, const SceneSession& session);
    void Leave(std::uint32_t slot);
    // `box`: the node's world box as Classify found it.
    void Enter(std::uint32_t slot, Place place, const irr::core::aabbox3df& box, const SceneSession& session);
    // An indexed record brought up to its node, which stays in the index.
    void Refresh(std::uint32_t slot, const irr::core::aabbox3df& box, const SceneSession& session);
    // The kind, the floor and the triangles of an indexed record from its node, counted in.
    void Count(Record& record, const SceneSession& session);
    void Uncount(const Record& record);
    void Forget(std::uint32_t slot);

    irr::scene::ISceneManager& manager_;
    irr::scene::ISceneNode& root_;
    quvavr::RootAdditions additions_;
    quvavr::FrameMark mark_;
    FrameWork work_;
    std::vector<Record> records_;
    std::unordered_map<const irr::scene::ISceneNode*, std::uint32_t> otherSlots_;  // nodes not of ours
    NodeBoxTree tree_;                     // the indexed records' world boxes
    NodeBoxTree floorTree_;                // the indexed floors' search boxes (FloorSearch::SearchBox)
    std::vector<std::uint32_t> rootOthers_;  // Place::RootOther, by ordinal
    std::vector<std::uint32_t> others_;      // Place::Other
    std::vector<std::uint32_t> manyTriangles_;  // indexed, more than TriangleCountLimit triangles
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> touched_;
    std::vector<std::uint32_t> hidden_;
    NodeArray listCopy_;                   // nodeList at the last look
    std::vector<std::uint32_t> listSlots_;  // the slot of each of listCopy_
    std::uint64_t nextOrdinal_ = 0;
    std::size_t rootCount_ = 0;         // the root's children after the last look
    std::size_t seenRemovals_ = 0;      // children of the root at the last look that told they left it
    std::size_t gone_ = 0;              // records of nodes gone or let go
    int sceneMode_ = 0;
    bool building_ = false;  // Rebuild builds the trees once at its end
    bool built_ = false;
    bool drawing_ = false;
    bool listedGone_ = false;  // a node went while nodeList named it
    int walls_ = 0;
    int floors_ = 0;
    irr::u32 polygons_ = 0;
};

}  // namespace lib3d
