#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(550, 376);
#ifdef WITH_ONE_LABEL
    // Any text makes Qt load the system's font configuration first; this variant shows what that
    // alone costs, apart from the dictionary's own controls.
    new QLabel(QStringLiteral("One label"), &window);
#endif
    window.show();
    return QApplication::exec();
}
