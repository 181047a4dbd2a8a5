// The grey placeholder that stands where a product goes while its model file still downloads;
// the model takes its place later by its engine id (`IconNumber`).
#include "lib3d/commands/models/ModelCreation.h"

#include "lib3d/models/ModelPlacement.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <IMeshSceneNode.h>

#include <optional>

namespace lib3d {

namespace {

// Stands a cube in for a product whose model is still to come, and tags it with the `IconNumber`
// id by which CreateOrReplaceModel later finds it. CreateObjectFromParams is the entry: a text
// with `xpos`, `ypos` and `zpos` goes to PlaceDownloadPlaceholder, other texts are placed by the
// cursor. Both ways build the cube with MakePlaceholderCube, size it, fill its Info text and raise
// it so that it rests on its bottom, because the model later takes over that bottom point and the
// turn.
irr::scene::ISceneNode* PlaceDownloadPlaceholder(SceneSession& s, std::string_view record);

}  // namespace

namespace {

namespace text = platform::text;

// A missing or empty key gives nullopt, so a caller can tell "not given" from zero: `zpos=0` still
// counts as a height.
std::optional<double> PlaceholderValue(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

// The test cube of edge 10, lit and grey, with the download picture when the program has one.
irr::scene::ISceneNode* MakePlaceholderCube(quvavr::EngineDevice& engine, std::string_view record)
{
    // No parent is passed, so the cube hangs from the scene root, where FindRootChildById looks
    // for it.
    irr::scene::ISceneNode* cube = engine.Scene().addCubeSceneNode(10.0f);
    if (!cube)
        return nullptr;
    quvavr::SetNodeKind(cube, NodeKindDownloadPlaceholder);
    if (const std::string icon = GetRecordValue("IconNumber", record); !icon.empty())
        cube->setID(text::ParseInt(icon));
    irr::video::SMaterial& material = cube->getMaterial(0);
    material.Lighting = true;
    material.GouraudShading = true;
    // The glow of 150 in each channel keeps the cube grey even where no lamp reaches it.
    material.EmissiveColor = irr::video::SColor(0x969696);
    if (const std::string picture = platform::fs::ProgramPath("\\media\\download.jpg"); platform::fs::Exists(picture))
        material.setTexture(0, LoadTextureFile(engine.Driver(), picture));
    return cube;
}

// Width and length in plan units, the height in mm, when all three are given.
bool SizePlaceholder(irr::scene::ISceneNode& cube, std::string_view record)
{
    // All or nothing: with one value missing the cube keeps its edge of 10, and the false result
    // tells the caller so.
    const auto width = PlaceholderValue("width", record);
    const auto length = PlaceholderValue("length", record);
    const auto height = PlaceholderValue("zheight", record);
    if (!width || !length || !height)
        return false;
    ScaleNodeToFit(
        cube, cube.getBoundingBox(),
        {static_cast<float>(protocol::PlanUnitsToScene(*width)), static_cast<float>(protocol::MmToScene(*height)),
         static_cast<float>(protocol::PlanUnitsToScene(*length))});
    return true;
}

}  // namespace

irr::scene::ISceneNode* CreateObjectFromParams(SceneSession& s, std::string_view record)
{
    if (!s.engine)
        return nullptr;
    if (PlaceholderValue("xpos", record) && PlaceholderValue("ypos", record) && PlaceholderValue("zpos", record))
        return PlaceDownloadPlaceholder(s, record);
    irr::core::vector3df hitPoint;
    // Picked before the cube exists, so the cube can't be hit itself.
    irr::scene::ISceneNode* hit = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &hitPoint);
    irr::scene::ISceneNode* cube = MakePlaceholderCube(*s.engine, record);
    if (!cube)
        return nullptr;
    quvavr::SetNodeText(cube, "Info", protocol::UnpackProductRecord(GetRecordValue("info", record)));
    // On this path `rot` counts only for a sized cube. Half a turn is added: `rot=90` gives 270,
    // no `rot` gives 180.
    if (SizePlaceholder(*cube, record))
        cube->setRotation({0, static_cast<float>(PlaceholderValue("rot", record).value_or(0.0) + 180.0), 0});
    // Set now because the cube's Y is the height handed to CursorPlace below, and the one kept
    // when that finds no place.
    if (const auto elevation = PlaceholderValue("zpos", record))
        cube->setPosition({0, static_cast<float>(protocol::MmToScene(*elevation)), 0});
    const irr::core::vector3df size = GetNodeSize(*cube);  // width, depth, height (mm)
    irr::core::vector3df place = cube->getPosition();
    if (const auto onRay = CursorPlace(s.engine->Scene(), s.window->CursorInView(), s.document.topCamera, size.X, size.Y, place.Y))
        place = *onRay;
    // A hit gives the ground point; its height is taken only under the drop option or for lamps
    // and decoration. Otherwise the height from above stays.
    if (hit) {
        place.X = hitPoint.X;
        place.Z = hitPoint.Z;
        if (s.options.dropOption5014 || IsLampOrDecorationNode(*cube)) {
            place.Y = hitPoint.Y;
            if (NodeNameContains(*cube, "筒灯") || NodeNameContains(*cube, "格栅灯"))
                place.Y -= 0.1f;
        }
        // The wall's turn replaces the one from `rot`. The hit point lies on the wall, so the
        // centre moves out by half the depth: 600 mm deep moves it 300 mm.
        if (quvavr::GetNodeKind(hit) == NodeKindWall) {
            cube->setRotation(hit->getRotation());
            place = MovedAlongNormal(place, GetFacePlane(hit, 0).Normal, protocol::MmToScene(size.Y) / 2);
        }
    }
    // The cube's origin is its centre.
    place.Y += protocol::MmToScene(size.Z) / 2;
    cube->setPosition(place);
    cube->updateAbsolutePosition();
    return cube;
}

namespace {

// `PlaceDownloadPlaceholder`: the placeholder placed from the text's plan values.
irr::scene::ISceneNode* PlaceDownloadPlaceholder(SceneSession& s, std::string_view record)
{
    if (!s.engine)
        return nullptr;
    irr::scene::ISceneNode* cube = MakePlaceholderCube(*s.engine, record);
    if (!cube)
        return nullptr;
    // The result isn't needed: an unsized cube is still placed and turned.
    SizePlaceholder(*cube, record);
    const auto x = PlaceholderValue("xpos", record);
    const auto y = PlaceholderValue("ypos", record);
    const auto z = PlaceholderValue("zpos", record);
    if (x && y && z) {
        cube->setPosition(PlacementToScene({*x, *y, *z}));
        // Starts from the cube's present turn, so an axis the text doesn't give keeps its value.
        irr::core::vector3df rotation = cube->getRotation();
        if (const auto turn = PlaceholderValue("rot", record))
            rotation.Y = static_cast<float>(*turn + 180.0);
        if (const auto turn = PlaceholderValue("xrot", record))
            rotation.X = static_cast<float>(*turn);
        if (const auto turn = PlaceholderValue("zrot", record))
            rotation.Z = static_cast<float>(*turn);
        cube->setRotation(rotation);
    }
    const std::string file = GetRecordValue("file", record);
    const std::string name = !file.empty()
                                 ? GetFileBaseName(file)
                                 : GetRecordValue("PartsNumber", protocol::UnpackProductRecord(GetRecordValue("info", record)));
    if (!name.empty())
        cube->setName(name.c_str());
    // The whole text is kept here, not just the unpacked product record as on the cursor path.
    // CreateOrReplaceModel hands it to FindStandInOfRecord to find the piece this cube belongs to.
    quvavr::SetNodeText(cube, "Info", record);
    // The given height is the cube's bottom.
    cube->updateAbsolutePosition();
    // The top edge, carried into the scene, becomes the new centre, which lifts an upright cube by
    // half its height. With a height of 8 and the bottom given at 0, the top is at 4, so the cube
    // then spans 0 to 8. The absolute transformation must be current before this, or the old place
    // would be used.
    irr::core::vector3df top(0, cube->getBoundingBox().MaxEdge.Y, 0);
    cube->getAbsoluteTransformation().transformVect(top);
    cube->setPosition(top);
    cube->updateAbsolutePosition();
    return cube;
}

}  // namespace

}  // namespace lib3d
