// Colour-only material texts and downloaded material files.
#include "lib3d/scene/MaterialTexts.h"

#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/ShadowNodes.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/StdioFile.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace lib3d {

namespace {

using quvavr::SMaterial;
namespace fs = platform::fs;
namespace text = platform::text;

// Applies material texts to nodes. A text is split at ";" into records and a record at "," into
// fields; record 0 belongs to no slot, so record k goes to slot k - 1. ApplyMaterialText writes
// colours and surface values straight into the slots. ApplyMaterialFile first gives the pictures
// names made from their content, and then, like ApplyMaterialSummary, leaves the text to
// LoadMeshTextures, which works through the services it is handed.
constexpr irr::u32 TextureField = 5;

float RealField(const std::string& field)
{
    return static_cast<float>(ParseRecordNumber(field));
}

void ApplyColourRecord(SMaterial& m, const TextList& f)
{
    // Each field has its own length check, so a short record changes just what it reaches: one
    // with four fields sets the diffuse and emissive colours and nothing else.
    const irr::u32 n = f.size();
    if (n > 10)
        m.Shininess = RealField(f[10]);
    if (n > 11)
        m.AmbientColor = ParseColourField(f[11]);
    if (n > 12)
        m.SpecularColor = ParseColourField(f[12]);
    if (n > 2) {
        // Parsing replaces the whole colour, so the slot's alpha is saved first and put back
        // afterwards.
        const irr::u32 alpha = m.DiffuseColor.getAlpha();
        m.DiffuseColor = ParseColourField(f[2]);
        m.DiffuseColor.setAlpha(alpha);
    }
    if (n > 3)
        m.EmissiveColor = ParseColourField(f[3]);
    if (n > 7)
        m.Bumpiness = RealField(f[7]);
    if (n > 8)
        m.SelfIllumination = text::ParseInt(f[8]) > 0;
    if (n > 9)
        m.Reflection = RealField(f[9]);
}

std::string TextureOfRecord(const std::string& record)
{
    const TextList fields = SplitByDelimiter(record, ",");
    return fields.size() > TextureField ? fields[TextureField] : std::string();
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths. The overload with an error
    // code doesn't throw on a file system error; the answer is then false.
    return std::filesystem::equivalent(a, b, error);
}

// A picture sent beside a material file, and its copy under the MD5 of its content.
struct SentPicture {
    std::filesystem::path sent;
    std::filesystem::path copy;
};

// The sent picture named `texture` in `folder` and its digest-named copy, made when missing;
// nothing when the name would leave the folder or the picture is not there.
std::optional<SentPicture> CopyUnderDigest(const std::string& folder, const std::string& texture,
                                           std::string& copyPath)
{
    // Folders in the picture's name are dropped: "a\oak.jpg" is looked for as "oak.jpg" beside the
    // material file.
    const auto sent = fs::Join(folder, GetFileNamePart(texture));
    // The name comes from the file: one too long for the file system must not throw.
    std::error_code error;
    if (!sent || !std::filesystem::is_regular_file(*sent, error))
        return std::nullopt;
    const auto digest = Md5HexOfFile(sent->string());
    if (!digest)
        return std::nullopt;
    // The name depends on content and extension alone, so the same picture sent twice under
    // different names ends in one copy.
    const std::string copyName = *digest + GetFileExtension(texture);
    const auto copy = fs::Join(folder, copyName);
    if (!copy)
        return std::nullopt;
    // The result of the copy is not used here; ApplyMaterialFile checks that the copy exists
    // before it deletes the sent picture.
    if (!fs::Exists(copy->string()))
        (void)fs::CopyFile(sent->string(), copy->string(), fs::IfExists::Fail);
    // This spelling goes into the material text. It is set only on success, so the caller must not
    // use it when nothing is returned.
    copyPath = folder + "\\" + copyName;
    return SentPicture{*sent, *copy};
}

std::string FirstLineOf(std::string_view path)
{
    std::string line = ReadFirstLine(path);
    // Takes off "\n" as well as "\r\n", which would otherwise stay in the last field.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

void ApplyMaterialText(irr::scene::ISceneNode* node, std::string_view materialText)
{
    const TextList records = SplitByDelimiter(materialText, ";");
    const auto materials = quvavr::NodeMaterials(node);
    // Stops at the shorter of the two: "head;a;b" on a node with one slot applies "a" to slot 0
    // and leaves "b" unused.
    for (irr::u32 i = 1; i < records.size() && i <= materials.size(); ++i)
        ApplyColourRecord(materials[i - 1], SplitByDelimiter(records[i], ","));
}

void ApplyMaterialFile(irr::scene::ISceneNode* node, std::string_view path, const MaterialTextServices& services)
{
    // Opened just to learn whether it can be read; the handle is dropped at once and the first
    // line is read separately.
    if (!node || !fs::OpenFile(path, "rb"))
        return;
    const std::string read = FirstLineOf(path);
    const TextList records = SplitByDelimiter(read, ";");
    if (records.size() < 2)
        return;

    // Equal pictures share one file: each is named by its content before the text is applied.
    const std::string folder = GetFolderPart(path);
    std::string patched = read;
    std::vector<SentPicture> sentPictures;
    for (irr::u32 r = 1; r < records.size(); ++r) {
        const std::string texture = TextureOfRecord(records[r]);
        if (texture.empty())
            continue;
        std::string copyPath;
        if (auto sent = CopyUnderDigest(folder, texture, copyPath)) {
            // Replaces the name throughout the text, while the loop goes on reading names from the
            // unpatched records. A picture named by two records is therefore found twice and
            // listed twice; the second removal below finds it gone and skips it.
            patched = text::ReplaceAll(std::move(patched), texture, copyPath);
            sentPictures.push_back(std::move(*sent));
        }
    }
    // Runs before the removal below, so the sent pictures are still on disk while the node takes
    // its textures from the patched text.
    LoadMeshTextures(node, patched, services);

    // A picture is removed under its sent name only when its copy is there to take its place.
    for (const SentPicture& picture : sentPictures) {
        std::error_code error;
        // A picture that arrived already named by its digest is its own copy; without the SameFile
        // test it would be deleted.
        if (std::filesystem::exists(picture.sent, error) && std::filesystem::exists(picture.copy, error)
            && !SameFile(picture.sent, picture.copy))
            (void)fs::DeleteFile(picture.sent.string());
    }
}

MaterialTextServices SceneMaterialServices(irr::video::IVideoDriver& driver, SceneDocument& document)
{
    MaterialTextServices services;
    // The services keep plain pointers to the driver and the document, so both must outlive them.
    services.driver = &driver;
    services.resolveTextureFile = [](std::string_view name) { return ResolveTextureFile(name); };
    services.attachShadow = [](irr::scene::ISceneNode& node, int kind) { static_cast<void>(AttachShadowNode(&node, kind)); };
    services.document = &document;
    return services;
}

void ApplyMaterialSummary(irr::video::IVideoDriver& driver, SceneDocument& document, irr::scene::ISceneNode* node,
                          std::string_view summary)
{
    LoadMeshTextures(node, summary, SceneMaterialServices(driver, document));
}

std::string GetMaterialTextField(std::string_view materialText, int record)
{
    const TextList records = SplitByDelimiter(materialText, ";");
    if (record < 0 || static_cast<irr::u32>(record) >= records.size())
        return {};
    // Records count from the text's start here: record 1 holds the picture of slot 0.
    return TextureOfRecord(records[static_cast<irr::u32>(record)]);
}

int CStringToInt(std::string_view value)
{
    return text::ParseInt(value);
}

}  // namespace lib3d
