// Model packages: which files a package lists and holds, archives that open only with their
// password, archive names that would leave the target folder, and packages too large to unpack.
#include "lib3d/formats/ModelPackage.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"

#include <IVideoDriver.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lib3d::test {
namespace {

namespace fs = platform::fs;
using Names = std::vector<std::string>;

// The files of a folder, sorted, with their contents.
std::vector<std::pair<std::string, std::string>> FolderFiles(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(std::filesystem::relative(entry.path(), folder).string(),
                               fs::ReadFile(entry.path().string()).value_or(""));
    std::sort(files.begin(), files.end());
    return files;
}

// An archive with entries of any name, as another tool may make it. Raw names go in as they
// are, without the UTF-8 mark.
void WriteRawArchive(const std::filesystem::path& path, const std::vector<std::pair<std::string, bool>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    static constexpr char Content[] = "bytes";
    for (const auto& [name, raw] : entries) {
        zip_source_t* source = zip_source_buffer(archive, Content, sizeof Content - 1, 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, raw ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// An archive of `count` entries, each `size` zero bytes (which deflate to almost nothing).
void WriteZeroArchive(const std::filesystem::path& path, std::size_t count, std::size_t size)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    const std::string zeros(size, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        zip_source_t* source = zip_source_buffer(archive, zeros.data(), zeros.size(), 0);
        const zip_int64_t index = zip_file_add(archive, ("part" + std::to_string(i) + ".c3d").c_str(), source, 0);
        ASSERT_GE(index, 0);
        // Tiny entries are stored: a deflate stream each would make thousands of them slow.
        if (size < 64) {
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetU(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The archive with every entry's uncompressed size, in its local and its central header, set to
// `size`: what a crafted archive may claim, whatever its data inflates to.
void DeclareSizes(const std::filesystem::path& path, std::uint32_t size)
{
    std::string bytes = fs::ReadFile(path.string()).value_or("");
    ASSERT_GE(bytes.size(), 22u);
    const std::size_t end = bytes.size() - 22;  // no archive comment
    ASSERT_EQ(GetU(bytes, end, 4), 0x06054b50u);
    const std::uint32_t entries = GetU(bytes, end + 10, 2);
    std::size_t central = GetU(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
        ASSERT_EQ(GetU(bytes, central, 4), 0x02014b50u);
        PutU32(bytes, central + 24, size);
        const std::size_t local = GetU(bytes, central + 42, 4);
        ASSERT_EQ(GetU(bytes, local, 4), 0x04034b50u);
        PutU32(bytes, local + 22, size);
        central += 46 + GetU(bytes, central + 28, 2) + GetU(bytes, central + 30, 2) + GetU(bytes, central + 32, 2);
    }
    ASSERT_TRUE(fs::WriteFile(path.string(), bytes));
}

// Overwrites every entry's data with bytes that neither inflate nor match the entry's check sum, so
// an extraction that reads any entry fails with a read error.
void SpoilData(const std::filesystem::path& path)
{
    std::string bytes = fs::ReadFile(path.string()).value_or("");
    ASSERT_GE(bytes.size(), 22u);
    const std::size_t end = bytes.size() - 22;  // no archive comment
    ASSERT_EQ(GetU(bytes, end, 4), 0x06054b50u);
    const std::uint32_t entries = GetU(bytes, end + 10, 2);
    std::size_t central = GetU(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
        ASSERT_EQ(GetU(bytes, central, 4), 0x02014b50u);
        const std::size_t local = GetU(bytes, central + 42, 4);
        const std::size_t data = local + 30 + GetU(bytes, local + 26, 2) + GetU(bytes, local + 28, 2);
        const std::size_t size = GetU(bytes, central + 20, 4);
        ASSERT_LE(data + size, bytes.size());
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(data), size, '\xAB');
        central += 46 + GetU(bytes, central + 28, 2) + GetU(bytes, central + 30, 2) + GetU(bytes, central + 32, 2);
    }
    ASSERT_TRUE(fs::WriteFile(path.string(), bytes));
}

class ModelPackageTest : public ControllerScene {
protected:
    std::string At(std::string_view name) const { return (folder.Path() / std::string(name)).string(); }

    void Write(std::string_view name, std::string_view bytes) const
    {
        std::string relative(name);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const std::filesystem::path path = folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(fs::WriteFile(path.string(), bytes));
    }

    irr::video::ITexture* Picture(const std::string& path)
    {
        irr::video::IVideoDriver& driver = controller.Engine()->Driver();
        irr::video::IImage* image = driver.createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
        irr::video::ITexture* texture = driver.addTexture(path.c_str(), image);
        image->drop();
        return texture;
    }

    // A two-slot model from "models\": both slots show wood.jpg, whose recorded path is gone
    // (the file lies beside the model), and slot 0 carries a light map.
    quvavr::MeshNode* AddModel()
    {
        Write("models\\Chair.3ds", "model");
        Write("models\\wood.jpg", "wood");
        Write("maps\\light.png", "light");
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
        node->setName(At("models/Chair.3ds").c_str());
        const auto materials = quvavr::NodeMaterials(node);
        materials[0].Texture1 = materials[1].Texture1 = Picture(At("gone/wood.jpg"));
        materials[0].Texture2 = Picture(At("maps/light.png"));
        return node;
    }

    tests::support::TempFolder folder;
};

TEST_F(ModelPackageTest, PackageListsAndHoldsTheModelsFiles)
{
    quvavr::MeshNode* node = AddModel();
    Write("out\\柜子.png", "preview");
    Write("out\\柜子.dwg", "drawing");  // only the first of preview, block and drawing goes in
    Write("out\\柜子.qvp", "an old package");

    const ModelPackageResult result = ExportModelPackage(At("out/柜子.x"), node, false, "pw");
    EXPECT_EQ(result.names,
              (Names{"柜子.png", "柜子.qvm", "wood.jpg", "light.png", "wood.jpg", "柜子.c3d"}));
    ASSERT_TRUE(result.written);
    EXPECT_TRUE(fs::Exists(At("out/柜子.c3d")));
    EXPECT_EQ(fs::ReadFile(At("out/wood.jpg")), "wood");  // taken from the model's folder

    std::filesystem::create_directory(folder.Path() / "in");
    const PackageExtraction unpacked = ExtractModelPackage(At("out/柜子.qvp"), At("in"), "pw");
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.files, (Names{"柜子.png", "柜子.qvm", "wood.jpg", "light.png", "柜子.c3d"}));
    EXPECT_EQ(fs::ReadFile(At("in/柜子.png")), "preview");
    EXPECT_EQ(fs::ReadFile(At("in/柜子.c3d")), fs::ReadFile(At("out/柜子.c3d")));
}

TEST_F(ModelPackageTest, NodeFileFlagPacksTheModelsOwnFile)
{
    Write("out\\sofa.3ds", "the model");
    Write("out\\pack.c3d", "an existing mesh");
    quvavr::MeshNode* node = AddBox();
    node->setName(At("out/sofa.3ds").c_str());

    const ModelPackageResult result = ExportModelPackage(At("out/pack.c3d"), node, true, "pw");
    EXPECT_EQ(result.names, (Names{"sofa.3ds"}));
    ASSERT_TRUE(result.written);
    std::filesystem::create_directory(folder.Path() / "in");
    const PackageExtraction unpacked = ExtractModelPackage(At("out/pack.qvp"), At("in"), "pw");
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(FolderFiles(folder.Path() / "in"), (std::vector<std::pair<std::string, std::string>>{
                                                     {"sofa.3ds", "the model"}}));
}

TEST_F(ModelPackageTest, ZxpPackageCarriesAZ3dMeshAndFirstPicturesOnly)
{
    quvavr::MeshNode* node = AddModel();
    std::filesystem::create_directory(folder.Path() / "out");
    const ModelPackageResult result = ExportModelPackageZxp(At("out/chair.c3d"), node, false, "pw");
    EXPECT_EQ(result.names, (Names{"chair.qvm", "wood.jpg", "wood.jpg", "chair.z3d"}));
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(fs::Exists(At("out/chair.zxp")));
    EXPECT_FALSE(fs::Exists(At("out/chair.qvp")));
}

TEST_F(ModelPackageTest, ArchiveOpensOnlyWithItsPassword)
{
    Write("src\\a.c3d", "mesh bytes");
    Write("src\\b.png", std::string(3000, 'p'));
    const Names names{"a.c3d", "b.png", "missing.jpg", "a.c3d"};
    ASSERT_TRUE(WritePackageArchive(At("locked.qvp"), At("src"), names, "秘密pw"));
    ASSERT_TRUE(WritePackageArchive(At("open.qvp"), At("src"), names, ""));

    struct Case {
        const char* archive;
        const char* password;
        bool opens;
    };
    for (const Case& c : {Case{"locked.qvp", "秘密pw", true}, Case{"locked.qvp", "wrong", false},
                          Case{"locked.qvp", "", false}, Case{"open.qvp", "", true}}) {
        SCOPED_TRACE(std::string(c.archive) + " with \"" + c.password + "\"");
        const std::filesystem::path target = folder.Path() / "in";
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        const PackageExtraction unpacked = ExtractModelPackage(At(c.archive), target.string(), c.password);
        EXPECT_EQ(unpacked.ok, c.opens) << unpacked.error;
        if (c.opens)
            EXPECT_EQ(FolderFiles(target), (std::vector<std::pair<std::string, std::string>>{
                                               {"a.c3d", "mesh bytes"}, {"b.png", std::string(3000, 'p')}}));
        else
            EXPECT_TRUE(FolderFiles(target).empty());
    }
    EXPECT_FALSE(WritePackageArchive(At("empty.qvp"), At("src"), Names{"missing.jpg"}, "pw"));
}

TEST_F(ModelPackageTest, NamesLeavingTheTargetFolderRefuseTheWholeArchive)
{
    const std::filesystem::path target = folder.Path() / "in";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory_symlink(folder.Path(), target / "link");
    for (const char* bad : {"../evil.txt", "sub/../../evil.txt", "/tmp/evil.txt", "\\evil.txt", "C:\\evil.txt",
                            "..\\evil.txt", "link/evil.txt"}) {
        SCOPED_TRACE(bad);
        const std::filesystem::path archive = folder.Path() / "bad.zip";
        WriteRawArchive(archive, {{"good.txt", false}, {bad, false}});
        const PackageExtraction unpacked = ExtractModelPackage(archive.string(), target.string(), "");
        EXPECT_FALSE(unpacked.ok);
        EXPECT_NE(unpacked.error.find("refused"), std::string::npos) << unpacked.error;
        EXPECT_FALSE(fs::Exists((target / "good.txt").string()));
        EXPECT_FALSE(fs::Exists((folder.Path() / "evil.txt").string()));
    }

    // Sub-folders inside the target are fine; names without the UTF-8 mark are read as GBK.
    const std::filesystem::path archive = folder.Path() / "good.zip";
    WriteRawArchive(archive, {{"tex/a.jpg", false}, {platform::text::Utf8ToGbk("椅子.png").text, true}});
    const PackageExtraction unpacked = ExtractModelPackage(archive.string(), target.string(), "");
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.files, (Names{"tex/a.jpg", "椅子.png"}));
    EXPECT_EQ(fs::ReadFile((target / "椅子.png").string()), "bytes");
}

// A package that would unpack to too much is refused from its directory alone, before any entry is
// read or a byte written, and one whose data inflates past what it declares leaves nothing behind
// either.
TEST_F(ModelPackageTest, OversizedPackagesWriteNothing)
{
    const std::filesystem::path target = folder.Path() / "in";
    const std::filesystem::path archive = folder.Path() / "bomb.qvp";
    struct Case {
        const char* name;
        std::size_t entries;
        std::size_t size;
        std::optional<std::uint32_t> declared;
        bool refusedUnread;
        const char* error;
    };
    const Case cases[] = {
        {"four entries declaring 256 MiB each", 4, 4096, 256u << 20, true, "too large"},
        {"more entries than allowed", MaxPackageEntries + 1, 1, std::nullopt, true, "too many entries"},
        {"data larger than declared", 2, 100000, 1000, false, "cannot read part0.c3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        WriteZeroArchive(archive, c.entries, c.size);
        if (c.declared)
            DeclareSizes(archive, *c.declared);
        // Data that cannot be read shows the refusal read none of it.
        if (c.refusedUnread)
            SpoilData(archive);

        const PackageExtraction unpacked = ExtractModelPackage(archive.string(), target.string(), "");
        EXPECT_FALSE(unpacked.ok);
        EXPECT_NE(unpacked.error.find(c.error), std::string::npos) << unpacked.error;
        EXPECT_TRUE(std::filesystem::is_empty(target));
    }

    // Honest sizes up to the limits unpack.
    WriteZeroArchive(archive, 3, 100000);
    const PackageExtraction unpacked = ExtractModelPackage(archive.string(), target.string(), "");
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.files, (Names{"part0.c3d", "part1.c3d", "part2.c3d"}));
    EXPECT_EQ(std::filesystem::file_size(target / "part2.c3d"), 100000u);
    EXPECT_EQ(FolderFiles(target).size(), 3u);
}

}  // namespace
}  // namespace lib3d::test
