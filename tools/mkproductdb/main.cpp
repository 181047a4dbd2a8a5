// mkproductdb <program folder>: writes the bundled local product database and its pictures.
#include "ProductDatabaseWriter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkproductdb <program folder>\n");
        return 2;
    }
    // The application object lets the image writer find its JPEG plug-in.
    QCoreApplication application(argc, argv);
    const mkproductdb::DatabaseResult result = mkproductdb::WriteProductDatabase(argv[1]);
    if (!result.error.empty()) {
        std::fprintf(stderr, "mkproductdb: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("mkproductdb: %d products\n", result.products);
    return 0;
}
