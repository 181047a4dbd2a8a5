// mkmaterials <program folder>: writes the bundled material library into the program folder
// (its maps, thumbnails and catalogue list) and prints how long that took.
#include "MaterialCatalogue.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkmaterials <program folder>\n");
        return 2;
    }
    // The application object lets the image writer find its JPEG plug-in.
    QCoreApplication application(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const mkmaterials::CatalogueResult result = mkmaterials::WriteMaterialCatalogue(argv[1]);
    if (!result.error.empty()) {
        std::fprintf(stderr, "mkmaterials: %s\n", result.error.c_str());
        return 1;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("mkmaterials: %d materials made in %lld ms\n", result.materials,
                static_cast<long long>(elapsed.count()));
    return 0;
}
