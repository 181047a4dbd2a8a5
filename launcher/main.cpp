// ventrox: the web launcher. The desktop hands it a "rolvenk3d:" link from a web page, and it
// starts the design program beside it as the link asks (CVentroxCtrl). "--register" and
// "--unregister" make it the handler of those links, or not. Without a display its messages go
// to standard error; the exit status is 0 when done or ignored, 1 refused or failed, 2 a wrong
// call, 3 when its messages could not be written.
#include "launcher/CVentroxCtrl.h"
#include "launcher/SchemeLink.h"
#include "launcher/SchemeRegistration.h"

#include "platform/ui/ChineseLanguage.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

int Usage()
{
    std::fputs("usage: ventrox rolvenk3d:<command>?data=<text> | --register | --unregister\n", stderr);
    return 2;
}

int Run(std::string_view argument)
{
    const std::optional<std::string> folder = launcher::OwnInstallFolder();
    if (argument == "--register" || argument == "--unregister") {
        if (!folder) {
            std::fputs("ventrox: the install folder cannot be read\n", stderr);
            return 1;
        }
        const launcher::XdgFolders xdg = launcher::CurrentXdgFolders();
        const bool done = argument == "--register"
                              ? launcher::RegisterHandler(*folder + "/ventrox", xdg)
                              : launcher::UnregisterHandler(xdg);
        if (!done)
            std::fprintf(stderr, "ventrox: %s failed\n", argument.data() + 2);
        return done ? 0 : 1;
    }
    const std::optional<launcher::SchemeLink> link = launcher::ParseSchemeLink(argument);
    if (!link)
        return Usage();
    launcher::CVentroxCtrl control(folder);
    const launcher::ActionResult result = control.InputAction(link->comm, link->data);
    return result == launcher::ActionResult::Started || result == launcher::ActionResult::Ignored ? 0 : 1;
}

// The run's status, or 3 when what it wrote could not be written: a closed pipe or a full disk
// on standard output or error is reported, not passed over.
int WithOutputChecked(int status)
{
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::fflush(stderr) == 0
                         && std::ferror(stderr) == 0;
    return written ? status : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    // A reader that went away ends no run: the write fails instead, and the status says so.
    std::signal(SIGPIPE, SIG_IGN);
    // The link is read from argv before Qt sees it: Qt would take words such as "-platform" as
    // options of its own.
    if (argc != 2)
        return WithOutputChecked(Usage());
    const std::string argument = argv[1];
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> application;
    if (HasDisplay())
        application = std::make_unique<QApplication>(qtArgc, argv);
    else
        application = std::make_unique<QCoreApplication>(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ventrox"));
    std::setlocale(LC_NUMERIC, "C");
    platform::ui::UseChineseLanguage(*application);
    return WithOutputChecked(Run(argument));
}
