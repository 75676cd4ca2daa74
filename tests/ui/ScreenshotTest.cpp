#include "Unit1.h"

#include "WordListFixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>

// Saves a picture of each page, with a few hits listed, to look at after a change to the layout.
class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void pages();
};

void ScreenshotTest::pages()
{
    const QString folder = qEnvironmentVariable("LERUTAPHO_SCREENSHOT_DIR", QDir::currentPath());
    const QString suffix = qEnvironmentVariable("LERUTAPHO_SCREENSHOT_SUFFIX", QStringLiteral("x1"));
    QVERIFY(QDir().mkpath(folder));

    WordListFixture fixture;
    fixture.write("Sample list", { "dog,ntja", "dogs,dintja", "hot dog,\x9A\xE9 dog", "sea dog,moetsi wa sekepe" });
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QWidget*>(QStringLiteral("Edit1"))->setProperty("text", QStringLiteral("dog"));
    form.Button1Click();

    const char* names[] = { "search", "classes", "sources" };
    for (int page = 0; page < 3; ++page) {
        form.PageControl1->setCurrentIndex(page);
        const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(names[page]), suffix);
        QVERIFY2(form.grab().save(path), qPrintable(path));
        qInfo("saved %s", qPrintable(path));
    }
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
