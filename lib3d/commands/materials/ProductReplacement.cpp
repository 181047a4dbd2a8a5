// A placed ceiling product (kind 8) exchanged for another catalogue product of the same
// footprint, alone or together with every product of its number.
#include "lib3d/commands/materials/ProductReplacement.h"
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/NodeCopies.h"
#include "lib3d/scene/walk/SceneBuildFinish.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <string>
#include <vector>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The product's sizes in scene units: the millimetre values of "PartsSpecs" (width*depth*
// height*elevation), each with its default when the size text stops short of it.
struct ProductSizes {
    TextList specs;
    float width = 3.0f;
    float depth = 3.0f;
    float height = 0.05f;

    explicit ProductSizes(std::string_view product)
    {
        // An empty size text holds no values (splitting "" would give one empty one).
        if (const std::string text = GetRecordValue("PartsSpecs", product); !text.empty())
            specs = SplitByDelimiter(text, "*");
        width = Value(0, width);
        depth = Value(1, depth);
        height = Value(2, height);
    }

    [[nodiscard]] float Value(std::size_t index, float otherwise) const
    {
        return index < specs.size() ? protocol::MmToScene(static_cast<float>(platform::text::ParseInt(specs[index])))
                                    : otherwise;
    }
};

// A node description that fits inside one undo entry's "!"-joined list.
std::string Escaped(std::string_view description)
{
    return protocol::NestRecord(description, "!");
}

// The model of the product: its own, else the default ceiling module; "" for none.
std::string CeilingProductModelFile(std::string_view number, std::string_view moduleFolder, bool& ownModel)
{
    std::string model = number.empty() ? std::string() : ResolveModelFile(number);
    ownModel = !model.empty();
    if (ownModel)
        return model;
    for (const char* extension : {".c3d", ".x", ".3ds"}) {
        model = std::string(moduleFolder) + "\\media\\吊顶模块" + extension;
        if (platform::fs::Exists(model))
            return model;
    }
    return {};
}

// The downward light of a lamp product, hanging just below it.
void AddProductLight(SceneBuild& build, irr::scene::ISceneNode* node)
{
    const std::string name = GetFileBaseName(quvavr::GetNodeText(node, "PartsName"));
    irr::scene::ILightSceneNode* light = AddLightNode(build.scene, build.document.lights, node, {0, -0.1f, 0},
                                                      irr::video::SColorf(0.5f, 0.5f, 0.3f, 1.0f), 15.0f, name);
    if (SceneLight* listed = FindSceneLight(build.document.lights, light)) {
        listed->record.Type = 2;
        listed->record.Phi = 3.1415901f / 2;
        listed->record.CastShadows = 1;
        RefreshSceneLight(*listed);
    }
}

// Scene command 5087: the selected ceiling product replaced, with every one of its number,
// by the catalogue product of the text's second "!" part; a message when there is none.
void ReplaceProductCommand(SceneSession& s, std::string_view text)
{
    const TextList parts = SplitByDelimiter(text, "!");
    if (s.selection.node && quvavr::GetNodeKind(s.selection.node) == NodeKindCeilingModule && parts.size() >= 2
        && GetRecordValue("ObjType", parts[1]) == "VombObj") {
        ReplaceProductIn3D(s, s.selection.node, parts[1], false);
        return;
    }
    static_cast<void>(ui::MessageBox("请先选择要替换的吊顶产品。", "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

}  // namespace

void ReplaceProductIn3D(SceneSession& s, irr::scene::ISceneNode* old, std::string product, bool askFirst)
{
    if (!old || !s.engine)
        return;
    const std::string number = GetRecordValue("PartsNumber", product);
    // A product already placed brings the record it was placed with.
    if (std::string placed = InfoOfProductByPartsNumber(s.document.nodeList, number); !placed.empty())
        product = std::move(placed);
    const std::string oldInfo = quvavr::GetNodeText(old, "Info");
    const std::string oldNumber = GetRecordValue("PartsNumber", oldInfo);
    if (number == oldNumber)
        return;
    const std::string subType = GetRecordValue("SubType", product);
    const ProductSizes sizes(product);
    const ProductSizes oldSizes(oldInfo);
    const bool same = sizes.width == oldSizes.width && sizes.depth == oldSizes.depth;
    const bool turned = sizes.width == oldSizes.depth && sizes.depth == oldSizes.width;
    // A hanging product (SubType 4) goes below the old one and may have any footprint.
    if (!same && !turned && subType != "4" && sizes.specs.size() >= 2 && oldSizes.specs.size() >= 2
        && (sizes.specs[0] != oldSizes.specs[0] || sizes.specs[1] != oldSizes.specs[1])) {
        static_cast<void>(ui::MessageBox("不同尺寸产品不能三维替换！", "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                                         ActiveWindowHandle()));
        return;
    }

    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    bool ownModel = false;
    const std::string model = CeilingProductModelFile(number, build.moduleFolder, ownModel);
    if (model.empty())
        return;
    // The elevation is given for a ceiling at 2700 mm and follows the edge strips' height.
    const bool elevated = sizes.specs.size() >= 4;
    const float elevation = sizes.Value(3, 0.0f) + (s.document.ceilingEdgeHeight - 27.0f);
    irr::core::vector3df position = old->getPosition();
    if (elevated)
        position.Y = elevation;
    if (subType == "4") {
        old->updateAbsolutePosition();
        irr::core::aabbox3df box = old->getBoundingBox();
        old->getAbsoluteTransformation().transformBoxEx(box);
        position.Y = box.MinEdge.Y - 0.01f;
    }
    irr::scene::ISceneNode* node =
        AddModelNode(build, model, position.X, position.Z, position.Y, sizes.width, sizes.depth, sizes.height, 0.0f);
    if (!node)
        return;
    if (!ownModel) {
        // The catalogue number names a picture file: it must stay a name inside the folder.
        const auto picture = platform::fs::Join(build.moduleFolder + "\\product\\models", number + ".jpg");
        const auto materials = quvavr::NodeMaterials(node);
        if (!materials.empty())
            materials[0].Texture1 = picture ? LoadTextureFile(s.engine->Driver(), picture->string()) : nullptr;
    }
    irr::core::vector3df rotation = old->getRotation();
    if (turned)
        rotation.Y += 90.0f;
    node->setRotation(rotation);
    quvavr::SetNodeText(node, "Info", product);
    quvavr::SetNodeText(node, "PartsName", GetRecordValue("PartsName", product));
    if (subType != "4")
        node->setID(-1);
    quvavr::SetNodeKind(node, NodeKindCeilingModule);
    if (subType == "3" || subType == "4")
        AddProductLight(build, node);
    s.undo.Record(protocol::UndoKind::Create, "handle=" + s.HandleText(node));
    if (subType == "4")
        return;

    bool all = !askFirst;
    if (askFirst && s.options.dropOption5016) {
        // The new product is seen before the question about its likes.
        s.window->RenderFrame();
        all = ui::MessageBox("是否替换所有同类产品吗?", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question,
                             ActiveWindowHandle())
              == ui::Answer::Yes;
    }
    s.undo.texts.pop_back();
    if (!all) {
        s.undo.Record(protocol::UndoKind::ReplaceObjs, "handle=" + s.HandleText(node) + "&oldnodes=" + Escaped(s.DescribeNode(old)));
        s.UnregisterNode(old);
        return;
    }
    std::string handles = s.HandleText(node);
    std::string descriptions;
    std::vector<irr::scene::ISceneNode*> replaced;
    // Copies join the list as they are made: walk the list as it stood.
    const std::vector<irr::scene::ISceneNode*> listed = s.document.nodeList;
    for (irr::scene::ISceneNode* other : listed) {
        if (other == old || other == node || other->getMaterialCount() != old->getMaterialCount()
            || GetRecordValue("PartsNumber", quvavr::GetNodeText(other, "Info")) != oldNumber)
            continue;
        irr::scene::ISceneNode* copy = CloneSceneNode(build, node);
        if (!copy)
            continue;
        // Each copy stands as the first replacement does on its old product: at the new
        // elevation, turned with a swapped footprint.
        irr::core::vector3df at = other->getPosition();
        if (elevated)
            at.Y = elevation;
        copy->setPosition(at);
        irr::core::vector3df turn = other->getRotation();
        if (turned)
            turn.Y += 90.0f;
        copy->setRotation(turn);
        handles += "," + s.HandleText(copy);
        descriptions += Escaped(s.DescribeNode(other)) + "!";
        replaced.push_back(other);
    }
    descriptions += Escaped(s.DescribeNode(old));
    s.undo.Record(protocol::UndoKind::ReplaceObjs, "handle=" + handles + "&oldnodes=" + descriptions);
    for (irr::scene::ISceneNode* other : replaced)
        s.UnregisterNode(other);
    s.UnregisterNode(old);
}

std::span<const SessionCommandRow> ProductReplacementRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandReplaceProduct, Runs<ReplaceProductCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
