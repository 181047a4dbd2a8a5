// A catalogue material on one material slot of a node, with the undo
// entry that takes it back.
#include "lib3d/commands/materials/WebMaterial.h"
#include "platform/text/Replace.h"
#include "quvavr/EngineDevice.h"

#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

namespace text = platform::text;
using quvavr::SMaterial;

// The SubType-6 forms of the light-map types back to their plain types.
void PlainLightMapType(SMaterial& material)
{
    // The cast to an unsigned 32-bit value lets the type be compared with constants whose top bit
    // is set. A type outside the three cases stays as it is.
    switch (static_cast<std::uint32_t>(material.MaterialType)) {
    case 0x9FFFFFFFu: material.MaterialType = quvavr::EMT_LIGHTMAP_ADD; break;
    case 0xAFFFFFFFu: material.MaterialType = quvavr::EMT_LIGHTMAP_M4; break;
    case 0x8FFFFFFFu: material.MaterialType = quvavr::EMT_SOLID; break;
    default: break;
    }
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The length is tested first, because the subtraction would wrap for a text shorter than the
    // tail and substr would throw. An empty tail matches every text.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string WebMatUndoText(const SceneSession& s, irr::scene::ISceneNode& node, int slot, std::string_view oldInfo)
{
    // A missing slot still yields an entry, with an empty mapfile and color 0. The colour goes
    // through a signed int, so opaque white 0xFFFFFFFF is written as -1.
    const SMaterial* material = MaterialSlot(&node, slot);
    std::string pairs = "handle=" + s.HandleText(&node) + "&filename=" + node.getName() + "&meshn=" + IntToText(slot)
                        + "&mapfile=" + (material ? TextureName(material->Texture1) : std::string())
                        + "&color=" + IntToText(material ? static_cast<int>(material->DiffuseColor.color) : 0);
    if (!oldInfo.empty())
        pairs += "&info=" + protocol::PackProductRecord(oldInfo);
    return protocol::UndoRecordText(protocol::UndoKind::WebMat, pairs);
}

void ApplyWebMaterial(SceneSession& s, irr::scene::ISceneNode& node, int slot, std::string_view textIn)
{
    // For example "a.jpg!ColorMix=1!rotate=90" gives the picture, the product record and the
    // placement record. front() relies on the split returning at least one part.
    const TextList parts = SplitByDelimiter(textIn, "!");
    const std::string& picture = parts.front();
    const std::string product = parts.size() > 1 ? parts[1] : std::string();
    const std::string placement = parts.size() > 2 ? parts[2] : std::string();
    // The slot is settled before the material is fetched and the undo text is built, so all later
    // steps refer to the same slot.
    const bool structure = Listed(s.document.structureList, &node);
    if (structure)
        slot = 0;
    SMaterial* material = MaterialSlot(&node, slot);
    if (!material)
        return;
    // The entry keeps the slot as it was; the old Info joins it only when Info is replaced.
    const std::string before = WebMatUndoText(s, node, slot, {});
    std::string oldInfo;

    // Reads the type afresh at each call, so the gray test further down sees the changes made by
    // the picture's extension and the opacity.
    const auto type = [&] { return static_cast<std::uint32_t>(material->MaterialType); };
    // This tests the type the slot had on entry, so it must come before the type changes below.
    // The direct path sets Texture1 alone, and sets it to null when there is no engine.
    if (GetRecordValue("ColorMix", product) == "1" || type() == 3 || type() == 5) {
        material->Texture1 = s.engine ? LoadTextureFile(s.engine->Driver(), picture) : nullptr;
    } else {
        SetNodeMaterialTexture(&node, slot, picture);
    }
    // The extension is lowered first, so ".TGA" counts too. An opacity in the product record can
    // still replace this type below.
    if (LowerAscii(GetFileExtension(picture)) == ".tga")
        material->MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
    PlainLightMapType(*material);

    // A text without "!" changes the picture and perhaps the type, but leaves colours, Info and
    // the stored product record alone.
    if (parts.size() > 1) {
        const auto value = [&](std::string_view key) { return GetRecordValue(key, product); };
        if (const std::string opacity = value("TouMingDu"); !opacity.empty()) {
            // A value above 0 makes the slot transparent; 0 or less turns a transparent type back
            // to solid and leaves other types alone. The alpha drops the fraction, so 127.9 stores
            // 127.
            const double v = text::ParseDouble(opacity);
            if (v > 0)
                material->MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
            else if (quvavr::IsTransparentMaterialType(material->MaterialType))
                material->MaterialType = quvavr::EMT_SOLID;
            material->DiffuseColor.setAlpha(static_cast<irr::u32>(static_cast<long long>(v)) & 0xFFu);
        }
        if (const std::string smoothness = value("PingHuaDu"); !smoothness.empty()) {
            material->Shininess = static_cast<float>(text::ParseDouble(smoothness));
            const irr::video::SColor d = material->DiffuseColor;
            // Ambient is half of each diffuse channel in whole numbers, so 255 becomes 127. Alpha
            // is halved too and already holds the new opacity: 200 gives 100.
            material->AmbientColor = irr::video::SColor(d.getAlpha() / 2, d.getRed() / 2, d.getGreen() / 2,
                                                        d.getBlue() / 2);
            if (material->Shininess > 0) {
                // Only a room piece without a specular colour is given white; other nodes keep
                // theirs. A smoothness of 0 or less clears the specular colour on any node.
                if (material->SpecularColor.color == 0 && structure)
                    material->SpecularColor = irr::video::SColor(0xFFFFFFFFu);
            } else {
                material->SpecularColor = irr::video::SColor(0);
            }
        }
        if (const std::string reflection = value("FanSheXiShu"); !reflection.empty())
            material->Reflection = static_cast<float>(text::ParseDouble(reflection));
        if (const std::string relief = value("AoTuDu"); !relief.empty())
            material->Bumpiness = static_cast<float>(text::ParseDouble(relief));
        if (structure || Contains(node.getName(), "实多义线") || s.document.sceneMode == kPictureSizeSceneMode) {
            // The old Info must be read before it is overwritten, since the undo entry at the end
            // needs it.
            oldInfo = quvavr::GetNodeText(&node, "Info");
            quvavr::SetNodeText(&node, "Info", product);
        }
        // The material keeps the product record for every node, including those whose Info was
        // left alone above.
        material->ProductRecord = product;
        const std::string coating = value("PMTypeName");
        // These two coatings come after the smoothness and relief values and override them:
        // shininess becomes 199 for both, and bumpiness 1 for the first. ColorMix is switched on
        // here but not off.
        if (coating == "质感涂料" || coating == "木器漆") {
            if (value("ColorMix") == "1")
                material->ColorMix = true;
            material->Shininess = 199;
            if (coating == "质感涂料")
                material->Bumpiness = 1.0f;
        }
        const std::string specs = value("PartsSpecs");
        // A placement record wins over PartsSpecs, which is read only when the placement is empty.
        // Nodes named with the tail "-PRE" skip both.
        if (!(placement.empty() && specs.empty()) && !EndsWith(node.getName(), "-PRE")) {
            if (!placement.empty()) {
                const auto place = [&](std::string_view key) { return GetRecordValue(key, placement); };
                if (!place("rotate").empty())
                    material->TextureRotation = static_cast<float>(text::ParseInt(place("rotate")));
                if (!place("width").empty() && !place("height").empty())
                    FitTextureToBitmap(&node, static_cast<irr::u32>(slot), static_cast<float>(text::ParseInt(place("width"))),
                                       static_cast<float>(text::ParseInt(place("height"))), 0, 0, s.document.sceneMode);
                // A gray of 129 selects the ADD type, and 128 the M2 type.
                if (!place("gray").empty() && (type() == 3 || type() == 4))
                    material->MaterialType = text::ParseInt(place("gray")) > 128 ? quvavr::EMT_LIGHTMAP_ADD
                                                                                 : quvavr::EMT_LIGHTMAP_M2;
            } else {
                // "800*600*10*90" fits the texture to 800 by 600 and turns it by 90; the third
                // field is not used. With fewer than four fields the rotation goes back to 0, and
                // with fewer than two there is no fitting.
                const TextList fields = SplitByDelimiter(specs, "*");
                material->TextureRotation = fields.size() >= 4 ? static_cast<float>(text::ParseInt(fields[3])) : 0.0f;
                if (fields.size() >= 2)
                    FitTextureToBitmap(&node, static_cast<irr::u32>(slot), static_cast<float>(text::ParseInt(fields[0])),
                                       static_cast<float>(text::ParseInt(fields[1])), 0, 0, s.document.sceneMode);
            }
        }
    }
    if (quvavr::GetNodeKind(&node) == NodeKindSkirting) {
        const std::size_t count = quvavr::NodeMaterials(&node).size();
        for (std::size_t i = 0; i < count; ++i)
            SetNodeMaterialTexture(&node, static_cast<int>(i), picture);
    }
    // Pushed last, so a missing slot leaves no entry. The info pair is appended here because
    // `before` was built before it was known whether Info would change.
    s.undo.texts.push_back(oldInfo.empty() ? before : before + "&info=" + protocol::PackProductRecord(oldInfo));
}

}  // namespace lib3d
