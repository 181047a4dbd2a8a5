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

// Full stacks for every allocation: libzip is built without frame pointers, and only a full
// stack names the libzip function whose own leak the suppression file lists.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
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
