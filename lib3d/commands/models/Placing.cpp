// A model made from a parameter text, placed where the cursor points, given its lamp light,
// optionally replacing the object it was dropped on.
#include "lib3d/commands/models/ModelCreation.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/models/ModelLamps.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/models/ModelPlacement.h"
#include "lib3d/dialogs/LightLimitNotice.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/session/NodeSizing.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scene/ShadowNodes.h"
#include "lib3d/scene/LightPresets.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "lib3d/session/CursorFaceNormal.h"

#include <algorithm>
#include <optional>

namespace lib3d {

namespace {

// Turns a parameter text into a listed model and carries it through loading, sizing, turning,
// placing, lighting and shadow. A non-empty `partsfile` splits the way: with it, place and kind
// come from the text; without it, from the cursor, the surface hit or a waiting placeholder. Later
// steps overwrite the place and turn of earlier ones, so their order decides which wins, and
// ReplaceModelTarget comes after the cursor placing for that reason. The new node is listed and
// has its Create undo entry before any replacement question, so it stays in the scene when the
// answer is No.
void ReplaceModelTarget(SceneSession& s, irr::scene::ISceneNode& node, irr::scene::ISceneNode& target, std::string_view type, bool withoutQuestion);

}  // namespace

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// Nullopt means missing or empty, which the callers treat differently from a given zero.
std::optional<double> RealValue(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

// The product's type text: PSTypeName of the product record (else of the text), replaced by a
// non-empty PSTypeMemo, then by a non-empty ModelType.
std::string TypeText(std::string_view info, std::string_view record)
{
    // Only PSTypeName falls back to the outer text; the two overriding keys are read from the
    // product record alone.
    std::string type = GetRecordValue("PSTypeName", info);
    if (type.empty())
        type = GetRecordValue("PSTypeName", record);
    if (std::string memo = GetRecordValue("PSTypeMemo", info); !memo.empty())
        type = std::move(memo);
    if (std::string model = GetRecordValue("ModelType", info); !model.empty())
        type = std::move(model);
    return type;
}

}  // namespace

irr::scene::ISceneNode* CreateOrReplaceModel(SceneSession& s, std::string_view record)
{
    if (!s.engine)
        return nullptr;
    // Read before loading, because the load option below makes the new node the selection.
    irr::scene::ISceneNode* target =
        s.IsListedModel(s.selection.node) && quvavr::GetNodeKind(s.selection.node) == NodeKindModel ? s.selection.node : nullptr;
    std::string file = GetRecordValue("file", record);
    // Taken from the path as given, before ResolveModelFile may change `file`; the indoor unit
    // test and the ".qvm" check below use this name.
    const std::string baseName = GetFileBaseName(file);
    const bool replaceModel = GetRecordValue("ReplaceModel", record) == "1";
    if (replaceModel && !target) {
        static_cast<void>(ui::MessageBox("请先选择要替换物体。", "操作提示", ui::Buttons::Ok, ui::Icon::Information));
        return nullptr;
    }
    if (file.empty())
        return nullptr;
    irr::scene::ISceneNode* hit = nullptr;
    irr::core::vector3df hitPoint;
    // Picked before loading, so the new model can't be hit itself. With `ReplaceModel` nothing is
    // picked, and the target stays the selected model.
    if (!replaceModel)
        hit = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &hitPoint);
    if (!platform::fs::Exists(file)) {
        file = ResolveModelFile(file);
        if (file.empty())
            return nullptr;
    }
    irr::scene::ISceneNode* node = nullptr;
    // With this option the new model becomes the sole selection. The old nodes are unmarked first,
    // while the list still holds them.
    if (s.options.modelLoadOption) {
        node = LoadModelMeshNode(ModelLoadScene{s.document, *s.engine, s.settings.sceneType, false}, file);
        if (node) {
            for (irr::scene::ISceneNode* selected : s.selection.nodes)
                quvavr::SetNodeSelected(selected, 0);
            s.selection.nodes.clear();
            s.SetSelectedNode(node);
        }
    } else {
        node = s.LoadModelNode(file);
    }
    // Leaves before anything is listed or recorded, so a failed load leaves no trace in the node
    // list or the undo entries.
    if (!node)
        return nullptr;
    // A first kind only: a door or window becomes an opening below, and `nodetype` can set
    // another.
    quvavr::SetNodeKind(node, NodeKindModel);
    AddToNodeList(s.document.nodeList, node);
    s.undo.Record(protocol::UndoKind::Create, "filename=" + std::string(node->getName()) + "&handle=" + s.HandleText(node));

    const auto width = RealValue("width", record);
    const auto length = RealValue("length", record);
    const auto height = RealValue("zheight", record);
    const auto elevation = RealValue("zpos", record);
    const auto turn = RealValue("rot", record);
    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", record));
    const std::string partsName = GetRecordValue("PartsName", info);
    if (!info.empty()) {
        quvavr::SetNodeText(node, "Info", info);
        quvavr::SetNodeText(node, "PartsName", partsName);
    }
    const std::string type = TypeText(info, record);
    // The order is width, height, length, as Y is up in the scene. With one of them missing the
    // model keeps its own size.
    if (width && length && height)
        SetNodeSize(*node, {static_cast<float>(protocol::PlanUnitsToScene(*width)),
                            static_cast<float>(protocol::MmToScene(*height)),
                            static_cast<float>(protocol::PlanUnitsToScene(*length))});
    // Half a turn is added to the plan's turn: `rot=90` gives 270, no `rot` gives 180. A wall, a
    // face, a placeholder or a replaced model can still overrule it.
    node->setRotation({0, static_cast<float>(turn.value_or(0.0) + 180.0), 0});
    // The height has to be in the node before CursorPlace is asked, which gets it as `place.Y`.
    if (elevation)
        node->setPosition({0, static_cast<float>(protocol::MmToScene(*elevation)), 0});
    // Measured after sizing, since the wall distance, the lamp and the pivot below depend on the
    // final size. It is in mm, while positions are in scene units, hence the MmToScene calls.
    const irr::core::vector3df size = GetNodeSize(*node);  // width, depth, height (mm)

    const bool fromRecord = !GetRecordValue("partsfile", record).empty();
    if (!fromRecord) {
        irr::core::vector3df place = node->getPosition();
        if (const auto onRay = CursorPlace(s.engine->Scene(), s.window->CursorInView(), s.document.topCamera, size.X, size.Y, place.Y))
            place = *onRay;
        if (hit) {
            // A listed object under the cursor takes precedence over the selected one as target. A
            // structure part, such as a wall in that list, leaves the target as it was.
            if (!Listed(s.document.structureList, hit) && Listed(s.document.nodeList, hit))
                target = hit;
            place.X = hitPoint.X;
            place.Z = hitPoint.Z;
            if (s.options.dropOption5014 || IsLampOrDecorationNode(*node))
                place.Y = hitPoint.Y;
            if (quvavr::GetNodeKind(hit) == NodeKindWall) {
                // The hit point is on the wall, so the model moves out by half its depth and its
                // back meets the wall: 600 mm deep moves it 300 mm. The wall's turn replaces
                // `rot`.
                const irr::core::plane3df face = GetFacePlane(hit, 0);
                node->setRotation(hit->getRotation());
                place = MovedAlongNormal(place, face.Normal, protocol::MmToScene(size.Y) / 2);
            } else {
                // A node without a name is judged by its PartsName text.
                const std::string hitName = hit->getName()[0] != '\0' ? std::string(hit->getName())
                                                                      : quvavr::GetNodeText(hit, "PartsName");
                // Ceilings and solid polylines get the face treatment in any case, other objects
                // only with the option on.
                if (PlaceOnFaceOption || ContainsAny(hitName, {"吊顶", "实多义线"})) {
                    irr::core::vector3df normal(0, 0, 0);
                    // When no face is found the user is told and the model is still placed, with
                    // the normal put back to zero in case the search changed it.
                    if (!CursorFaceNormalOnNode(*s.window, s.window->CursorInView(), *hit, normal)) {
                        normal = {0, 0, 0};
                        static_cast<void>(ui::MessageBox("没有找到面", "软件提示", ui::Buttons::Ok,
                                                         ui::Icon::Information, ActiveWindowHandle()));
                    }
                    node->setRotation({0, TurnAgainstNormal(normal), 0});
                    // An indoor unit needs both the air conditioning type and "室内机" in its file
                    // name. It moves against the normal and sinks into the face until 0.1 unit
                    // stands out: at a depth of 4 units its centre goes 1.9 behind the face. Other
                    // models stand in front by half their depth.
                    const bool indoorUnit = ContainsAny(type, {"空调组件", "中央空调"}) && Contains(baseName, "室内机");
                    place = MovedAlongNormal(
                        place, normal,
                        indoorUnit ? -(protocol::MmToScene(size.Y) / 2 - 0.1f) : protocol::MmToScene(size.Y) / 2);
                }
            }
            // A lamp of the ceiling hangs from the ceiling over the point it was let go on, as the
            // plan places it: on a floor or a table its mount would stand there and its light shine
            // below it. With no ceiling over the point it takes the mount height the record gives.
            if (IsCeilingLamp({file, type, partsName})) {
                // Searched from the height of the hit, not from `place.Y`, which may still be the
                // height of the text.
                const std::optional<float> ceiling = CeilingHeightOver(s.document, {place.X, hitPoint.Y, place.Z});
                place.Y = ceiling ? *ceiling : elevation ? static_cast<float>(protocol::MmToScene(*elevation)) : place.Y;
            }
        }
        // The download placeholder of this product gives its place and turn.
        const std::string icon = GetRecordValue("IconNumber", record);
        // Without an `IconNumber` no search is made, so no node is taken for a placeholder by
        // chance.
        irr::scene::ISceneNode* placeholder =
            icon.empty() ? nullptr : FindRootChildById(*s.engine->Scene().getRootSceneNode(), text::ParseInt(icon));
        if (placeholder) {
            placeholder->updateAbsolutePosition();
            // The placeholder's origin is its centre, so its lower edge is carried into the scene
            // to get the point the model stands on: a cube of height 8 centred at 4 gives 0. This
            // overrules the cursor place and the lamp height worked out above.
            irr::core::vector3df bottom(0, placeholder->getBoundingBox().MinEdge.Y, 0);
            placeholder->getAbsoluteTransformation().transformVect(bottom);
            node->setPosition(bottom);
            node->setRotation(placeholder->getRotation());
            // The opened design's piece that stood as a grey box while its model was missing
            // has its model now; the placeholder holds the piece's record.
            if (irr::scene::ISceneNode* standIn =
                    FindStandInOfRecord(s.document.nodeList, quvavr::GetNodeText(placeholder, "Info")))
                s.UnregisterNode(standIn);
            // The id may belong to a node in the model list; only an unlisted one is removed.
            if (!Listed(s.document.nodeList, placeholder))
                s.engine->Extras().RemoveNode(placeholder);
        } else {
            node->setPosition(place);
        }
        node->updateAbsolutePosition();
        // The lamp test comes first, so a lamp whose record mentions a door or window stays a
        // model. Only a node that got no lamp kind can become an opening.
        if (AddCreatedLampLight(s.document, s.engine->Scene(), *node, {file, type, partsName}, protocol::MmToScene(size.Z),
                                LightPresets)
                == LampKind::None
            && ContainsAny(quvavr::GetNodeText(node, "Info"), {"门", "窗"}))
            quvavr::SetNodeKind(node, NodeKindOpening);
    } else {
        // On this path id and kind come from the text, and no lamp light is made here.
        if (const std::string id = GetRecordValue("typeid", record); !id.empty())
            node->setID(text::ParseInt(id));
        if (const std::string kind = GetRecordValue("nodetype", record); !kind.empty())
            quvavr::SetNodeKind(node, text::ParseInt(kind));
    }
    if (const std::string flip = GetRecordValue("flip", record); !flip.empty())
        quvavr::SetNodeFlip(node, text::ParseInt(flip));

    if (!fromRecord) {
        // The target is tested again because the cursor hit may have put another node in its
        // place. A No inside ReplaceModelTarget doesn't lead on to the ceiling alignment; that is
        // only for a drop where no replacement was tried.
        if ((s.options.dropOption5016 || replaceModel) && s.IsListedModel(target))
            ReplaceModelTarget(s, *node, *target, type, replaceModel);
        else if (s.options.autoAlign && !ContainsAny(type, {"空调组件", "中央空调"}))
            FindCeilingOverNode(s.document, *node, true);
    } else if (const auto x = RealValue("xpos", record), y = RealValue("ypos", record), z = RealValue("zpos", record);
               x && y && z) {
        // Reached only with all three coordinates; otherwise the model stays at the origin, at the
        // height from `zpos` if given.
        node->setPosition(PlacementToScene({*x, *y, *z}));
        irr::core::vector3df rotation = node->getRotation();
        if (turn)
            rotation.Y = static_cast<float>(*turn + 180.0);
        if (const auto xTurn = RealValue("xrot", record))
            rotation.X = static_cast<float>(*xTurn);
        if (const auto zTurn = RealValue("zrot", record))
            rotation.Z = static_cast<float>(*zTurn);
        node->setRotation(rotation);
        // `qv2dname` comes first. `name` stands in only with a "#" after its first character:
        // "A#5" is taken, "#5" is not.
        std::string planName = GetRecordValue("qv2dname", record);
        if (const std::string name = GetRecordValue("name", record); planName.empty() && name.find('#', 1) != std::string::npos)
            planName = name;
        quvavr::SetNodeText(node, "Qv2dName", planName);
    }

    // Lowers the model so that its top or middle comes to the height set so far: 800 mm high, it
    // goes down 800 mm for alTop and 400 mm for alCenter. It also applies after a replacement.
    if (const std::string pivot = GetRecordValue("PivotPos", record); pivot == "alTop" || pivot == "alCenter") {
        irr::core::vector3df position = node->getPosition();
        position.Y -= pivot == "alTop" ? protocol::MmToScene(size.Z) : protocol::MmToScene(size.Z) / 2;
        node->setPosition(position);
    }
    // A ".qvm" file of that name in the model's folder keeps the shadow node away.
    if (!platform::fs::Exists(GetFolderPart(file) + "\\" + baseName + ".qvm"))
        AttachShadowNode(node, 1);
    // Looks for a light hanging from the new node, which may have been made above or taken over
    // from a replaced window.
    const bool hasLight = std::any_of(s.document.lights.begin(), s.document.lights.end(), [node](const SceneLight& light) {
        return light.node && light.node->getParent() == node;
    });
    // Only going over the driver's limit counts: with a limit of 8, the ninth active light brings
    // the notice.
    if (hasLight && !LightLimitNoticeOff
        && s.CountActiveLights() > static_cast<int>(s.engine->Driver().getMaximalDynamicLightAmount())) {
        // The lamp is seen behind the notice about it.
        s.window->RenderFrame();
        ShowLightLimitNotice();
    }
    return node;
}

namespace {

// The replacement step of CreateOrReplaceModel: the new node takes the target's place and
// turn (a door or window also its size, a window its light) after a Yes (none asked
// `withoutQuestion`), and the target goes with a Delete undo entry. Nothing in a locked
// virtual-display scene.
void ReplaceModelTarget(SceneSession& s, irr::scene::ISceneNode& node, irr::scene::ISceneNode& target,
                                          std::string_view type, bool withoutQuestion)
{
    // The new model stays where it was placed, and the target stays too.
    if (s.settings.sceneType == 3 && s.document.sceneMode == 0)
        return;  // a locked virtual-display scene
    s.window->FocusEngineWindow();
    const std::string display = target.getName()[0] != '\0' ? GetFileBaseName(target.getName())
                                                            : quvavr::GetNodeText(&target, "PartsName");
    // The new model is seen beside the one the question would replace.
    if (!withoutQuestion)
        s.window->RenderFrame();
    if (!withoutQuestion
        && ui::MessageBox("是否替换物体:" + display + "?", "软件提示", ui::Buttons::YesNo, ui::Icon::Information,
                          ActiveWindowHandle())
               != ui::Answer::Yes)
        return;
    // Taken while the target is still whole, as the undo entry at the end needs it after the
    // target is gone.
    std::string description = s.DescribeNode(&target);
    node.setPosition(target.getPosition());
    node.setRotation(target.getRotation());
    const irr::core::vector3df size = GetNodeSize(target);
    // GetNodeSize gives width, depth, height, but SetNodeSize takes width, height, depth, so the
    // last two change places: 900, 100, 2100 becomes 900, 2100, 100. Other models keep their own
    // size.
    if (ContainsAny(type, {"门", "窗"}))
        SetNodeSize(node, protocol::MmToScene(irr::core::vector3df(size.X, size.Z, size.Y)));
    if (Contains(type, "窗")) {
        // The window's light moves over to the new window.
        for (SceneLight& light : s.document.lights) {
            // Must happen before the target is unregistered, while its light still hangs from it.
            // Only the first light found moves.
            if (light.node && light.node->getParent() == &target) {
                light.node->setParent(&node);
                break;
            }
        }
    }
    s.UnregisterNode(&target);
    // The Create entry of the new model was recorded earlier, so a replacement leaves two undo
    // entries, Create and then Delete.
    s.undo.Record(protocol::UndoKind::Delete, description);
}

}  // namespace

}  // namespace lib3d
