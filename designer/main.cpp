// rolvenk3d: the design program. Shows the splash, settles the logged-in customer (command line,
// offline configuration or member login), creates the main window and the other forms and runs
// the event loop. Exits -1 when the login is cancelled.
#include "designer/ExceptionDisplay.h"
#include "designer/StartCommand.h"
#include "designer/Uabout.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"
#include "designer/WebConfig.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/process/MemoryReuse.h"
#include "platform/ui/ChineseLanguage.h"
#include "platform/web/WebEngineModule.h"
#include "platform/web/WebEngineStart.h"

#include <QApplication>
#include <QScreen>

#include <clocale>
#include <memory>

namespace {

int Run(QApplication& application)
{
    using namespace designer;
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    platform::fs::SetProgramFolder(programFolder);
    (void)platform::fs::SetCurrentFolder(programFolder);

    auto splash = std::make_unique<TFormAbout>();
    splash->setWindowFlag(Qt::FramelessWindowHint);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    StringList words;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        words.push_back(argument.toStdString());
    CustomerId = CommandLineCustomerId(words);
    if (CustomerId.empty()) {
        const WebConfig config = ReadWebConfig(platform::fs::GetProgramFolder());
        if (!config.OfflineCustomerId.empty())
            CustomerId = config.OfflineCustomerId;
        else if (!ShowMemberLogin(config))
            return -1;
    }

    TFormMain main(std::move(words));
    main.UseBrowserEngine(platform::web::WebEngineModuleFactory(programFolder + "/libquvaweb.so"),
                          platform::web::CanStartWebEngine(platform::web::CurrentEngineStartConditions()));
    main.CreateForms();
    // The whole screen also where no window manager maximises the window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    splash.reset();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    platform::process::KeepFreedMemoryForReuse();
    platform::web::PrepareForWebEngineModule();
    QApplication application(argc, argv);
    // The name only, no display name: Qt would append that to every window's title, and a short
    // dialog's title would be cut.
    QApplication::setApplicationName(QStringLiteral("Rolvenk智能家居设计"));
    std::setlocale(LC_NUMERIC, "C");
    platform::ui::UseChineseLanguage(application);
    int status = 0;
    designer::Guarded([&] { status = Run(application); });
    return status;
}
