// Meshed wall pieces, band pieces and the faces lining the openings.
#include "lib3d/scene/walls/WallBuilder.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/scene/geometry/WallFaceMeshes.h"
#include "lib3d/scene/walls/WallHoles.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <utility>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The reveals are swept from the face (z = 0) into the wall, along +z.
constexpr int kRevealPlane = 2;

// The tile sizes are millimetres for the fitting. A tile size of 0 (the room shell's walls)
// means the picture is stretched once over the face, which the face's own 0..1 coordinates
// already do; fitting would divide by it.
void FitWallTexture(const SceneBuild& context, irr::scene::ISceneNode* node, const WallParams& wall)
{
    // Both sizes must be set; with one of them at 0 the face keeps its single stretched picture. A
    // tile of 6 units is passed on as 600 mm.
    if (wall.tileWidth > 0.0f && wall.tileHeight > 0.0f)
        FitTextureToBitmap(node, 0, protocol::SceneToMm(wall.tileWidth), protocol::SceneToMm(wall.tileHeight), 0.0f,
                           0.0f, context.document.sceneMode);
}

// An empty setting keeps the wall's own size, each direction by itself. BuildWall calls this
// before it splits off the band, so the pieces inherit the result.
void TakeTileSizesFromSettings(const SceneBuild& context, WallParams& wall)
{
    const std::string width = GlobalSetting(context, "wbmpw");
    if (!width.empty())
        wall.tileWidth = static_cast<float>(protocol::MmToScene(ParseRecordNumber(width)));
    const std::string height = GlobalSetting(context, "wbmpl");
    if (!height.empty())
        wall.tileHeight = static_cast<float>(protocol::MmToScene(ParseRecordNumber(height)));
}

// Lines one opening by sweeping its outline through the wall's thickness. The outline is in the
// wall's own coordinates, so the node takes the same position and turn as the wall.
void AddOpeningFace(SceneBuild& context, irr::scene::ISceneNode* mainPiece, const WallParams& wall,
                    const WallHole& hole)
{
    const quvavr::IrrPtr<irr::scene::IMeshBuffer> band =
        BuildOpeningRevealMesh(hole.geometry.outline, wall.thickness, kRevealPlane, true);
    if (!band)
        return;
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = CreateAnimatedMesh({&band, 1});
    quvavr::MeshNode* face = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1,
                                                 {wall.x, wall.baseElevation, wall.z}, {0.0f, wall.rotation, 0.0f});
    if (!face)
        return;
    quvavr::SetNodeKind(face, NodeKindOpeningFace);
    const auto mainMaterials = quvavr::NodeMaterials(mainPiece);
    const auto faceMaterials = quvavr::NodeMaterials(face);
    if (!mainMaterials.empty() && !faceMaterials.empty())
        faceMaterials[0] = mainMaterials[0];
    // Has to come after the copy above, which replaces the whole first material of the face.
    FitWallTexture(context, face, wall);
    AddToNodeList(context.document.nodeList, face);
    // Named after joining the list, whereas the pieces of BuildModelWall take their names before
    // they join.
    face->setName(CountedName("洞口面", context.NameCount()).c_str());
}

}  // namespace

// Builds one face with its openings cut out and records it. `bottomOffset` is the height of this
// piece's foot above the wall's foot: the hole list describes the whole wall, and the offset tells
// the parser which part this piece covers.
irr::scene::ISceneNode* BuildWallSegment(SceneBuild& context, WallParams wall, int side, float bottomOffset)
{
    std::vector<WallHole> holes = ParseWallHoles(wall.length, wall.height, wall.holeList, bottomOffset, side);
    std::vector<Outline2d> outlines;
    outlines.reserve(holes.size());
    for (const WallHole& hole : holes)
        outlines.push_back(hole.geometry.outline);
    // Without a mesh the function leaves before it has listed or recorded anything.
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = BuildWallFaceMesh(wall.length, wall.height, outlines);
    if (!mesh)
        return nullptr;
    irr::scene::IMesh* face = mesh->getMesh(0);
    CacheSceneMesh(context.document, face);
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, face, nullptr, 1, {wall.x, wall.baseElevation, wall.z},
                                                 {0.0f, wall.rotation, 0.0f});
    if (!node)
        return nullptr;
    quvavr::SetNodeKind(node, NodeKindWall);
    AddToNodeList(context.document.nodeList, node);
    context.document.structureList.push_back(node);
    node->setName(CountedName("墙", context.NameCount()).c_str());

    if (!wall.texture.empty())
        SetTextureOnAllSlots(node, wall.texture);
    else
        SetMeshColour(node, wall.colour);
    const std::string wallMaterial = GlobalSetting(context, "wallmat");
    if (!wallMaterial.empty())
        ApplyMaterialText(node, wallMaterial);
    // Set after the material text, so the emissive colour ends up as WallLightColour whatever the
    // text gave.
    const auto materials = quvavr::NodeMaterials(node);
    if (!materials.empty())
        materials[0].EmissiveColor = irr::video::SColor(WallLightColour);
    FitWallTexture(context, node, wall);

    // Ties the geometry to the node; BuildWall later finds the openings again by looking up this
    // same node.
    WallGeometryRecord* record = context.document.wallRecordList.AddWallRecord(node);
    if (record) {
        record->length = wall.length;
        record->height = wall.height;
        record->side = side;
        // The holes can be moved out because the mesh was built from the copies in `outlines` and
        // nothing below reads them.
        record->openings = std::move(holes);
        record->openingText = wall.holeList;
    }
    return node;
}

// Splits a banded wall into up to three segments and returns the lowest one, or the whole wall
// without a band. For side 1 it also lines the openings.
irr::scene::ISceneNode* BuildWall(SceneBuild& context, WallParams wall, int side)
{
    TakeTileSizesFromSettings(context, wall);

    const float fullHeight = wall.height;
    // The band's bottom is compared with the foot as the plan gives both: from the floor.
    const bool banded = wall.bandFlag == 1 && wall.bandBottom > wall.baseElevation &&
                        wall.baseElevation + wall.height > wall.bandBottom;
    // With the foot at 0, a height of 28 and a band 2 high at 10, the band covers 10 to 12, the
    // upper piece is 16 high from 12, and the main piece is cut to 10.
    if (banded) {
        WallParams band = wall;
        band.baseElevation = wall.baseElevation + wall.bandBottom;
        band.height = wall.bandHeight;
        band.texture = wall.bandTexture;
        band.colour = kWallBandColour;
        // A tile as high as the band makes its picture fit once from bottom to top; the tile width
        // stays that of the wall.
        band.tileHeight = wall.bandHeight;
        WallParams upper = wall;
        upper.baseElevation = wall.baseElevation + wall.bandBottom + wall.bandHeight;
        upper.height = wall.height - wall.bandHeight - wall.bandBottom;
        upper.texture = wall.upperTexture;
        // A band that reaches the top leaves no upper piece; a face of no height cannot be meshed.
        if (band.height > 0.0f)
            BuildWallSegment(context, band, side, wall.bandBottom);
        // The offset skips both the main piece and the band, 12 in the example, so an opening that
        // runs through all three is cut in line.
        if (upper.height > 0.0f)
            BuildWallSegment(context, upper, side, wall.bandBottom + wall.bandHeight);
        // Cut only now, because the upper piece's height is worked out from the full one.
        wall.height = wall.bandBottom;
    }

    irr::scene::ISceneNode* mainPiece = BuildWallSegment(context, wall, side, 0.0f);
    // Other sides get the bare face; BuildWallsAlongPolyline, for one, passes -1.
    if (!mainPiece || side != 1)
        return mainPiece;

    // With a band the main piece holds only the openings' lower parts: the faces line the
    // openings over the whole wall.
    std::vector<WallHole> wholeWall;
    // Starts at the empty list, so a main piece without a record simply gets no lining faces.
    const std::vector<WallHole>* openings = &wholeWall;
    if (banded) {
        // Needs the height saved before the cut; `wall.height` now covers only the part below the
        // band.
        wholeWall = ParseWallHoles(wall.length, fullHeight, wall.holeList, 0.0f, 1);
    } else {
        const WallGeometryRecordList& records = context.document.wallRecordList;
        const int index = records.IndexOfWallRecord(mainPiece);
        // The pointer reaches into the document's record list, so nothing in the loop below may
        // add or remove wall records.
        if (index >= 0)
            openings = &records[static_cast<std::size_t>(index)].openings;
    }
    for (const WallHole& hole : *openings)
        AddOpeningFace(context, mainPiece, wall, hole);
    return mainPiece;
}

}  // namespace lib3d
