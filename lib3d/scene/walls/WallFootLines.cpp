// Skirting pieces along a wall's foot, broken at doors.
#include "lib3d/scene/walls/WallFootLines.h"

#include "lib3d/mesh/SurfaceMeshes.h"
#include "lib3d/records/Base64.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// The stretches [from, to] of a wall of length `length` that the openings leave free.
std::vector<std::pair<double, double>> FreeStretches(double length, const std::vector<WallHole>& openings)
{
    std::vector<std::pair<double, double>> stretches;
    // The cursor marks where the wall is free again, so the openings must come sorted by centre,
    // as ParseWallHoles returns them. With length 40 and a door of width 8 centred at 5, it starts
    // at -20, the door's left edge is 1, and the stretches are -20 to 1 and 9 to 20.
    double cursor = -length / 2.0;
    for (const WallHole& hole : openings) {
        const WallHoleGeometry& g = hole.geometry;
        if (g.bottom >= kSkirtingBreakHeight)
            continue;
        const double left = g.centre - g.width / 2.0;
        // An opening that starts at or before the cursor adds no stretch, so no piece of zero or
        // negative length is made.
        if (left > cursor)
            stretches.emplace_back(cursor, left);
        cursor = g.centre + g.width / 2.0;
    }
    // A door that reaches the wall's end leaves nothing after it; without openings that break the
    // skirting this yields the whole wall.
    if (cursor < length / 2.0)
        stretches.emplace_back(cursor, length / 2.0);
    return stretches;
}

}  // namespace

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSkirtingProfile(float from, float to, float height, float depth)
{
    PointList footprint;
    footprint.push_back({from, 0.0f, 0.0f});
    footprint.push_back({to, 0.0f, 0.0f});
    footprint.push_back({to, 0.0f, -depth});
    footprint.push_back({from, 0.0f, -depth});
    return BuildMeshFromPointStrip(footprint, height);
}

void BuildWallFootLines(SceneBuild& context, irr::scene::ISceneNode* wall, float height, float depth,
                        std::string_view material)
{
    if (!wall)
        return;
    const WallGeometryRecordList& records = context.document.wallRecordList;
    const int index = records.IndexOfWallRecord(wall);
    WallGeometryRecord* record = index >= 0 ? &records[static_cast<std::size_t>(index)] : nullptr;
    std::vector<std::pair<double, double>> stretches;
    if (!record || record->openings.empty()) {
        // The node's size is in millimetres while the record's length is already in scene units,
        // so only this branch converts: 4000 mm becomes -20 to 20.
        const double length = GetNodeSize(*wall).X;
        stretches.emplace_back(-protocol::MmToScene(length) / 2, protocol::MmToScene(length) / 2);
    } else {
        stretches = FreeStretches(record->length, record->openings);
    }

    const std::string wallName = wall->getName();
    const std::string summary = material.empty() ? std::string() : Base64Decode(material);
    std::vector<irr::scene::ISceneNode*> pieces;
    for (const auto& [from, to] : stretches) {
        const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh =
            BuildSkirtingProfile(static_cast<float>(from), static_cast<float>(to), height, depth);
        // The stretch's offset along the wall lies in the mesh itself, so each piece can take the
        // wall's position and rotation unchanged.
        quvavr::MeshNode* piece =
            quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1, wall->getPosition(), wall->getRotation());
        if (!piece)
            continue;
        quvavr::SetNodeKind(piece, NodeKindSkirting);
        // Listing comes before naming, so that the count in the name takes in this piece.
        AddToNodeList(context.document.nodeList, piece);
        piece->setName(CountedName(wallName + "-墙脚", context.NameCount()).c_str());
        SetMeshColour(piece, 0xFFFFFFu);
        if (!material.empty())
            ApplyMaterialSummary(*context.scene.getVideoDriver(), context.document, piece, summary);
        pieces.push_back(piece);
    }
    // The record takes its own reference to the piece nearest the wall's negative x end; a wall
    // without a record skips this.
    if (record && !pieces.empty())
        record->skirtingNode = quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(pieces.front());
    if (pieces.size() > 1)
        GroupNodes(context.document, std::span<irr::scene::ISceneNode* const>(pieces), wallName + "-贴脚");
}

}  // namespace lib3d
