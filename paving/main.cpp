// paverly: the material-laying editor. Creates the main window and runs the event loop; an
// exception that escapes is shown in an error box and ends the program.
#include "paving/view/Umainform.h"
#include "paving/view/WebProductWindow.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ChineseLanguage.h"
#include "platform/ui/MessageBox.h"
#include "platform/web/WebEngineView.h"

#include <QApplication>

#include <clocale>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The product window's web engine shares its contexts: set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("材料铺贴设计"));
    std::setlocale(LC_NUMERIC, "C");
    platform::ui::UseChineseLanguage(application);
    platform::fs::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    try {
        std::vector<std::string> arguments;
        for (const QString& word : QCoreApplication::arguments().mid(1))
            arguments.push_back(word.toStdString());
        paving::TMainForm form(arguments);
        paving::ConnectWebProductPicker(form, platform::web::CreateWebEngineView);
        form.show();
        return application.exec();
    } catch (const std::exception& error) {
        (void)platform::ui::MessageBox(error.what(), "材料铺贴设计", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Error);
        return 1;
    }
}
