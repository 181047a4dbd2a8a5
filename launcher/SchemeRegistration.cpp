// Desktop entry and mimeapps.list of the launcher's scheme.
#include "launcher/SchemeRegistration.h"

#include "platform/fs/FileIo.h"
#include "platform/process/Process.h"

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace launcher {

namespace {

// Registration has two halves, a desktop entry that says how to start the launcher and a line in
// mimeapps.list that names this entry as default. RegisterHandler writes the entry first, then
// lets xdg-mime set the default and edits the list itself only if that did not take effect.
// UnregisterHandler undoes both halves. The list is edited as plain lines: the two text functions
// track whether they are inside the defaults section and copy everything else through.
constexpr char DefaultSection[] = "[Default Applications]";
constexpr std::size_t MimeAppsLimit = 1024 * 1024;

std::filesystem::path BaseFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // An empty variable has no leading "/" either, so it falls back like an unset one.
    if (value != nullptr && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / fallback;
}

// The views point into `text`. "a\nb\n" gives "a" and "b" with no empty line at the end, so
// callers that add "\n" to each line keep the text as it was, or complete a last line that lacked
// one.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

bool IsOurMimeLine(std::string_view line)
{
    // The "=" belongs to the match, so a longer type that merely begins with this one is left
    // alone.
    return line.starts_with(std::string(SchemeMimeType) + "=");
}

std::string MimeAppsPath(const XdgFolders& folders)
{
    return (folders.configHome / "mimeapps.list").string();
}

std::string DesktopPath(const XdgFolders& folders)
{
    return (folders.dataHome / "applications" / DesktopFileName).string();
}

std::string ReadText(const std::string& path)
{
    return platform::fs::ReadBoundedFile(path, MimeAppsLimit).value_or(std::string());
}

bool WriteText(const std::string& path, std::string_view text)
{
    std::error_code error;
    // The error is not looked at; the result of ReplaceFile alone decides whether the write
    // succeeded.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return platform::fs::ReplaceFile(path, text, platform::fs::AtLink::WriteThrough);
}

// The first line for the scheme inside the section decides. Its value may be a list, and only the
// front place counts: "ventrox.desktop;other.desktop" is a yes, the reverse order a no.
bool DefaultIsSet(const XdgFolders& folders)
{
    bool inDefaults = false;
    // The lines view the text: it must outlive the loop.
    const std::string text = ReadText(MimeAppsPath(folders));
    for (const std::string_view line : Lines(text)) {
        if (line.starts_with('['))
            inDefaults = line == DefaultSection;
        else if (inDefaults && IsOurMimeLine(line))
            return line.substr(line.find('=') + 1).starts_with(DesktopFileName);
    }
    return false;
}

}  // namespace

XdgFolders CurrentXdgFolders()
{
    return {BaseFolder("XDG_DATA_HOME", ".local/share"), BaseFolder("XDG_CONFIG_HOME", ".config")};
}

std::optional<std::string> DesktopEntryText(std::string_view programPath)
{
    // Exec quoting: the argument in double quotes with '"', '`', '$' and '\' escaped by a
    // backslash; then the value's own escape doubles every backslash, and "%" is written "%%".
    std::string quoted = "\"";
    for (const char c : programPath) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        // Two backslashes go in because the value's own escape halves them: "$" is written as two
        // backslashes and "$". A backslash gets these two, itself and one more, four in all.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
        if (c == '\\')
            quoted += '\\';
    }
    quoted += '"';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Ventrox\n"
           "Comment=Starts Rolvenk3D from web pages\n"
           "Exec=" + quoted + " %u\n"
           "MimeType=" + std::string(SchemeMimeType) + ";\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

std::string WithDefaultHandler(std::string_view mimeApps)
{
    const std::string entry = std::string(SchemeMimeType) + "=" + DesktopFileName;
    std::string result;
    bool inDefaults = false;
    bool written = false;
    for (const std::string_view line : Lines(mimeApps)) {
        if (line.starts_with('[')) {
            // The section ends at this header, so the entry goes in just before it. `written`
            // keeps a second section of the same name from getting another copy.
            if (inDefaults && !written) {
                result += entry + "\n";
                written = true;
            }
            inDefaults = line == DefaultSection;
        } else if (inDefaults && IsOurMimeLine(line)) {
            // An earlier default for the scheme is dropped in this section only; lines for it
            // under other headers stay.
            continue;
        }
        result += std::string(line) + "\n";
    }
    if (!written) {
        // When the defaults section was the last one it is still open, and the entry can follow
        // without a new header.
        if (!inDefaults)
            result += std::string(DefaultSection) + "\n";
        result += entry + "\n";
    }
    return result;
}

std::string WithoutDefaultHandler(std::string_view mimeApps)
{
    std::string result;
    bool inDefaults = false;
    for (const std::string_view line : Lines(mimeApps)) {
        // A line whose list starts with another program stays whole, even if the launcher is named
        // further back.
        if (line.starts_with('['))
            inDefaults = line == DefaultSection;
        else if (inDefaults && IsOurMimeLine(line) && line.substr(line.find('=') + 1).starts_with(DesktopFileName))
            continue;
        result += std::string(line) + "\n";
    }
    return result;
}

bool RegisterHandler(const std::string& programPath, const XdgFolders& folders)
{
    const std::optional<std::string> entry = DesktopEntryText(programPath);
    if (!entry || !WriteText(DesktopPath(folders), *entry))
        return false;
    // The tool is not passed `folders`, so its success alone does not count: DefaultIsSet reads
    // the list back from the folder this call is about.
    const platform::process::RunResult tool = platform::process::RunAndWait(
        "xdg-mime", {"default", DesktopFileName, SchemeMimeType}, {}, std::chrono::seconds(30));
    if (tool.Succeeded() && DefaultIsSet(folders))
        return true;
    const std::string list = MimeAppsPath(folders);
    return WriteText(list, WithDefaultHandler(ReadText(list)));
}

bool UnregisterHandler(const XdgFolders& folders)
{
    bool done = true;
    std::error_code error;
    std::filesystem::remove(DesktopPath(folders), error);
    // A missing file sets no error. After a real failure the list is still cleaned, and only the
    // result tells of it.
    if (error)
        done = false;
    const std::string list = MimeAppsPath(folders);
    const std::string text = ReadText(list);
    // An absent list reads as empty text, so removal does not create one.
    if (!text.empty()) {
        const std::string without = WithoutDefaultHandler(text);
        if (without != text && !WriteText(list, without))
            done = false;
    }
    return done;
}

}  // namespace launcher
