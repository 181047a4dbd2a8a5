// The recording cabinet scene of the model tests.
#include "tests/support/FakeCabinetScene.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/production/CLink.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tests::support {
namespace {

using lib3d::CCabinetPart;
using lib3d::Vec3d;

struct Box {
    double lo[3];
    double hi[3];
};

Box WorldBox(const CCabinetPart& part)
{
    const auto& p = part.placement;
    Box box{{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
            {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
             std::numeric_limits<double>::lowest()}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3d local{corner & 1 ? p.SizeX : 0.0, corner & 2 ? p.SizeY : 0.0, corner & 4 ? p.SizeZ : 0.0};
        const Vec3d world = lib3d::PartPointToWorld(part, local);
        const double v[3] = {world.x, world.y, world.z};
        for (int axis = 0; axis < 3; ++axis) {
            box.lo[axis] = std::min(box.lo[axis], v[axis]);
            box.hi[axis] = std::max(box.hi[axis], v[axis]);
        }
    }
    return box;
}

// Directions in probe order: axis and sign.
constexpr int kAxis[6] = {2, 2, 0, 0, 1, 1};
constexpr bool kUp[6] = {true, false, false, true, false, true};

bool Overlaps(const Box& a, const Box& b, int axis)
{
    return a.lo[axis] < b.hi[axis] && a.hi[axis] > b.lo[axis];
}

// The other part's face that a ray or a face of `box` meets going in direction `d`.
double FacingFace(const Box& other, int d)
{
    return kUp[d] ? other.lo[kAxis[d]] : other.hi[kAxis[d]];
}

double Centre(const Box& box, int axis)
{
    return (box.lo[axis] + box.hi[axis]) / 2;
}

// The nearest box that a ray from the centre of `box` in direction `d` meets.
std::optional<std::pair<CCabinetPart*, double>> RayHit(const Box& box, const std::vector<CCabinetPart*>& others,
                                                       int d)
{
    const int axis = kAxis[d];
    std::optional<std::pair<CCabinetPart*, double>> best;
    for (CCabinetPart* other : others) {
        const Box b = WorldBox(*other);
        bool onRay = true;
        for (int cross = 0; cross < 3; ++cross) {
            if (cross != axis && !(b.lo[cross] < Centre(box, cross) && Centre(box, cross) < b.hi[cross]))
                onRay = false;
        }
        const double face = FacingFace(b, d);
        const bool ahead = kUp[d] ? face >= Centre(box, axis) : face <= Centre(box, axis);
        if (!onRay || !ahead)
            continue;
        const double distance = std::fabs(face - Centre(box, axis));
        if (!best || distance < std::fabs(best->second - Centre(box, axis)))
            best = std::make_pair(other, face);
    }
    return best;
}

// What a shown connector's model node stands for here: only ever compared with null.
class ConnectorModelStandIn : public irr::scene::ISceneNode {
public:
    ConnectorModelStandIn() : ISceneNode(nullptr, nullptr) {}
    void render() override {}
    [[nodiscard]] const irr::core::aabbox3df& getBoundingBox() const override { return box; }

private:
    irr::core::aabbox3df box;
};

}  // namespace

FakeCabinetScene::FakeCabinetScene()
{
    state.scene = this;
}

FakeCabinetScene::~FakeCabinetScene()
{
    lib3d::Production() = {};
    lib3d::HoleKinds() = lib3d::DefaultHoleKinds();
}

std::vector<CCabinetPart*> FakeCabinetScene::PartsWithNodes() const
{
    std::vector<CCabinetPart*> parts;
    for (lib3d::NodeID id : nodes) {
        if (CCabinetPart* part = lib3d::FindPartByNodeID(state, id))
            parts.push_back(part);
    }
    return parts;
}

void FakeCabinetScene::Forget(const CCabinetPart& part)
{
    std::erase(nodes, lib3d::PartNodeID(const_cast<CCabinetPart&>(part)));
}

bool FakeCabinetScene::SceneAddPart(CCabinetPart& part)
{
    calls.push_back("add " + part.placement.ObjectName);
    if (refuseAdd && refuseAdd(part))
        return false;
    nodes.push_back(lib3d::PartNodeID(part));
    return true;
}

void FakeCabinetScene::SceneRefreshPart(CCabinetPart& part)
{
    calls.push_back("refresh " + part.placement.ObjectName);
}

void FakeCabinetScene::SceneDeletePart(CCabinetPart& part)
{
    calls.push_back("delete " + part.placement.ObjectName);
    Forget(part);
}

bool FakeCabinetScene::SceneRealiseGroup(lib3d::CGuiGroup& group)
{
    calls.push_back("realise " + group.placement.ObjectName);
    std::vector<CCabinetPart*> parts;
    group.CollectParts(parts, "");
    for (CCabinetPart* part : parts)
        nodes.push_back(lib3d::PartNodeID(*part));
    return true;
}

void FakeCabinetScene::SceneRefreshGroup(lib3d::CGuiGroup& group)
{
    calls.push_back("refreshgroup " + group.placement.ObjectName);
}

void FakeCabinetScene::SceneDeleteGroup(lib3d::CGuiGroup& group)
{
    calls.push_back("deletegroup " + group.placement.ObjectName);
    std::vector<CCabinetPart*> parts;
    group.CollectParts(parts, "");
    for (const CCabinetPart* part : parts)
        Forget(*part);
}

bool FakeCabinetScene::SceneFitGroupToBay(lib3d::CGuiGroup& group)
{
    calls.push_back("fit " + group.placement.ObjectName);
    return fitResult;
}

int FakeCabinetScene::SceneGetGroupBay(lib3d::CGuiGroup& /*group*/, std::vector<double>& limits)
{
    if (groupBay.empty())
        return 0;
    limits = groupBay;
    return 1;
}

int FakeCabinetScene::SceneFindBayBoards(lib3d::CGuiGroup& /*group*/, std::vector<CCabinetPart*>& parts)
{
    if (bayBoards.empty())
        return 0;
    parts = bayBoards;
    return static_cast<int>(std::count_if(parts.begin(), parts.end(), [](auto* p) { return p != nullptr; }));
}

int FakeCabinetScene::SceneFindNeighbourParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    parts.clear();
    std::vector<CCabinetPart*> others = PartsWithNodes();
    std::erase(others, &part);
    if (others.empty())
        return 0;
    const Box box = WorldBox(part);
    for (int d = 0; d < 6; ++d) {
        const auto hit = RayHit(box, others, d);
        parts.push_back(hit ? hit->first : nullptr);
    }
    return 6;
}

int FakeCabinetScene::SceneFindJoinedParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    parts.clear();
    std::vector<CCabinetPart*> others = PartsWithNodes();
    std::erase(others, &part);
    if (others.empty())
        return 0;
    const Box box = WorldBox(part);
    for (int d = 0; d < 6; ++d) {
        const int axis = kAxis[d];
        const double ownFace = kUp[d] ? box.hi[axis] : box.lo[axis];
        CCabinetPart* joined = nullptr;
        for (CCabinetPart* other : others) {
            const Box b = WorldBox(*other);
            bool across = true;
            for (int cross = 0; cross < 3; ++cross) {
                if (cross != axis && !Overlaps(box, b, cross))
                    across = false;
            }
            if (across && std::fabs(FacingFace(b, d) - ownFace) <= 0.1) {
                joined = other;
                break;
            }
        }
        parts.push_back(joined);
    }
    return 6;
}

int FakeCabinetScene::SceneProbePartSpace(const CCabinetPart& part, std::vector<double>& limits)
{
    limits.clear();
    if (spaceLimits) {
        limits = *spaceLimits;
        return static_cast<int>(limits.size());
    }
    std::vector<CCabinetPart*> others = PartsWithNodes();
    std::erase(others, &part);
    const Box box = WorldBox(part);
    for (int d = 0; d < 6; ++d) {
        const auto hit = RayHit(box, others, d);
        if (!hit)
            return static_cast<int>(limits.size());
        // The limit as a coordinate of the part's position frame (its parent's).
        Vec3d world{Centre(box, 0), Centre(box, 1), Centre(box, 2)};
        double* coordinate[3] = {&world.x, &world.y, &world.z};
        *coordinate[kAxis[d]] = hit->second;
        const Vec3d local = part.parent ? lib3d::WorldPointToPart(*part.parent, world) : world;
        const double values[3] = {local.x, local.y, local.z};
        limits.push_back(values[kAxis[d]]);
    }
    return 6;
}

Vec3d FakeCabinetScene::SceneMapPointBetweenParts(const CCabinetPart& part, const Vec3d& point,
                                                  const CCabinetPart& other)
{
    return lib3d::WorldToPartFrame(other, lib3d::PartFrameToWorld(part, point));
}

std::string FakeCabinetScene::SceneGetNodeOverlayTexture(const CCabinetPart& /*part*/)
{
    return overlayTexture;
}

int FakeCabinetScene::SceneGetWallSpan(lib3d::CGuiGroup& /*composition*/, std::vector<double>& span)
{
    span = wallSpan;
    return static_cast<int>(span.size());
}

void FakeCabinetScene::SceneDestroyConnector(lib3d::CLink& link)
{
    calls.push_back("destroylink " + link.Name);
    link.ModelNode = nullptr;
}

void FakeCabinetScene::SceneShowConnector(lib3d::CLink& link)
{
    calls.push_back("showlink " + link.Name);
    static ConnectorModelStandIn shown;
    link.ModelNode = &shown;
}

std::vector<lib3d::CGuiGroup*> FakeCabinetScene::CompositionList() const
{
    return compositions;
}

}  // namespace tests::support
