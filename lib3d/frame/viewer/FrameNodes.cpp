#include "lib3d/frame/viewer/FrameNodes.h"

#include "lib3d/frame/NodeSight.h"
#include "lib3d/frame/ViewFrustumCull.h"
#include "lib3d/frame/viewer/FrameCensus.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/FloorSearch.h"
#include "lib3d/session/SceneSession.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace lib3d {

namespace {

using irr::core::aabbox3df;
using irr::core::vector3df;

// Every corner of the node's mesh box in world space: a ray meets its triangles only inside it.
aabbox3df WholeWorldBox(const irr::scene::ISceneNode& node)
{
    aabbox3df box = node.getBoundingBox();
    node.getAbsoluteTransformation().transformBoxEx(box);
    return box;
}

bool Finite(const aabbox3df& box)
{
    return std::isfinite(box.MinEdge.X) && std::isfinite(box.MinEdge.Y) && std::isfinite(box.MinEdge.Z)
           && std::isfinite(box.MaxEdge.X) && std::isfinite(box.MaxEdge.Y) && std::isfinite(box.MaxEdge.Z);
}

// A box that holds others, grown by a little more than the rounding of the view tests: a
// test that keeps one of the boxes inside never refuses it.
aabbox3df Loosened(const aabbox3df& box)
{
    const vector3df extent = box.getExtent();
    const float largest = std::max({std::abs(box.MinEdge.X), std::abs(box.MinEdge.Y), std::abs(box.MinEdge.Z),
                                    std::abs(box.MaxEdge.X), std::abs(box.MaxEdge.Y), std::abs(box.MaxEdge.Z)});
    const float margin = 1e-3f + 1e-4f * (largest + std::max({extent.X, extent.Y, extent.Z}));
    return aabbox3df(box.MinEdge - vector3df(margin), box.MaxEdge + vector3df(margin));
}

// A node the index may hold with that world box: a childless mesh node of ours, not animated,
// culled by its box, with a finite world box, that no frame turns (a picture object faces the
// camera).
bool Indexable(const irr::scene::ISceneNode& node, const aabbox3df& box)
{
    const quvavr::MeshNode* mesh = quvavr::AsMeshNode(&node);
    return mesh && node.getChildren().empty() && node.getAnimators().empty()
           && node.getAutomaticCulling() != irr::scene::EAC_OFF && !IsPictureObject(&node) && Finite(box);
}

}  // namespace

bool IsMapPiece(int sceneMode, const irr::scene::ISceneNode& node)
{
    const std::string_view name = node.getName();
    if (sceneMode == 3)
        return !(name.starts_with("墙面") || name.starts_with("顶面") || name.starts_with("吊顶"));
    const int kind = quvavr::GetNodeKind(&node);
    return kind == NodeKindFloor || kind == NodeKindOpening || name.find("walltop") != std::string_view::npos;
}

FrameNodes::FrameNodes(irr::scene::ISceneManager& manager)
    : manager_(manager), root_(*manager.getRootSceneNode()), additions_(manager)
{
    // The mark stands from the start: the root's children are as many before the first frame
    // as after it.
    additions_.Mark();
}

FrameNodes::~FrameNodes()
{
    LetGoAll();
}

void FrameNodes::LetGoAll()
{
    for (Record& record : records_) {
        if (record.node && record.ours)
            static_cast<quvavr::MeshNode*>(record.node)->SetWatch(nullptr, 0, nullptr);
    }
    records_.clear();
    otherSlots_.clear();
    tree_.Build({});
    floorTree_.Build({});
    rootOthers_.clear();
    others_.clear();
    manyTriangles_.clear();
    dirty_.clear();
    touched_.clear();
    hidden_.clear();
    listCopy_.clear();
    listSlots_.clear();
    gone_ = 0;
    listedGone_ = false;
    walls_ = floors_ = 0;
    polygons_ = 0;
}

std::uint32_t FrameNodes::SlotOf(irr::scene::ISceneNode* node)
{
    quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
    if (mesh && mesh->Watch() == this)
        return mesh->WatchSlot();
    if (!mesh) {
        if (const auto found = otherSlots_.find(node); found != otherSlots_.end())
            return found->second;
    }
    const auto slot = static_cast<std::uint32_t>(records_.size());
    Record& record = records_.emplace_back();
    record.node = node;
    record.ours = mesh != nullptr;
    if (mesh)
        mesh->SetWatch(this, slot, nullptr);
    else
        otherSlots_.emplace(node, slot);
    return slot;
}

void FrameNodes::MarkDirty(std::uint32_t slot)
{
    Record& record = records_[slot];
    if (record.dirty || !record.node)
        return;
    record.dirty = true;
    dirty_.push_back(slot);
}

void FrameNodes::NodeChanged(quvavr::MeshNode& node)
{
    MarkDirty(node.WatchSlot());
}

void FrameNodes::NodeMaterialsTouched(quvavr::MeshNode& node)
{
    Record& record = records_[node.WatchSlot()];
    if (record.touched || !record.node)
        return;
    record.touched = true;
    touched_.push_back(node.WatchSlot());
}

void FrameNodes::NodeLeftParent(quvavr::MeshNode& node, const irr::scene::ISceneNode& parent)
{
    Record& record = records_[node.WatchSlot()];
    // Counted once, and only for a child the last look found: one that came since and went
    // again is not among the children the count stands for.
    if (&parent == &root_ && record.rootAtLook) {
        record.rootAtLook = false;
        ++seenRemovals_;
    }
    MarkDirty(node.WatchSlot());
}

void FrameNodes::NodeHidden(quvavr::MeshNode& node)
{
    if (!drawing_ && records_[node.WatchSlot()].listed > 0)
        hidden_.push_back(node.WatchSlot());
}

void FrameNodes::NodeGone(quvavr::MeshNode& node)
{
    const std::uint32_t slot = node.WatchSlot();
    listedGone_ = listedGone_ || records_[slot].listed > 0;
    Leave(slot);
    records_[slot].node = nullptr;
    ++gone_;
}

void FrameNodes::Rebuild(const SceneSession& session)
{
    LetGoAll();
    additions_.Mark();
    sceneMode_ = session.document.sceneMode;
    listCopy_ = session.document.nodeList;
    listSlots_.reserve(listCopy_.size());
    for (std::size_t i = 0; i < listCopy_.size(); ++i) {
        const std::uint32_t slot = SlotOf(listCopy_[i]);
        Record& record = records_[slot];
        if (record.listed++ == 0)
            record.listPosition = static_cast<std::uint32_t>(i);
        if (!listCopy_[i]->isVisible())
            hidden_.push_back(slot);
        listSlots_.push_back(slot);
    }
    nextOrdinal_ = 0;
    for (irr::scene::ISceneNode* child : root_.getChildren()) {
        if (additions_.IsMark(child))
            continue;
        Record& record = records_[SlotOf(child)];
        record.ordinal = nextOrdinal_++;
        record.rootAtLook = true;
    }
    // Added one by one, the trees would build themselves again and again on the way.
    building_ = true;
    std::vector<std::pair<NodeBoxTree::Id, aabbox3df>> boxes;
    std::vector<std::pair<NodeBoxTree::Id, aabbox3df>> floorBoxes;
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        Classify(slot, session);
        const Record& record = records_[slot];
        if (record.place != Place::Indexed)
            continue;
        boxes.emplace_back(slot, record.wholeBox);
        if (record.floor)
            floorBoxes.emplace_back(slot, record.searchBox);
    }
    building_ = false;
    tree_.Build(std::move(boxes));
    floorTree_.Build(std::move(floorBoxes));
    rootCount_ = additions_.ChildCount();
    seenRemovals_ = 0;
    built_ = true;
}

void FrameNodes::Sync(const SceneSession& session)
{
    // A scene cleared takes the mark away; floors go by name in scene mode 3; records of nodes
    // gone are dropped once they outnumber those in use.
    if (!built_ || !additions_.Marked() || session.document.sceneMode != sceneMode_
        || gone_ > records_.size() / 2 + 1024) {
        Rebuild(session);
        return;
    }
    const std::vector<irr::scene::ISceneNode*> added = additions_.Take();
    // The root lost only the children that told: any other might be a node of the engine's
    // that went without a word, which only a look at all of them finds.
    if (rootCount_ + added.size() != additions_.ChildCount() + seenRemovals_) {
        Rebuild(session);
        return;
    }
    for (irr::scene::ISceneNode* child : added) {
        const std::uint32_t slot = SlotOf(child);
        records_[slot].ordinal = nextOrdinal_++;
        records_[slot].rootAtLook = true;
        // A place among the root's others keeps it in the root's order: it is found anew.
        Leave(slot);
        MarkDirty(slot);
    }
    rootCount_ = additions_.ChildCount();
    seenRemovals_ = 0;
    FollowList(session);
    // Of the material records the index asks one thing: that its node is no picture object,
    // which turns to the camera every frame.
    for (const std::uint32_t slot : touched_) {
        Record& record = records_[slot];
        record.touched = false;
        if (!record.node)
            continue;
        static_cast<quvavr::MeshNode*>(record.node)->WatchNoted();
        if (record.place == Place::Indexed ? IsPictureObject(record.node)
                                           : record.place == Place::RootOther && record.listed > 0)
            MarkDirty(slot);
    }
    touched_.clear();
    // Classifying takes no note of a change, so the list only grows by what the steps add.
    for (std::size_t i = 0; i < dirty_.size(); ++i)
        Classify(dirty_[i], session);
    dirty_.clear();
    tree_.Tidy();
    floorTree_.Tidy();
}

void FrameNodes::FollowList(const SceneSession& session)
{
    const NodeArray& list = session.document.nodeList;
    if (!listedGone_ && list == listCopy_)
        return;
    // After a listed node went, a new node may stand at its address where it stood: the same
    // pointer is the same node only while its record lives.
    const bool checkRecords = std::exchange(listedGone_, false);
    const auto same = [&](std::size_t at, std::size_t copied) {
        return list[at] == listCopy_[copied] && (!checkRecords || records_[listSlots_[copied]].node == list[at]);
    };
    // The changed stretch between what stayed at either end: a node added, a node removed and
    // nodes swapped each change a short one.
    std::size_t first = 0;
    const std::size_t common = std::min(list.size(), listCopy_.size());
    while (first < common && same(first, first))
        ++first;
    std::size_t tail = 0;
    while (tail < common - first && same(list.size() - 1 - tail, listCopy_.size() - 1 - tail))
        ++tail;
    for (std::size_t i = first; i + tail < listCopy_.size(); ++i) {
        Record& record = records_[listSlots_[i]];
        if (record.node) {
            --record.listed;
            MarkDirty(listSlots_[i]);
        }
    }
    std::vector<std::uint32_t> order(listSlots_.begin(), listSlots_.begin() + static_cast<std::ptrdiff_t>(first));
    order.reserve(list.size());
    for (std::size_t i = first; i + tail < list.size(); ++i) {
        const std::uint32_t slot = SlotOf(list[i]);
        ++records_[slot].listed;
        MarkDirty(slot);
        if (!list[i]->isVisible())
            hidden_.push_back(slot);
        order.push_back(slot);
    }
    order.insert(order.end(), listSlots_.end() - static_cast<std::ptrdiff_t>(tail), listSlots_.end());
    listSlots_ = std::move(order);
    listCopy_ = list;
    // From the first change on, each listed node where nodeList first names it: from the end
    // back, so that the first place is the one kept, past one still named before the change.
    for (std::size_t i = listSlots_.size(); i-- > first;) {
        Record& record = records_[listSlots_[i]];
        const std::uint32_t kept = record.listPosition;
        if (!(kept < first && listSlots_[kept] == listSlots_[i]))
            record.listPosition = static_cast<std::uint32_t>(i);
    }
}

void FrameNodes::Classify(std::uint32_t slot, const SceneSession& session)
{
    Record& record = records_[slot];
    record.dirty = false;
    irr::scene::ISceneNode* node = record.node;
    if (!node)
        return;
    if (record.ours)
        static_cast<quvavr::MeshNode*>(node)->WatchNoted();
    const bool rootChild = node->getParent() == &root_;
    // The world place first: nothing else brings a node's up to date that no frame walks.
    if (rootChild)
        node->updateAbsolutePosition();
    const aabbox3df box = rootChild ? WorldBox(*node) : aabbox3df();
    Place place = Place::None;
    if (rootChild && record.listed > 0 && Indexable(*node, box))
        place = Place::Indexed;
    else if (rootChild)
        place = Place::RootOther;
    else if (record.listed > 0)
        place = Place::Other;
    ++work_.classified;
    if (place == record.place && place == Place::Indexed) {
        Refresh(slot, box, session);
        return;
    }
    // Among the others a node keeps its place: a new place among the root's comes with a new
    // place among its children, which Sync has taken it out for.
    if (place == record.place && place != Place::None)
        return;
    Leave(slot);
    if (place == Place::None)
        Forget(slot);
    else
        Enter(slot, place, box, session);
}

void FrameNodes::Count(Record& record, const SceneSession& session)
{
    record.kind = quvavr::GetNodeKind(record.node);
    record.floor = FloorSearch::IsCandidate(session, record.node, record.kind);
    record.mapPiece = IsMapPiece(session.document.sceneMode, *record.node);
    irr::scene::IMesh* mesh = static_cast<quvavr::MeshNode*>(record.node)->getMesh();
    record.polygons = mesh ? static_cast<irr::u32>(manager_.getMeshManipulator()->getPolyCount(mesh)) : 0;
    walls_ += record.kind == NodeKindWall ? 1 : 0;
    floors_ += record.kind == NodeKindFloor ? 1 : 0;
    polygons_ += record.polygons;
    if (record.polygons > TriangleCountLimit)
        manyTriangles_.push_back(static_cast<std::uint32_t>(&record - records_.data()));
}

void FrameNodes::Uncount(const Record& record)
{
    walls_ -= record.kind == NodeKindWall ? 1 : 0;
    floors_ -= record.kind == NodeKindFloor ? 1 : 0;
    polygons_ -= record.polygons;
    if (record.polygons > TriangleCountLimit)
        std::erase(manyTriangles_, static_cast<std::uint32_t>(&record - records_.data()));
}

void FrameNodes::Refresh(std::uint32_t slot, const aabbox3df& box, const SceneSession& session)
{
    Record& record = records_[slot];
    const bool wasFloor = record.floor;
    Uncount(record);
    Count(record, session);
    // A node told of a change that left its box as it was (a name, a kind) keeps its place in
    // the tree: moving it among the loose ones would wear the tree for nothing.
    const aabbox3df wholeBox = WholeWorldBox(*record.node);
    record.box = box;
    if (wholeBox != record.wholeBox) {
        record.wholeBox = wholeBox;
        tree_.Set(slot, wholeBox);
    }
    if (record.floor) {
        const aabbox3df searchBox = FloorSearch::SearchBox(*record.node);
        if (!wasFloor || searchBox != record.searchBox) {
            record.searchBox = searchBox;
            floorTree_.Set(slot, searchBox);
        }
    } else if (wasFloor) {
        floorTree_.Remove(slot);
    }
}

void FrameNodes::Leave(std::uint32_t slot)
{
    Record& record = records_[slot];
    switch (record.place) {
    case Place::Indexed:
        tree_.Remove(slot);
        floorTree_.Remove(slot);
        Uncount(record);
        if (record.node)
            static_cast<quvavr::MeshNode*>(record.node)->SetWatch(this, slot, nullptr);
        break;
    case Place::RootOther: {
        const auto found = std::lower_bound(rootOthers_.begin(), rootOthers_.end(), record.ordinal,
                                            [this](std::uint32_t other, std::uint64_t ordinal) {
                                                return records_[other].ordinal < ordinal;
                                            });
        if (found != rootOthers_.end() && *found == slot)
            rootOthers_.erase(found);
        else
            std::erase(rootOthers_, slot);
        break;
    }
    case Place::Other:
        if (record.at + 1 != others_.size()) {
            others_[record.at] = others_.back();
            records_[others_[record.at]].at = record.at;
        }
        others_.pop_back();
        break;
    case Place::None:
        break;
    }
    record.place = Place::None;
}

void FrameNodes::Enter(std::uint32_t slot, Place place, const aabbox3df& box, const SceneSession& session)
{
    Record& record = records_[slot];
    irr::scene::ISceneNode* node = record.node;
    record.place = place;
    switch (place) {
    case Place::Indexed: {
        record.box = box;
        record.wholeBox = WholeWorldBox(*node);
        Count(record, session);
        if (record.floor)
            record.searchBox = FloorSearch::SearchBox(*node);
        if (!building_) {
            tree_.Set(slot, record.wholeBox);
            if (record.floor)
                floorTree_.Set(slot, record.searchBox);
        }
        static_cast<quvavr::MeshNode*>(node)->SetWatch(this, slot, &mark_);
        break;
    }
    case Place::RootOther: {
        const auto at = std::upper_bound(rootOthers_.begin(), rootOthers_.end(), record.ordinal,
                                         [this](std::uint64_t ordinal, std::uint32_t other) {
                                             return ordinal < records_[other].ordinal;
                                         });
        rootOthers_.insert(at, slot);
        break;
    }
    case Place::Other:
        record.at = static_cast<std::uint32_t>(others_.size());
        others_.push_back(slot);
        break;
    case Place::None:
        break;
    }
}

void FrameNodes::Forget(std::uint32_t slot)
{
    Record& record = records_[slot];
    if (record.ours)
        static_cast<quvavr::MeshNode*>(record.node)->SetWatch(nullptr, 0, nullptr);
    else
        otherSlots_.erase(record.node);
    record.node = nullptr;
    ++gone_;
}

FrameLook FrameNodes::Look(const vector3df& eye, const vector3df& view, const irr::scene::SViewFrustum* volume,
                           LookFor what)
{
    const bool map = what == LookFor::MapPieces;
    ++mark_.number;
    FrameLook look;
    const auto keep = [&](const aabbox3df& box) {
        return InFront(box, eye, view) && (!volume || ReachesIntoView(*volume, box));
    };
    std::vector<NodeBoxTree::Id> found;
    const std::size_t tested = tree_.BoxesTested();
    // The tree holds every corner's box, which holds the world box the view test asks about.
    tree_.Visit([&](const aabbox3df& box) { return keep(Loosened(box)); },
                [&](NodeBoxTree::Id slot, const aabbox3df& whole) {
                    return map ? records_[slot].mapPiece && keep(whole) : keep(records_[slot].box);
                },
                found);
    work_.boxesTested += tree_.BoxesTested() - tested;
    look.inView.reserve(found.size());
    for (const NodeBoxTree::Id slot : found) {
        auto* node = static_cast<quvavr::MeshNode*>(records_[slot].node);
        node->TakeUpInFrame(mark_.number);
        look.inView.push_back(node);
    }
    for (const std::uint32_t slot : rootOthers_) {
        if (records_[slot].listed > 0)
            look.others.push_back(records_[slot].node);
    }
    for (const std::uint32_t slot : others_)
        look.others.push_back(records_[slot].node);
    look.walls = walls_;
    look.floors = floors_;
    look.polygons = polygons_;
    return look;
}

NodeArray FrameNodes::FloorsUnder(const SceneSession& session, std::span<const vector3df> points) const
{
    const auto under = [&points](const aabbox3df& box) {
        return std::any_of(points.begin(), points.end(), [&box](const vector3df& point) {
            return point.X >= box.MinEdge.X && point.X <= box.MaxEdge.X && point.Z >= box.MinEdge.Z
                   && point.Z <= box.MaxEdge.Z && box.MinEdge.Y <= point.Y;
        });
    };
    std::vector<NodeBoxTree::Id> found;
    floorTree_.Visit(under, [&under](NodeBoxTree::Id, const aabbox3df& box) { return under(box); }, found);
    for (const std::uint32_t slot : rootOthers_)
        found.push_back(slot);
    for (const std::uint32_t slot : others_)
        found.push_back(slot);
    std::erase_if(found, [&](std::uint32_t slot) {
        const Record& record = records_[slot];
        if (record.place == Place::Indexed)
            return !record.floor;
        return record.listed == 0
               || !FloorSearch::IsCandidate(session, record.node, quvavr::GetNodeKind(record.node));
    });
    std::sort(found.begin(), found.end(), [this](std::uint32_t a, std::uint32_t b) {
        return records_[a].listPosition < records_[b].listPosition;
    });
    NodeArray floors;
    floors.reserve(found.size());
    for (const std::uint32_t slot : found)
        floors.push_back(records_[slot].node);
    return floors;
}

NodeArray FrameNodes::RayTargets(const vector3df& eye, const vector3df& view, const irr::scene::SViewFrustum& volume) const
{
    const auto reaches = [&](const aabbox3df& box) { return ReachesIntoView(volume, box); };
    std::vector<NodeBoxTree::Id> found;
    tree_.Visit([&](const aabbox3df& box) {
                    const aabbox3df loosened = Loosened(box);
                    return InFront(loosened, eye, view) && reaches(loosened);
                },
                [&](NodeBoxTree::Id slot, const aabbox3df& whole) {
                    return records_[slot].polygons <= TriangleCountLimit && InFront(records_[slot].box, eye, view)
                           && reaches(whole);
                },
                found);
    NodeArray targets;
    targets.reserve(found.size() + manyTriangles_.size());
    for (const NodeBoxTree::Id slot : found)
        targets.push_back(records_[slot].node);
    for (const std::uint32_t slot : manyTriangles_)
        targets.push_back(records_[slot].node);
    return targets;
}

NodeArray FrameNodes::Overlapping(const aabbox3df& box) const
{
    const auto meets = [&box](const aabbox3df& other) {
        return other.MinEdge.X <= box.MaxEdge.X && box.MinEdge.X <= other.MaxEdge.X && other.MinEdge.Y <= box.MaxEdge.Y
               && box.MinEdge.Y <= other.MaxEdge.Y && other.MinEdge.Z <= box.MaxEdge.Z && box.MinEdge.Z <= other.MaxEdge.Z;
    };
    std::vector<NodeBoxTree::Id> found;
    tree_.Visit([&](const aabbox3df& whole) { return meets(Loosened(whole)); },
                [&](NodeBoxTree::Id slot, const aabbox3df&) { return meets(records_[slot].box); }, found);
    NodeArray nodes;
    nodes.reserve(found.size());
    for (const NodeBoxTree::Id slot : found)
        nodes.push_back(records_[slot].node);
    SortByListPosition(nodes);
    return nodes;
}

void FrameNodes::SortByListPosition(NodeArray& nodes) const
{
    const auto position = [this](const irr::scene::ISceneNode* node) {
        const quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
        if (mesh && mesh->Watch() == this)
            return records_[mesh->WatchSlot()].listPosition;
        const auto found = otherSlots_.find(node);
        return found != otherSlots_.end() ? records_[found->second].listPosition : 0xFFFFFFFFu;
    };
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&position](const irr::scene::ISceneNode* a, const irr::scene::ISceneNode* b) {
                         return position(a) < position(b);
                     });
}

void FrameNodes::TakeUpInstead(const NodeArray& nodes)
{
    ++mark_.number;
    for (irr::scene::ISceneNode* node : nodes) {
        quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
        if (mesh && mesh->Watch() == this)
            mesh->TakeUpInFrame(mark_.number);
    }
}

NodeArray FrameNodes::RootChildrenFor(const NodeArray& inView) const
{
    std::vector<std::uint32_t> order;
    order.reserve(inView.size() + rootOthers_.size());
    for (irr::scene::ISceneNode* node : inView) {
        const quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
        if (mesh && mesh->Watch() == this && records_[mesh->WatchSlot()].place == Place::Indexed)
            order.push_back(mesh->WatchSlot());
    }
    const auto byOrdinal = [this](std::uint32_t a, std::uint32_t b) { return records_[a].ordinal < records_[b].ordinal; };
    std::sort(order.begin(), order.end(), byOrdinal);
    const auto middle = static_cast<std::ptrdiff_t>(order.size());
    order.insert(order.end(), rootOthers_.begin(), rootOthers_.end());
    std::inplace_merge(order.begin(), order.begin() + middle, order.end(), byOrdinal);
    NodeArray children;
    children.reserve(order.size());
    for (const std::uint32_t slot : order)
        children.push_back(records_[slot].node);
    return children;
}

NodeArray FrameNodes::RootOthers() const
{
    NodeArray children;
    children.reserve(rootOthers_.size());
    for (const std::uint32_t slot : rootOthers_)
        children.push_back(records_[slot].node);
    return children;
}

NodeArray FrameNodes::TakeHidden()
{
    NodeArray hidden;
    for (const std::uint32_t slot : hidden_) {
        const Record& record = records_[slot];
        if (record.node && record.listed > 0)
            hidden.push_back(record.node);
    }
    hidden_.clear();
    return hidden;
}

}  // namespace lib3d
