// Listing section profiles and reading their size.
#include "designer/ProfileFiles.h"

#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/xml/Document.h"

namespace designer {

// Pairs the XML files of a folder with their JPEG pictures and reads a profile's size from one
// such XML file; both functions go to the disk on every call and keep nothing in between.
std::vector<ProfileEntry> ListProfiles(std::string_view folder, std::string_view mask)
{
    std::vector<ProfileEntry> profiles;
    for (const std::string& path : ListFilesByMask(folder, mask)) {
        if (platform::fs::IsFolder(path))
            continue;
        // The picture is looked for by title, not by full name: "a.b.xml" has the title "a" and so
        // needs "a.jpg" in the same folder.
        ProfileEntry entry{GetFileTitle(path), path, std::string(folder) + "\\" + GetFileTitle(path) + ".jpg"};
        // FileLength counts one more than the bytes: 1 is an empty file.
        if (platform::fs::Exists(entry.jpgPath) && FileLength(entry.jpgPath) > 1 && FileLength(path) > 1)
            profiles.push_back(std::move(entry));
    }
    return profiles;
}

std::optional<ProfileSize> ReadProfileSize(std::string_view path)
{
    const auto bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    const platform::xml::LoadResult loaded = platform::xml::LoadText(*bytes);
    // ok() has to come first, as the document is dereferenced right after it.
    if (!loaded.ok() || std::string_view(loaded.document->Root().name()) != "qvshapes")
        return std::nullopt;
    const pugi::xml_node root = loaded.document->Root();
    const auto attribute = [&root](const char* name) {
        const pugi::xml_attribute value = root.attribute(name);
        // Only an absent attribute gives "100"; one that is present but empty gives an empty text.
        return value ? std::string(value.value()) : std::string("100");
    };
    return ProfileSize{attribute("width"), attribute("height")};
}

}  // namespace designer
