#include "MainWindow.h"

#include "WordListFixture.h"
#include "controls/Label.h"
#include "controls/Panel.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The text as shown: "&" marks the next character's underline and "&&" shows one "&".
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QChar(0x1));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

int textWidth(const QWidget* control, const QString& text)
{
    return control->fontMetrics().horizontalAdvance(shownText(text));
}

// The room a button or check box leaves for its text, as the style lays it out.
int textRoom(const QAbstractButton* button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(button))
        option.iconSize = check->iconSize();
    return button->style()->subElementRect(contents, &option, button).width();
}

}

// What a user would see go wrong when fonts, scale or layout change: a caption cut off, or a control
// reaching out of its page. Runs at scale factors 1 and 2 and saves a picture of each page.
class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textsFitTheirControls();
    void controlsLieInsideTheirParents();
    void pictures();

private:
    std::unique_ptr<WordListFixture> m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

void ScreenshotTest::init()
{
    m_fixture = std::make_unique<WordListFixture>();
    m_fixture->write("Sample list", { "dog,ntja", "dogs,dintja", "hot dog,\x9A\xE9 dog", "sea dog,moetsi wa sekepe" });
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ScreenshotTest::cleanup()
{
    m_window.reset();
    m_fixture.reset();
}

void ScreenshotTest::textsFitTheirControls()
{
    for (const Label* label : m_window->findChildren<Label*>())
        QVERIFY2(textWidth(label, label->text()) <= label->contentsRect().width(), qPrintable(label->objectName()));
    // The message panel's widest text is the one it is designed with.
    QVERIFY(textWidth(m_window->searchMessage, m_window->searchMessage->caption())
        <= m_window->searchMessage->contentsRect().width());
    for (const QPushButton* button : m_window->findChildren<QPushButton*>()) {
        QVERIFY2(textWidth(button, button->text()) <= textRoom(button, QStyle::SE_PushButtonContents),
            qPrintable(button->objectName()));
    }
    const QCheckBox* check = m_window->wholeWord;
    QVERIFY(textWidth(check, check->text()) <= textRoom(check, QStyle::SE_CheckBoxContents));
    const QTabBar* tabs = m_window->pages->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        QVERIFY2(textWidth(tabs, tabs->tabText(tab)) <= tabs->tabRect(tab).width(), qPrintable(tabs->tabText(tab)));
}

void ScreenshotTest::controlsLieInsideTheirParents()
{
    // A page is laid out when it first shows.
    for (int page = m_window->pages->count() - 1; page >= 0; --page)
        m_window->pages->setCurrentIndex(page);
    // The controls of the layout are named by kind and number (englishTerm, classesPage); Qt's inner parts are not.
    const QRegularExpression layoutName(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    for (const QWidget* control : m_window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // The header band is two pixels wider than the window by design.
        if (!layoutName.match(name).hasMatch() || control == m_window->headerBand)
            continue;
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(name));
    }
    const QTabBar* tabs = m_window->pages->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        QVERIFY2(tabs->rect().contains(tabs->tabRect(tab)), qPrintable(tabs->tabText(tab)));
}

void ScreenshotTest::pictures()
{
    const QString folder = qEnvironmentVariable("LERUTAPHO_SCREENSHOT_DIR", QDir::currentPath());
    const QString suffix = qEnvironmentVariable("LERUTAPHO_SCREENSHOT_SUFFIX", QStringLiteral("x1"));
    QVERIFY(QDir().mkpath(folder));
    m_window->englishTerm->setText(QStringLiteral("dog"));
    m_window->searchEnglishClicked();

    const char* names[] = { "search", "classes", "sources" };
    for (int page = 0; page < 3; ++page) {
        m_window->pages->setCurrentIndex(page);
        const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(names[page]), suffix);
        QVERIFY2(m_window->grab().save(path), qPrintable(path));
        qInfo("saved %s", qPrintable(path));
    }
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
