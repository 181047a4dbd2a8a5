// Special folders through QStandardPaths, which knows the desktop's user folders
// (XDG user-dirs) and the XDG data and config homes.
#include "platform/fs/SpecialFolder.h"

#include <QStandardPaths>
#include <QString>

namespace platform::fs {

namespace {

struct SpecialFolderEntry {
    int csidl;
    QStandardPaths::StandardLocation location;
};

// CSIDL values of the Windows SDK.
constexpr SpecialFolderEntry kSpecialFolders[] = {
    {0x0000, QStandardPaths::DesktopLocation},        // CSIDL_DESKTOP
    {0x0005, QStandardPaths::DocumentsLocation},      // CSIDL_PERSONAL
    {0x000d, QStandardPaths::MusicLocation},          // CSIDL_MYMUSIC
    {0x000e, QStandardPaths::MoviesLocation},         // CSIDL_MYVIDEO
    {0x0010, QStandardPaths::DesktopLocation},        // CSIDL_DESKTOPDIRECTORY
    {0x0014, QStandardPaths::FontsLocation},          // CSIDL_FONTS
    {0x001a, QStandardPaths::GenericConfigLocation},  // CSIDL_APPDATA
    {0x001c, QStandardPaths::GenericDataLocation},    // CSIDL_LOCAL_APPDATA
    {0x0020, QStandardPaths::GenericCacheLocation},   // CSIDL_INTERNET_CACHE
    {0x0027, QStandardPaths::PicturesLocation},       // CSIDL_MYPICTURES
    {0x0028, QStandardPaths::HomeLocation},           // CSIDL_PROFILE
};

constexpr int kCsidlFlagMask = 0xff00;

}  // namespace

std::optional<std::string> FindSpecialFolder(int csidl)
{
    csidl &= ~kCsidlFlagMask;
    for (const SpecialFolderEntry& entry : kSpecialFolders) {
        if (entry.csidl != csidl)
            continue;
        const QString folder = QStandardPaths::writableLocation(entry.location);
        if (folder.isEmpty())
            return std::nullopt;
        return folder.toStdString();
    }
    return std::nullopt;
}

}  // namespace platform::fs
