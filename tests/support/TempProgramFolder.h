// Temporary folders for tests: a fresh folder removed at the end, and a temporary program
// folder with writers for small fixture files addressed by the system's "\" sub-paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tests::support {

// A new empty folder under the system temp folder; removed with its content on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A TempFolder set as the program folder; the previous program folder comes back on
// destruction. Fixture writers take sub-paths as the system writes them ("\elements\a.c3d"),
// create missing folders and write names exactly as given (case included), so tests can lay
// out mixed-case libraries. A write that fails is a test failure.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return folder_.Path(); }

    // The file on disk for a "\" sub-path, without writing anything.
    [[nodiscard]] std::filesystem::path OnDisk(std::string_view subPath) const;

    // Writes bytes (UTF-8 text or binary) and returns the file's path on disk.
    std::filesystem::path WriteBytes(std::string_view subPath, std::string_view bytes) const;
    // Writes a UTF-8 text as GBK, the form of the system's files.
    std::filesystem::path WriteGbkText(std::string_view subPath, std::string_view utf8) const;
    std::filesystem::path MakeFolder(std::string_view subPath) const;

private:
    TempFolder folder_;
    std::string previousProgramFolder_;
};

}  // namespace tests::support
