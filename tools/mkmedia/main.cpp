// mkmedia <folder>: writes the media models and pictures that the scene builders load into the
// folder (made when missing). The build runs it into the program folder's "media".
#include "MediaModels.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkmedia <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !mkmedia::WriteMediaFiles(folder)) {
        std::fprintf(stderr, "mkmedia: cannot write the media files into %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}
