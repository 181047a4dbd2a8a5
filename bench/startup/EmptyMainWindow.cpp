// The start-up floor: a Qt main window with nothing in it, shown as the design program shows its
// own (the whole available screen, maximised), so that the two differ only in what they load.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return application.exec();
}
