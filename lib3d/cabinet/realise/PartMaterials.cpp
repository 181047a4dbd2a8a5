// Part materials onto their nodes and back: every slot or one, the curtain, carving and
// finished-goods rules, glass kept in hinged doors, and the first slot read back into parts.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"

#include <cmath>

namespace lib3d {
namespace {

// The engine keeps 127 GBK bytes of a material's name; a name is cut on a character.
constexpr std::size_t kMaterialNameBytes = 127;

// Goes through GBK and back so that the text matches what the engine can hold. Chinese characters
// take two bytes each, so a name of 64 of them (128 bytes) comes back as 63 (126 bytes), never
// with half a character at its end.
std::string MaterialName(std::string_view name)
{
    return TextFromGbk(platform::text::Utf8ToGbkTruncated(name, kMaterialNameBytes));
}

// The composition is two levels above the part. Null for no part, a part without a group, or a
// group that stands in no composition; a non-null result therefore proves that the part exists,
// which callers rely on.
const CGuiGroup* CompositionOf(const CCabinetPart* part)
{
    return part && part->parent ? part->parent->parent : nullptr;
}

bool IsFinishedGoods(const CGuiGroup& composition)
{
    return GetRecordValue("JinType", composition.placement.SpareText) == "1";
}

// All four conditions must hold: a composition marked as finished goods, a part of class "model"
// and "雕花" in its name. Both material methods leave such a part's look alone unless stored
// material text is applied.
bool IsCarving(const CGuiGroup* composition, const CCabinetPart& part)
{
    return composition && IsFinishedGoods(*composition) && part.placement.ClassName == "model"
        && Contains(part.placement.ObjectName, "雕花");
}

// The extension is compared in lower case, so ".TGA" counts too. An empty path, as from a picture
// that was not found, does not.
bool IsTga(std::string_view path)
{
    return LowerAscii(GetFileExtension(path)) == ".tga";
}

// How PaintSlot treats one material. The defaults suit an ordinary part; ApplyPartMaterial changes
// them for curtains, and ApplyModelPartMaterial turns the picture test off so that a ".tga" does
// not make a model's material an overlay.
struct SlotRules {
    bool curtain = false;       // no texture rotation
    bool examinePicture = true;  // a ".tga" picture makes an overlay
    bool lace = false;          // the overlay's name is the material id
};

// Writes the plain values first and the picture after them, because a ".tga" picture must override
// the material type chosen from transparency and shininess. When the picture is missing or fails
// to load, the slot keeps the texture it had.
void PaintSlot(irr::scene::ISceneNode* node, quvavr::SMaterial& slot, irr::u32 index, const PartMaterial& m,
               const SlotRules& rules, int sceneMode)
{
    slot.MaterialName = MaterialName(m.name);
    slot.Shininess = static_cast<float>(m.shininess);
    slot.DiffuseColor.setAlpha(AlphaByte(m.touming));
    slot.MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(PartMaterialType(m.touming, m.shininess));
    slot.Reflection = static_cast<float>(m.reflect);
    slot.Bumpiness = static_cast<float>(m.bumpy);
    if (!rules.curtain)
        slot.TextureRotation = static_cast<float>(m.rotate);
    if (!m.imagefile.empty()) {
        const std::string found = ResolveTextureFile(m.imagefile);
        if (rules.examinePicture && IsTga(found)) {
            slot.MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
            if (rules.lace)
                slot.MaterialName = MaterialName(m.matid);
        }
        // A node outside a scene has no manager and so no driver to load textures with; its other
        // values are still set.
        irr::video::IVideoDriver* driver = node->getSceneManager() ? node->getSceneManager()->getVideoDriver() : nullptr;
        if (!found.empty() && driver) {
            if (irr::video::ITexture* texture = LoadTextureFile(*driver, found)) {
                slot.Texture1 = texture;
                slot.Texture1Flag = false;
            }
        }
    }
    // Called for a material without a picture too, and last, so that the slot already carries its
    // new texture when the width and height are fitted.
    FitTextureToBitmap(node, index, static_cast<float>(m.width), static_cast<float>(m.height), 0.0f, 0.0f, sceneMode);
}

}  // namespace

// The material is taken by value because callers hand in the part's own material, which is then
// moved back into that same part. A node of no part is still painted, but nothing is remembered
// for it.
void CabinetRealiser::ApplyPartMaterial(irr::scene::ISceneNode* node, PartMaterial material, bool dataMode, int slot)
{
    if (!node)
        return;
    CCabinetPart* part = FindPartOfNode(node);
    SceneBuild build = host_.MakeBuild();
    // Stored material text takes precedence: it describes the node's materials as a whole, so the
    // slot number and the curtain and carving rules are passed by.
    if (dataMode && !material.matdata.empty()) {
        LoadMeshTextures(node, material.matdata, SceneMaterialServices(*build.scene.getVideoDriver(), build.document));
        if (part)
            part->material = std::move(material);
        return;
    }
    const CGuiGroup* composition = CompositionOf(part);
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    SlotRules rules;
    if (composition) {
        rules.curtain = composition->GoodsType == "窗帘";
        // A curtain with a single material has no band, so the lace rule does not touch it. For
        // the others a ".tga" aimed at slot 0, or at every slot with -1, is refused with a notice,
        // and both node and part stay as they were.
        if (rules.curtain && materials.size() > 1 && IsTga(material.imagefile)) {
            // A lace picture belongs on the band materials only.
            if (slot < 1) {
                host_.Tell({"花边只能允许放到边带位置。", "软件提示", CabinetNotice::Icon::Information});
                return;
            }
            rules.lace = true;
        }
        // The part may be dereferenced here, as a composition is found only through an existing
        // part.
        if (IsCarving(composition, *part))
            return;
    }
    const bool model = part && part->placement.ClassName == "model";
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (model && i >= 1 && composition
            && (IsFinishedGoods(*composition) || composition->GoodsType == "模型" || composition->GoodsType == "成品家具"))
            return;
        // A negative slot paints every material the loop reaches; a number past the last one
        // paints none.
        if (slot < 0 || static_cast<std::size_t>(slot) == i)
            PaintSlot(node, materials[i], static_cast<irr::u32>(i), material, rules, build.document.sceneMode);
    }
    // The part's record describes its first slot. Painting slot 2 alone must not replace it, while
    // slot 0 or -1 does.
    if (part && slot < 1)
        part->material = std::move(material);
}

// Starts from the part instead of the node, so part.sceneNode has to be set beforehand; without it
// nothing happens. There is no slot to choose: painting starts at the first material and goes on
// until one that must stay.
void CabinetRealiser::ApplyModelPartMaterial(CCabinetPart& part, PartMaterial material, bool dataMode)
{
    irr::scene::ISceneNode* node = part.sceneNode;
    if (!node)
        return;
    SceneBuild build = host_.MakeBuild();
    if (dataMode && !material.matdata.empty()) {
        LoadMeshTextures(node, material.matdata, SceneMaterialServices(*build.scene.getVideoDriver(), build.document));
        part.material = std::move(material);
        return;
    }
    const CGuiGroup* composition = CompositionOf(&part);
    if (IsCarving(composition, part))
        return;
    const bool model = part.placement.ClassName == "model";
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    const SlotRules rules{.curtain = false, .examinePicture = false, .lace = false};
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // Slot 0 is painted whatever its type. The type is read before the slot is painted, and
        // the first transparent one ends the run: with solid, solid, transparent, solid, slots 0
        // and 1 are painted and 2 and 3 keep their look.
        if (model && i >= 1) {
            // The model's own further materials (glass, overlays, a finished product's) stay.
            if ((composition && IsFinishedGoods(*composition)) || quvavr::IsTransparentMaterialType(materials[i].MaterialType)
                || (composition && (composition->GoodsType == "模型" || composition->GoodsType == "成品家具")))
                return;
        }
        PaintSlot(node, materials[i], static_cast<irr::u32>(i), material, rules, build.document.sceneMode);
    }
    part.material = std::move(material);
}

// Walks the group depth first and puts each part's stored material back onto its node. Nested
// groups are judged by their own GoodsType, so the glass rule applies to the parts directly inside
// a hinged door group.
void CabinetRealiser::ApplyGroupMaterial(CGuiGroup& group, bool dataMode)
{
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        CCabinetPart* child = group.Child(i);
        if (CGuiGroup* nested = AsGroup(child)) {
            ApplyGroupMaterial(*nested, dataMode);
            continue;
        }
        // A rack's part without a node, and a part that keeps its own material, are passed over.
        if (child->keepmat != 0 || !child->sceneNode)
            continue;
        const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(child->sceneNode);
        if (!dataMode && Contains(group.GoodsType, "掩门") && !materials.empty()
            && quvavr::IsTransparentMaterialType(materials[0].MaterialType)) {
            // Glass stays glass: the part learns its transparency from the node.
            child->material.touming = materials[0].DiffuseColor.getAlpha();
            continue;
        }
        ApplyPartMaterial(child->sceneNode, child->material, dataMode, -1);
    }
}

void CabinetRealiser::SyncPartMaterialsFromNodes(CGuiGroup& group)
{
    // The namespace must be spelled out: the bare name would find this member again and recurse
    // without end.
    lib3d::SyncPartMaterialsFromNodes(group);
}

// Reads the first slot of each part's node into the part, the reverse of painting. Parts without a
// node or without materials keep their record, and so do the fields not read here, such as touming
// and matid.
void SyncPartMaterialsFromNodes(CGuiGroup& group)
{
    std::vector<CCabinetPart*> parts;
    group.CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        irr::scene::ISceneNode* node = part->sceneNode;
        const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(static_cast<const irr::scene::ISceneNode*>(node));
        if (!node || materials.empty())
            continue;
        const quvavr::SMaterial& slot = materials[0];
        PartMaterial& m = part->material;
        m.matdata = NodeMaterialSummary(node);
        // A slot without a texture empties the picture path, so a picture removed from the node
        // does not linger in the part.
        m.imagefile = slot.Texture1 ? std::string(slot.Texture1->getName().getPath().c_str()) : std::string();
        m.name = slot.MaterialName;
        m.shininess = slot.Shininess;
        m.reflect = slot.Reflection;
        m.bumpy = slot.Bumpiness;
        m.rotate = slot.TextureRotation;
        if (part->placement.ClassName != "panel")
            continue;
        // A scale of 0 says nothing of the picture's size: the part keeps what it had.
        const bool turned = m.rotate == 90.0 || m.rotate == 270.0;
        // A quarter turn swaps the picture's sides and its scales. For a picture of 600 by 1200
        // with scales U 2 and V 3, an unturned slot gives width 600 / 2 = 300 and height 1200 / 3
        // = 400; turned by 90 it gives width 1200 / 3 = 400 and height 600 / 2 = 300.
        const double u = slot.TextureScaleU;
        const double v = slot.TextureScaleV;
        const double acrossU = turned ? slot.PictureHeight : slot.PictureWidth;
        const double acrossV = turned ? slot.PictureWidth : slot.PictureHeight;
        if ((turned ? v : u) != 0.0)
            m.width = acrossU / (turned ? v : u);
        if ((turned ? u : v) != 0.0)
            m.height = acrossV / (turned ? u : v);
    }
}

}  // namespace lib3d
