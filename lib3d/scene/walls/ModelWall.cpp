// Walls, skirting and crown lines of the room shell made from media models.
#include "lib3d/scene/walls/ModelWall.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <matrix4.h>

#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The model's y scale that gives a piece this height.
constexpr float kWallModelUnitsPerHeight = 1.0f / kWallModelHeight;

// Emissive colour of the wall's first material in scene mode 4.
constexpr irr::u32 kModeFourWallEmissive = 0xFF646464;

// One of up to three pieces stacked to make the wall. `bottom` is the y the node is placed at, and
// `node` stays null for a piece that is not needed or could not be loaded, so each later step
// tests it.
struct WallPiece {
    irr::scene::ISceneNode* node = nullptr;
    float bottom = 0.0f;
    float height = 0.0f;
};

// The file constants begin with a backslash, so the folder is joined without adding a separator.
irr::scene::ISceneNode* LoadMediaModel(const SceneBuild& context, std::string_view file)
{
    return context.services.LoadModel(context.moduleFolder + std::string(file));
}

// Repeats of a tile over a size. A tile of 0 stretches the picture once: the wall records of
// the room shell carry 0, and dividing by it would give an endless repeat.
float Repeats(float size, float tile)
{
    return tile > 0.0f ? size / tile : 1.0f;
}

// A new matrix4 is the identity, so only the two scales and the v offset have to be written.
irr::core::matrix4 TextureMatrix(float scaleU, float scaleV, float offsetV = 0.0f)
{
    irr::core::matrix4 m;
    m[0] = scaleU;
    m[5] = scaleV;
    m[13] = offsetV;
    return m;
}

// The scale comes from the model's own size: a piece 250 long and 15 high gets 2.5 in x and 0.5 in
// y. The z scale stays 1, so `wall.thickness` plays no part here.
void PlacePiece(const WallPiece& piece, const WallParams& wall)
{
    piece.node->setScale({wall.length / kWallModelLength, piece.height * kWallModelUnitsPerHeight, 1.0f});
    piece.node->setPosition({wall.x, piece.bottom, wall.z});
    piece.node->setRotation({0.0f, wall.rotation, 0.0f});
}

// A texture wins over the colour, which is used only when the texture name is empty.
void TextureOrColour(irr::scene::ISceneNode* node, const std::string& texture,
                     std::uint32_t colour)
{
    if (!texture.empty())
        SetTextureOnAllSlots(node, texture);
    else
        SetMeshColour(node, colour);
}

// Runs after the texture or colour has been set, so the global "wallmat" text is applied on top of
// them. A piece with boolwall 2 gets "-bool2" at the end of its name; a whole wall (0) gets no
// ending.
void ListWallPiece(SceneBuild& context, irr::scene::ISceneNode* node, int boolwall)
{
    std::string name = CountedName("墙面", context.NameCount());
    if (boolwall > 0)
        name += "-bool" + IntToText(boolwall);
    node->setName(name.c_str());
    quvavr::SetNodeKind(node, NodeKindWall);
    AddToNodeList(context.document.nodeList, node);
    context.document.structureList.push_back(node);
    const std::string wallMaterial = GlobalSetting(context, "wallmat");
    if (!wallMaterial.empty())
        ApplyMaterialText(node, wallMaterial);
}

// Callers pass either the node's own name or a template name shared by all whole walls; a name
// that already has an outline adds no second one.
void AddOutlineUnlessRegistered(SceneBuild& context, irr::scene::ISceneNode* node, std::string_view name)
{
    if (!context.document.outlines.HasNamedOutline(name))
        AddNodeOutline(context, node);
}

// The line models along the wall's foot and top, each placed, named and listed.
void AddLineModels(SceneBuild& context, const WallParams& wall, irr::scene::ISceneNode* mainPiece)
{
    // A piece with boolwall 1 hangs above an opening and does not reach the floor, so it has no
    // foot to line.
    if (wall.skirtingFlag == 1 && wall.boolwall != 1) {
        if (irr::scene::ISceneNode* skirting = LoadMediaModel(context, kSkirtingModelFile)) {
            // Only the length follows the wall; y and z keep the size of the model's profile.
            skirting->setScale({wall.length / kWallModelLength, 1.0f, 1.0f});
            skirting->setPosition({wall.x, wall.baseElevation, wall.z});
            skirting->setRotation({0.0f, wall.rotation, 0.0f});
            if (const auto materials = quvavr::NodeMaterials(skirting); !materials.empty())
                materials[0].Reflection = 0.0f;
            skirting->setName(CountedName("踢脚", context.NameCount()).c_str());
            skirting->setID(-1);
            quvavr::SetNodeKind(skirting, NodeKindSkirting);
            AddToNodeList(context.document.nodeList, skirting);
            if (context.document.wireState > 0)
                AddOutlineUnlessRegistered(context, skirting, skirting->getName());
        }
    }
    // A piece with boolwall 2 ends below an opening, so there is no wall top for the line to
    // follow.
    if (wall.crownLineFlag == 1 && wall.boolwall != 2) {
        if (irr::scene::ISceneNode* crown = LoadMediaModel(context, kCrownLineModelFile)) {
            float top = wall.baseElevation + wall.height;
            const std::string thickness = GlobalSetting(context, "ththick");
            // The setting is in millimetres and lowers the line from the wall's top: with the foot
            // at 0, a height of 28 and a setting of 120, the line sits at 26.8.
            if (!thickness.empty())
                top -= static_cast<float>(protocol::MmToScene(ParseRecordNumber(thickness)));
            crown->setScale({wall.length / kWallModelLength, 0.5f, 0.5f});
            crown->setPosition({wall.x, top, wall.z});
            crown->setRotation({0.0f, wall.rotation, 0.0f});
            // Copies the wall's first material as it stands at this moment, so the texture, colour
            // and material text of the main piece must be in place before this function runs.
            const auto wallMaterials = quvavr::NodeMaterials(mainPiece);
            const auto crownMaterials = quvavr::NodeMaterials(crown);
            if (!wallMaterials.empty() && !crownMaterials.empty())
                crownMaterials[0] = wallMaterials[0];
            crown->setName(CountedName("顶角线", context.NameCount()).c_str());
            crown->setID(-1);
            quvavr::SetNodeKind(crown, NodeKindCrownLine);
            AddToNodeList(context.document.nodeList, crown);
            if (context.document.wireState > 0)
                AddOutlineUnlessRegistered(context, crown, crown->getName());
        }
    }
}

// The texture transforms of the pieces: repeats of the tiles (GsetData's when it has them).
void SetTextureTransforms(const SceneBuild& context, const WallParams& wall, const WallPiece& main,
                          const WallPiece& band, const WallPiece& upper)
{
    // The test looks at the wall's own texture alone; when it is empty in these modes, the band
    // and upper pieces keep their transforms too.
    if (context.document.sceneMode >= 3 && wall.texture.empty())
        return;
    float tileWidth = wall.tileWidth;
    float tileHeight = wall.tileHeight;
    // Each setting replaces the wall's tile size on its own, so one may come from the settings and
    // the other from the wall.
    if (const std::string w = GlobalSetting(context, "wbmpw"); !w.empty())
        tileWidth = static_cast<float>(protocol::MmToScene(ParseRecordNumber(w)));
    if (const std::string h = GlobalSetting(context, "wbmpl"); !h.empty())
        tileHeight = static_cast<float>(protocol::MmToScene(ParseRecordNumber(h)));
    // A rebuilt scene that restores the previous materials keeps the main piece's transform.
    const bool restoring = context.document.globalSettingsText.empty() && context.matLightByLast && context.lastSceneKept;
    if (!restoring) {
        // A piece below an opening carries the pattern on from the whole wall's top.
        const float offsetV =
            wall.boolwall == 2 && tileHeight > 0.0f ? (wall.fullHeight - wall.height) / tileHeight : 0.0f;
        // With fullHeight 28, a piece 9 high and tiles 10 high, the offset is 1.9. The same piece,
        // 30 long on tiles 10 wide, repeats the picture 3 times across and 0.9 times up.
        SetNodeTextureTransform(
            main.node, TextureMatrix(Repeats(wall.length, tileWidth), Repeats(main.height, tileHeight), offsetV));
    }
    // The band's picture fills its height once and is repeated along the wall in steps of that
    // height: a band 2 high on a wall 40 long shows it 20 times.
    if (band.node)
        SetNodeTextureTransform(band.node, TextureMatrix(Repeats(wall.length, wall.bandHeight), 1.0f));
    if (upper.node)
        SetNodeTextureTransform(upper.node,
                                TextureMatrix(Repeats(wall.length, tileWidth), Repeats(upper.height, tileHeight)));
}

}  // namespace

// Settles the pieces' sizes first, then places, textures and lists them, and ends with the line
// models and outlines. The main piece is loaded before all else, so a failed load returns null
// with nothing listed.
irr::scene::ISceneNode* BuildModelWall(SceneBuild& context, WallParams wall)
{
    WallPiece main{LoadMediaModel(context, kWallModelFile), wall.baseElevation, wall.height};
    if (!main.node)
        return nullptr;

    std::string mainTexture = wall.texture;
    WallPiece band;
    WallPiece upper;
    // The band's bottom is measured from the floor, like the piece's foot.
    if (wall.bandFlag == 1 && wall.bandBottom > wall.baseElevation &&
        wall.bandBottom < wall.baseElevation + wall.height) {
        // On a wall with its foot at 0 and a height of 28, a band 2 high at 10 gives a main piece
        // of 10, a band from 10 to 12 and an upper piece of 16.
        main.height = wall.bandBottom;
        band = {nullptr, wall.baseElevation + wall.bandBottom, wall.bandHeight};
        upper = {nullptr, wall.baseElevation + wall.bandBottom + wall.bandHeight,
                 wall.height - wall.bandHeight - wall.bandBottom};
        // A band that reaches the top leaves no piece above it.
        if (band.height > 0.0f)
            band.node = LoadMediaModel(context, kWallModelFile);
        // A rest of zero or less loads no model, and `upper.node` stays null.
        if (upper.height > 0.0f)
            upper.node = LoadMediaModel(context, kWallModelFile);
    } else if (wall.bandFlag == 1 && wall.boolwall == 1 && wall.bandBottom < wall.baseElevation) {
        // A piece above an opening that lies wholly above the band.
        mainTexture = wall.upperTexture;
    }
    // Heights and bottoms are final from here on; without a band only the main piece has a node.
    for (const WallPiece* piece : {&main, &band, &upper}) {
        if (piece->node) {
            piece->node->setID(3);
            PlacePiece(*piece, wall);
        }
    }

    SetTextureTransforms(context, wall, main, band, upper);

    TextureOrColour(main.node, mainTexture, wall.colour);
    if (upper.node)
        TextureOrColour(upper.node, wall.upperTexture, wall.colour);
    // The band without a texture is darker than the wall: the mask drops the top byte and the rest
    // is halved, so 0xFF808080 becomes 0x404040.
    if (band.node)
        TextureOrColour(band.node, wall.bandTexture, (wall.colour & 0xFFFFFFu) / 2);
    // Only the main piece gets this glow. It is set before AddLineModels, so the crown line takes
    // it over with the copied material.
    if (context.document.sceneMode == 4) {
        if (const auto materials = quvavr::NodeMaterials(main.node); !materials.empty())
            materials[0].EmissiveColor = irr::video::SColor(kModeFourWallEmissive);
    }

    // Listing from the bottom up gives the main piece the lowest count in its name.
    for (const WallPiece* piece : {&main, &band, &upper}) {
        if (piece->node)
            ListWallPiece(context, piece->node, wall.boolwall);
    }
    // Must follow the listing, because the crown line copies the main material after "wallmat" has
    // been applied to it.
    AddLineModels(context, wall, main.node);

    // Whole walls share one outline template, so only the first of them adds it; cut pieces load a
    // template of their own, and a negative boolwall gets neither.
    if (context.document.sceneMode == 4 || context.document.sceneMode == 5 || context.document.wireState > 0) {
        if (wall.boolwall == 0)
            AddOutlineUnlessRegistered(context, main.node, kWallWireTemplate);
        else if (wall.boolwall > 0)
            LoadBoolWallWireTemplate(context.document.outlines, context.moduleFolder);
    }
    return main.node;
}

}  // namespace lib3d
