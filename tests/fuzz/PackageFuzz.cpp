// libFuzzer target of model package unpacking: any bytes unpack whole or write nothing, and
// nothing lands outside the target folder.
#include "FuzzSupport.h"

#include "lib3d/formats/ModelPackage.h"

#include <filesystem>

namespace {

void CheckInside(const std::filesystem::path& folder, bool mayHoldFiles)
{
    const std::filesystem::path root = std::filesystem::canonical(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        fuzz::Check(mayHoldFiles);
        fuzz::Check(!entry.is_symlink());
        const std::filesystem::path where = std::filesystem::canonical(entry.path());
        fuzz::Check(where.string().starts_with(root.string() + "/"));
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
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive = fuzz::ScratchFile("package.qvp", fuzz::AsText(data, size));
    for (const char* password : {"", "pw"}) {
        const std::string folder = fuzz::FreshScratchFolder("unpacked");
        const lib3d::PackageExtraction result = lib3d::ExtractModelPackage(archive, folder, password);
        CheckInside(folder, result.ok);
    }
    return 0;
}
