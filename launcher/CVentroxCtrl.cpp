// The launch: command word, install folder, program and arguments, each refused on its own.
#include "launcher/CVentroxCtrl.h"

#include "launcher/LaunchData.h"

#include "platform/fs/FileIo.h"
#include "platform/process/Process.h"
#include "platform/ui/MessageBox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace launcher {

namespace {

// InputAction passes a page's request through a fixed chain of checks, and the first one that
// fails ends the call. The program path is built from the install folder and MainProgramFile, so
// the page's text only has to match a name and never becomes part of the path. The hosts read from
// webconfig.ini decide which addresses pass as arguments. The start goes through starter, which is
// StartDetached unless the constructor was given another.
constexpr std::size_t InstallPathLimit = 1024;
// webconfig.ini is a few lines; anything larger is not it.
constexpr std::size_t WebConfigLimit = 64 * 1024;

ActionResult Refuse()
{
    platform::ui::MessageBox(ProgramMissingMessage, ProgramMissingCaption);
    return ActionResult::Refused;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder)
{
    return platform::process::Start(program, arguments, folder).has_value();
}

}  // namespace

std::optional<std::string> OwnInstallFolder()
{
    // One byte over the limit, because readlink cuts a long target without an error: a length of
    // 1025 reveals a path that did not fit.
    std::array<char, InstallPathLimit + 1> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) > InstallPathLimit)
        return std::nullopt;
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    // "/opt/app/ventrox" becomes "/opt/app", while "/ventrox" keeps its "/", since an empty folder
    // would be refused in InputAction.
    path.resize(slash == 0 ? 1 : slash);
    return path;
}

bool IsSafeExecutable(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so type and mode bits are those of the target.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0
           && ::access(path.c_str(), X_OK) == 0;
}

CVentroxCtrl::CVentroxCtrl(std::optional<std::string> installFolder, Starter starter)
    : installFolder(std::move(installFolder)), starter(starter ? std::move(starter) : Starter(StartDetached))
{
}

ActionResult CVentroxCtrl::InputAction(std::string_view comm, std::string_view data)
{
    if (comm != LaunchCommandWord)
        return ActionResult::Ignored;
    if (!installFolder) {
        platform::ui::ShowMessage(NotInstalledMessage);
        return ActionResult::NotInstalled;
    }
    // The data text is already decoded: an escaped control or override is checked here as itself.
    if (installFolder->empty() || data.size() > MaxLaunchData || HasDeceptiveCodePoint(data))
        return Refuse();
    const LaunchParts parts = SplitLaunchData(data);
    if (!IsMainProgramName(parts.program))
        return Refuse();
    const std::string program = *installFolder + "/" + MainProgramFile;
    if (!IsSafeExecutable(program))
        return Refuse();
    // Without a readable file the host list is empty: a "url=" word is then refused, but "action="
    // and "customerId=" can still pass.
    const std::optional<std::string> config =
        platform::fs::ReadBoundedFile(*installFolder + "/webconfig.ini", WebConfigLimit);
    const std::optional<std::vector<std::string>> arguments =
        LaunchArguments(parts.parameters, ConfiguredHosts(config.value_or(std::string())));
    if (!arguments)
        return Refuse();
    return starter(program, *arguments, *installFolder) ? ActionResult::Started : ActionResult::StartFailed;
}

}  // namespace launcher
