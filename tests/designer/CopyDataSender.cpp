// Sends one copy-data message as the material-laying editor does: `sender <handle> <text> <tail>`
// puts the text and the tail after it in one buffer and sends only the text's bytes.
#include "platform/win/CopyData.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s handle text tail\n", argv[0]);
        return 2;
    }
    const std::string text = argv[2];
    const std::string buffer = text + argv[3];
    const auto handle = static_cast<platform::win::WindowHandle>(std::strtoull(argv[1], nullptr, 10));
    const platform::win::CopyDataResult sent =
        platform::win::SendCopyData(handle, 0, std::string_view(buffer.data(), text.size()));
    if (!sent.delivered) {
        std::fprintf(stderr, "not delivered: %s\n", sent.error.c_str());
        return 1;
    }
    return 0;
}
