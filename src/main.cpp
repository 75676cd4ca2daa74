#include "MainWindow.h"

#include "controls/WindowAccessibility.h"

#include <BuildInfo.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(MainWindow::applicationTitle));
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildInfo::appId));
    installWindowAccessibility();
    MainWindow form;
    form.show();
    return QApplication::exec();
}
