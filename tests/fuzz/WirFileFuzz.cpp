// libFuzzer target of the ".wir" outline file: any bytes give whole points only, at most the
// number asked for.
#include "FuzzSupport.h"

#include "lib3d/scene/WireOutlines.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::ScratchFile("outline.wir", fuzz::AsText(data, size));
    const auto all = lib3d::ReadWirFile(path);
    fuzz::Check(all && all->size() == size / 12);
    const auto some = lib3d::ReadWirFile(path, 5);
    fuzz::Check(some && some->size() == std::min<std::size_t>(size / 12, 5));
    return 0;
}
