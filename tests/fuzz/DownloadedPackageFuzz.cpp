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

// libzip leaks the source layers of a damaged or wrongly encrypted entry (see tests/lsan.supp).
// It is built without frame pointers, so the fast unwinding that keeps this target quick stops
// inside it, short of the function the suppression file names: its allocations are matched by
// the library instead. ASAN_OPTIONS=fast_unwind_on_malloc=0 shows a leak's whole stack.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libzip.so\n";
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
