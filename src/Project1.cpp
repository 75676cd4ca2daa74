#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TForm1::applicationTitle));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
