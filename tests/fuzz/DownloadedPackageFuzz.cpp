// libFuzzer target of a downloaded product package as the design program takes it: unpacked
// with the package password into the download folder, its model files renamed to the product
// number, copied to the files folder, and a sample room's design looked up. Nothing lands
// outside those folders, and nothing there is a link.
#include "FuzzFiles.h"

#include "designer/Upubfuntion.h"

#include <filesystem>

namespace {

void CheckPlainFilesInside(const std::filesystem::path& folder)
{
    const std::filesystem::path root = std::filesystem::canonical(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        fuzz::Check(!entry.is_symlink());
        fuzz::Check(std::filesystem::canonical(entry.path()).string().starts_with(root.string() + "/"));
    }
}

}  // namespace

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";  // names libzip's own leak for the suppression file
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartFiles(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive = fuzz::FilesScratch("A1.zip", fuzz::AsText(data, size));
    for (const char* password : {"", "pw"}) {
        const std::string downloads = std::filesystem::path(archive).parent_path() / "downloads";
        std::error_code ec;
        std::filesystem::remove_all(downloads, ec);
        fuzz::Check(std::filesystem::create_directory(downloads));
        const std::string temp = downloads + "/temp";
        const std::string files = downloads + "/files";
        fuzz::Check(std::filesystem::create_directory(temp) && std::filesystem::create_directory(files));
        (void)designer::UnzipArchive(archive, temp, password);
        for (const char* mask : {"*.c3d", "*.qvm", "*.png", "*.x", "*.3ds", "*.dwg", "*.qvw"})
            (void)designer::RenameFilesExt(temp, mask, "A1");
        (void)designer::CopyFilesByMask(temp, "*.*", files);
        (void)designer::FindFirstFileMatching(temp, "*.cfd");
        CheckPlainFilesInside(downloads);
    }
    return 0;
}
