// Archives: what packs, what opens with which password, and entries that must write nothing.
#include "platform/archive/Archive.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>

namespace platform::archive {
namespace {

using tests::support::TempFolder;
using Files = std::vector<std::pair<std::string, std::string>>;

// Lists regular files below the folder with their contents, by path relative to it. Folders are
// skipped, so an empty one goes unnoticed, and a file that can't be read counts as empty text.
Files FolderFiles(const std::filesystem::path& folder)
{
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(entry.path().lexically_relative(folder).generic_string(),
                               fs::ReadFile(entry.path().string()).value_or(""));
    // Directory iteration has no set order; sorted by path, the result can be compared with a
    // literal list, which must be in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

// A failed ASSERT here returns only from this helper: the test that called it records the failure
// and goes on.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(fs::WriteFile(path.string(), text));
}

// An entry as another tool stores it: a raw (GBK) name, traditional encryption, a Unix link.
struct RawEntry {
    std::string name;
    std::string content = "bytes";
    bool link = false;
};

// Every entry gets the same traditional password; nullptr leaves them unencrypted. The entries
// must outlive zip_close, since libzip reads their bytes only then.
void WriteRawArchive(const std::filesystem::path& path, const std::vector<RawEntry>& entries, const char* tradPassword)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        // The last argument, 0, leaves the buffer with its owner: libzip neither copies nor frees
        // it.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        // Declared as CP437, the name's bytes are stored as given, without the UTF-8 mark, so GBK
        // names get in unchanged.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_CP437);
        ASSERT_GE(index, 0) << entry.name;
        const auto at = static_cast<zip_uint64_t>(index);
        if (entry.link) {
            // For Unix entries the upper 16 bits of the attributes hold the file mode, hence the
            // shift; the entry's content is then the link's target.
            ASSERT_EQ(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16), 0);
        }
        if (tradPassword) {
            ASSERT_EQ(zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, tradPassword), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(ArchiveTest, FilesAndFoldersPackAndUnpackWithTheirPassword)
{
    TempFolder folder;
    const auto root = folder.Path();
    WriteText(root / "scene" / "a.txt", "A");
    WriteText(root / "scene" / "sub" / "样板.cfd", "plan|||scene");
    // The expected files below don't include this link: packing must neither store it nor follow
    // it.
    std::filesystem::create_symlink("/etc/passwd", root / "scene" / "outside");
    WriteText(root / "one.qv3d", "one line");

    ASSERT_TRUE(PackPath((root / "scene").string(), (root / "scene.zip").string(), "pw"));
    ASSERT_TRUE(PackPath((root / "one.qv3d").string(), (root / "one.zip").string(), ""));
    EXPECT_FALSE(PackPath((root / "missing").string(), (root / "missing.zip").string(), ""));

    struct Case {
        const char* archive;
        const char* password;
        Files expected;
    };
    // An empty expected list also means that the extraction must fail.
    const Case cases[] = {
        {"scene.zip", "pw", {{"scene/a.txt", "A"}, {"scene/sub/样板.cfd", "plan|||scene"}}},
        {"scene.zip", "wrong", {}},
        {"scene.zip", "", {}},
        {"one.zip", "", {{"one.qv3d", "one line"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " with \"" + c.password + "\"");
        const auto target = root / "out";
        // Files left by the case before would otherwise show up in this one's list.
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        const Extraction result = ExtractArchive((root / c.archive).string(), target.string(), c.password);
        EXPECT_EQ(result.ok, !c.expected.empty()) << result.error;
        EXPECT_EQ(FolderFiles(target), c.expected);
    }
}

TEST(ArchiveTest, TraditionalEncryptionAndGbkNamesOpenLinksWriteNothing)
{
    TempFolder folder;
    const auto target = folder.Path() / "out";
    std::filesystem::create_directory(target);
    const std::string gbkName = text::Utf8ToGbk("样板房/客厅.cfd").text;

    WriteRawArchive(folder.Path() / "old.zip", {{gbkName, "plan"}}, "wobe");
    EXPECT_FALSE(ExtractArchive((folder.Path() / "old.zip").string(), target.string(), "other").ok);
    // A wrong password must leave no partly written file behind.
    EXPECT_TRUE(std::filesystem::is_empty(target));
    const Extraction opened = ExtractArchive((folder.Path() / "old.zip").string(), target.string(), "wobe");
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(FolderFiles(target), (Files{{"样板房/客厅.cfd", "plan"}}));

    std::filesystem::remove_all(target);
    std::filesystem::create_directory(target);
    // The ordinary file comes before the link, so an empty target afterwards shows that one
    // refused entry keeps the whole archive from being written, not just itself.
    WriteRawArchive(folder.Path() / "link.zip", {{"a.cfd", "plan"}, {"l", "/etc/passwd", true}}, nullptr);
    const Extraction refused = ExtractArchive((folder.Path() / "link.zip").string(), target.string(), "");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("refused"), std::string::npos) << refused.error;
    EXPECT_TRUE(std::filesystem::is_empty(target));
}

}  // namespace
}  // namespace platform::archive
