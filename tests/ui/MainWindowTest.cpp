#include "MainWindow.h"
#include "ObjectNames.h"

#include "WordListFixture.h"
#include "controls/CodePage.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/StringGrid.h"
#include "reference/NounClasses.h"
#include "reference/WindowTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// "poš": the š is byte 0x9A of the code page.
const std::vector<std::string> dictionary = [] {
    std::vector<std::string> entries
        = { "dog,ntja", "dogs,dintja", "go,ya", "go away,tsamaya", "to go on,ho tswela pele", "to go,ho ya",
              "going,ho ya", "po\x9A,kgomo", "cat,katse", "bird a,nonyana", "bird b,nonyana", "bird c,nonyana" };
    for (int i = 1; i <= 20; ++i)
        entries.push_back("tree " + std::to_string(i) + ",sefate");
    return entries;
}();

struct Box {
    QString caption;
    QString text;
};

}

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUp();
    void nounClassTable();
    void startUpWithoutWordList();
    void errorBoxLooks();
    void search_data();
    void search();
    void searchEmptiesOtherBox();
    void typingHidesMessage();
    void enterInQueryBoxStartsNoSearch();
    void selectedRowCarriesOver_data();
    void selectedRowCarriesOver();
    void selectedRowBeyondFiveThousand();
    void altCOnEachPage_data();
    void altCOnEachPage();
    void plainC_data();
    void plainC();
    void copyLine_data();
    void copyLine();
    void clipboardFailure();
    void contextRequests_data();
    void contextRequests();
    void queryBoxStillOpensEditMenu();
    void classesPageClearsStatus();
    void tabOrder();
    void frame();
    void accessibleNames();
    void textsAreTheSharedTable();
    void longTextsShowTheirStart();

private:
    void createWindow();
    void showWindow();
    void search(QLineEdit* box, QPushButton* button, const QString& query, bool wholeWord = false);
    [[nodiscard]] QStringList listedEnglish() const;
    template <typename T> [[nodiscard]] T* control(const char* name) const
    {
        auto* found = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    std::unique_ptr<WordListFixture> m_fixture;
    std::unique_ptr<MainWindow> m_window;
    QList<Box> m_boxes;
    QStringList m_clipboard;
    bool m_clipboardWorks = true;
};

void MainWindowTest::init()
{
    m_fixture = std::make_unique<WordListFixture>();
    m_fixture->write("Test list", dictionary);
    m_boxes.clear();
    m_clipboard.clear();
    m_clipboardWorks = true;
}

void MainWindowTest::cleanup()
{
    m_window.reset();
    m_fixture.reset();
}

void MainWindowTest::createWindow()
{
    MainWindow::Services services;
    services.showErrorBox = [this](const QString& caption, const QString& text) { m_boxes.append({ caption, text }); };
    services.setClipboardText = [this](const QString& text) {
        if (m_clipboardWorks)
            m_clipboard.append(text);
        return m_clipboardWorks;
    };
    m_window = std::make_unique<MainWindow>(services);
}

void MainWindowTest::showWindow()
{
    createWindow();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowTest::search(QLineEdit* box, QPushButton* button, const QString& query, bool wholeWord)
{
    m_window->wholeWord->setChecked(wholeWord);
    box->setText(query);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList MainWindowTest::listedEnglish() const
{
    QStringList rows;
    const StringGrid* grid = m_window->results;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        rows.append(grid->model()->index(row, 0).data().toString());
    return rows;
}

void MainWindowTest::startUp()
{
    showWindow();
    QVERIFY(m_boxes.isEmpty());
    // The heading line counts too, once per language.
    QCOMPARE(m_window->listCaption->caption(), QStringLiteral("Test list - 66 entries."));
    QCOMPARE(m_window->statusLine->currentMessage(), QString());
    QVERIFY(!m_window->searchMessage->isVisible());
    QCOMPARE(m_window->pages->currentWidget(), m_window->searchPage);
    QCOMPARE(m_window->results->rowCount(), 5000);
    QVERIFY(!m_window->wordStoreGrid->isVisible());
    // The hidden store grid keeps nothing per row: for a list of millions of lines that would cost
    // tens of megabytes, and failing to allocate it ended the program.
    QCOMPARE(m_window->wordStoreGrid->verticalHeader()->count(), 0);
    // Nothing is named to take the focus: the page tabs have it.
    QCOMPARE(QApplication::focusWidget(), m_window->pages->tabBar());
}

// The grid shows the core's table whole: its first row as the fixed header, the classes below it.
void MainWindowTest::nounClassTable()
{
    createWindow();
    const StringGrid* grid = m_window->nounClasses;
    QCOMPARE(grid->rowCount(), 18);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QString shown = row == 0 ? grid->model()->headerData(column, Qt::Horizontal).toString()
                                           : grid->model()->index(row - 1, column).data().toString();
            const std::string_view expected = NounClasses::table[std::size_t(row)][std::size_t(column)];
            QCOMPARE(shown, QString::fromLatin1(expected.data(), qsizetype(expected.size())));
        }
    }
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void MainWindowTest::startUpWithoutWordList()
{
    QFile::remove(QStringLiteral("mantswe.tlo"));
    createWindow();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, QStringLiteral("Lerutapho"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("File not found."));
    QCOMPARE(m_window->listCaption->caption(), QString());
    // The noun class table keeps its empty rows.
    const StringGrid* grid = m_window->nounClasses;
    QCOMPARE(grid->rowCount(), 18);
    for (int row = 0; row < 18; ++row)
        for (int column = 0; column < 6; ++column)
            QCOMPARE(grid->cell(column, row), "");
    // The window still works: every search finds nothing.
    m_window->show();
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("dog"));
    QCOMPARE(m_window->searchMessage->caption(), QStringLiteral("No entries found."));
}

void MainWindowTest::errorBoxLooks()
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    MainWindow::desktopServices().showErrorBox(QStringLiteral("Lerutapho"), QStringLiteral("File not found."));
    QCOMPARE(title, QStringLiteral("Lerutapho"));
    QCOMPARE(text, QStringLiteral("File not found."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::Ok);
}

void MainWindowTest::search_data()
{
    QTest::addColumn<bool>("sesotho");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("message");

    QTest::newRow("part of word, final s dropped") << false << "dogs" << false << QStringList { "dog", "dogs" } << "";
    QTest::newRow("whole word") << false << "go" << true << QStringList { "go", "go away", "to go on", "to go" } << "";
    QTest::newRow("Sesotho search lists whole entries")
        << true << "nonyana" << false << QStringList { "bird a", "bird b", "bird c" } << "";
    QTest::newRow("case matters") << false << "Dog" << false << QStringList { "" } << "No entries found.";
    QTest::newRow("empty query") << false << "" << false << QStringList { "" }
                                 << "Please enter a word or part of a word";
    QTest::newRow("code page byte above 127") << false << "po\u0161" << false << QStringList { "po\u0161" } << "";
    QTest::newRow("character outside the code page")
        << false << "po\u0161\u0441" << false << QStringList { "" } << "No entries found.";
}

void MainWindowTest::search()
{
    QFETCH(bool, sesotho);
    QFETCH(QString, query);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    showWindow();
    if (sesotho)
        search(m_window->sesothoTerm, m_window->searchSesotho, query, wholeWord);
    else
        search(m_window->englishTerm, m_window->searchEnglish, query, wholeWord);

    QCOMPARE(listedEnglish(), listed);
    const int hits = message.isEmpty() ? listed.size() : 0;
    QCOMPARE(m_window->statusLine->currentMessage(), QStringLiteral("Entries found: %1").arg(hits));
    QCOMPARE(m_window->searchMessage->isVisible(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(m_window->searchMessage->caption(), message);
}

void MainWindowTest::searchEmptiesOtherBox()
{
    showWindow();
    m_window->sesothoTerm->setText(QStringLiteral("ntja"));
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("cat"));
    QCOMPARE(m_window->englishTerm->text(), QStringLiteral("cat"));
    QCOMPARE(m_window->sesothoTerm->text(), QString());
    search(m_window->sesothoTerm, m_window->searchSesotho, QStringLiteral("ntja"));
    QCOMPARE(m_window->englishTerm->text(), QString());
    QCOMPARE(m_window->results->cell(1, 0), "ntja");
}

void MainWindowTest::typingHidesMessage()
{
    showWindow();
    for (QLineEdit* box : { m_window->englishTerm, m_window->sesothoTerm }) {
        search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("zzz"));
        QVERIFY(m_window->searchMessage->isVisible());
        QTest::keyClick(box, Qt::Key_A);
        QVERIFY(!m_window->searchMessage->isVisible());
    }
}

void MainWindowTest::enterInQueryBoxStartsNoSearch()
{
    showWindow();
    m_window->englishTerm->setFocus();
    QTest::keyClicks(m_window->englishTerm, QStringLiteral("dog"));
    QTest::keyClick(m_window->englishTerm, Qt::Key_Return);
    QCOMPARE(m_window->statusLine->currentMessage(), QString());
    QCOMPARE(m_window->results->rowCount(), 5000);
    // Enter on the focused Search button does search.
    m_window->searchEnglish->setFocus();
    QTest::keyClick(m_window->searchEnglish, Qt::Key_Return);
    QCOMPARE(m_window->statusLine->currentMessage(), QStringLiteral("Entries found: 2"));
}

void MainWindowTest::selectedRowCarriesOver_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("selected");
    QTest::newRow("20 hits keep row 7") << "tree" << 7;
    QTest::newRow("3 hits select the last") << "bird" << 2;
    QTest::newRow("no hits select row 0") << "zzz" << 0;
}

void MainWindowTest::selectedRowCarriesOver()
{
    QFETCH(QString, query);
    QFETCH(int, selected);
    showWindow();
    m_window->results->setCurrentRow(7);
    search(m_window->englishTerm, m_window->searchEnglish, query);
    QCOMPARE(m_window->results->currentRow(), selected);
}

void MainWindowTest::selectedRowBeyondFiveThousand()
{
    std::vector<std::string> entries;
    for (int i = 0; i < 6000; ++i)
        entries.push_back((i < 5200 ? "many " : "more ") + std::to_string(i) + ",x");
    m_fixture->write("Large", entries);
    showWindow();
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("m"));
    QCOMPARE(m_window->results->rowCount(), 6000);
    QCOMPARE(m_window->results->cell(0, 5999), "more 5999");
    m_window->results->setCurrentRow(5500);
    // Emptying the list to 5000 rows moves the selection to row 4999, which 5200 hits then keep.
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("many"));
    QCOMPARE(m_window->results->rowCount(), 5200);
    QCOMPARE(m_window->results->currentRow(), 4999);
}

void MainWindowTest::altCOnEachPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("copies");
    QTest::newRow("Search") << 0 << true;
    QTest::newRow("Classes") << 1 << false;
    QTest::newRow("Sources") << 2 << false;
}

void MainWindowTest::altCOnEachPage()
{
    QFETCH(int, page);
    QFETCH(bool, copies);
    showWindow();
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("cat"));
    m_window->pages->setCurrentIndex(page);
    QWidget* tabs = m_window->pages->tabBar();
    tabs->setFocus();
    // The button shows itself pressed for a moment before it clicks: wait for each click.
    QTest::keyClick(tabs, 'c', Qt::AltModifier);
    QTest::qWait(300);
    QTest::keyClick(tabs, 'C', Qt::AltModifier | Qt::ShiftModifier);
    QTest::qWait(300);
    const QStringList expected(copies ? 2 : 0, QStringLiteral("cat - katse   {From: Lerutapho, 2004}"));
    QCOMPARE(m_clipboard, expected);
}

void MainWindowTest::plainC_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("copies");
    QTest::newRow("result list") << ObjectNames::results << true;
    QTest::newRow("English Search button") << ObjectNames::searchEnglish << true;
    QTest::newRow("Sesotho Search button") << ObjectNames::searchSesotho << true;
    QTest::newRow("check box") << ObjectNames::wholeWord << true;
    QTest::newRow("English query box takes it as text") << ObjectNames::englishTerm << false;
    QTest::newRow("Sesotho query box takes it as text") << ObjectNames::sesothoTerm << false;
    QTest::newRow("page tabs") << "tabs" << false;
}

void MainWindowTest::plainC()
{
    QFETCH(QString, focus);
    QFETCH(bool, copies);
    showWindow();
    QWidget* widget
        = focus == QLatin1String("tabs") ? m_window->pages->tabBar() : control<QWidget>(focus.toLatin1().constData());
    widget->setFocus();
    QTest::keyClick(widget, 'c');
    QTest::keyClick(widget, 'C', Qt::ShiftModifier);
    QCOMPARE(m_clipboard.size(), copies ? 2 : 0);
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(box->text(), QStringLiteral("cC"));
}

void MainWindowTest::copyLine_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::newRow("before any search the empty first row")
        << QString() << 0 << QStringLiteral(" -    {From: Lerutapho, 2004}");
    QTest::newRow("selected row") << "dog" << 1 << QStringLiteral("dogs - dintja   {From: Lerutapho, 2004}");
    QTest::newRow("code page byte above 127")
        << "po" << 0 << QStringLiteral("po\u0161 - kgomo   {From: Lerutapho, 2004}");
    QTest::newRow("after no hits the empty first row") << "zzz" << 0 << QStringLiteral(" -    {From: Lerutapho, 2004}");
}

void MainWindowTest::copyLine()
{
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QString, line);
    showWindow();
    if (!query.isNull())
        search(m_window->englishTerm, m_window->searchEnglish, query);
    QTest::mouseClick(m_window->results->viewport(), Qt::LeftButton, {},
        m_window->results->visualRect(m_window->results->model()->index(row, 1)).center());
    QTest::keyClick(m_window->results, 'c', Qt::AltModifier);
    QTRY_COMPARE(m_clipboard, QStringList { line });
}

void MainWindowTest::clipboardFailure()
{
    showWindow();
    m_clipboardWorks = false;
    m_window->copyEntryClicked();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, QStringLiteral("Lerutapho"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("Cannot open clipboard."));
}

void MainWindowTest::contextRequests_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("status");
    QTest::newRow("Search page background") << ObjectNames::searchPage << 0 << "Search";
    QTest::newRow("label on the Search page") << ObjectNames::englishTermLabel << 0 << "Search";
    QTest::newRow("Search button") << ObjectNames::searchEnglish << 0 << "Search";
    QTest::newRow("result list") << ObjectNames::results << 0 << "Search";
    QTest::newRow("message panel") << ObjectNames::searchMessage << 0 << "Search";
    QTest::newRow("Classes page label") << ObjectNames::classesIntro << 1 << "Classes";
    QTest::newRow("noun class table") << ObjectNames::nounClasses << 1 << "Classes";
    QTest::newRow("Sources page") << ObjectNames::sources << 2 << "was";
    QTest::newRow("header band") << ObjectNames::headerBand << 0 << "was";
    QTest::newRow("status line") << ObjectNames::statusLine << 0 << "was";
}

void MainWindowTest::contextRequests()
{
    QFETCH(QString, target);
    QFETCH(int, page);
    QFETCH(QString, status);
    showWindow();
    m_window->pages->setCurrentIndex(page);
    m_window->statusLine->showMessage(QStringLiteral("was"));
    auto* widget = control<QWidget>(target.toLatin1().constData());
    if (auto* view = qobject_cast<QAbstractScrollArea*>(widget))
        widget = view->viewport();
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &mouse);
    QCOMPARE(m_window->statusLine->currentMessage(), status);
    // The memo opens its own menu: close it again.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    // From the keyboard (Shift+F10) the request goes to the focused control.
    if (widget->focusPolicy() != Qt::NoFocus && status != QLatin1String("was")) {
        m_window->statusLine->showMessage(QStringLiteral("was"));
        QWidget* focus = widget->focusProxy() ? widget->focusProxy() : widget;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(m_window->statusLine->currentMessage(), status);
    }
}

void MainWindowTest::queryBoxStillOpensEditMenu()
{
    showWindow();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), m_window->englishTerm->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_window->englishTerm, &request);
    QCOMPARE(m_window->statusLine->currentMessage(), QStringLiteral("Search"));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->close();
}

void MainWindowTest::classesPageClearsStatus()
{
    showWindow();
    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("cat"));
    QCOMPARE(m_window->statusLine->currentMessage(), QStringLiteral("Entries found: 1"));
    m_window->pages->setCurrentWidget(m_window->sourcesPage);
    QCOMPARE(m_window->statusLine->currentMessage(), QStringLiteral("Entries found: 1"));
    m_window->pages->setCurrentWidget(m_window->classesPage);
    QCOMPARE(m_window->statusLine->currentMessage(), QString());
    m_window->pages->setCurrentWidget(m_window->searchPage);
    QCOMPARE(m_window->statusLine->currentMessage(), QString());
}

void MainWindowTest::tabOrder()
{
    showWindow();
    const struct {
        QWidget* page;
        QList<QWidget*> cycle;
    } pages[] = {
        { m_window->searchPage,
            { m_window->englishTerm, m_window->searchEnglish, m_window->sesothoTerm, m_window->searchSesotho,
                m_window->results, m_window->wholeWord } },
        { m_window->classesPage, { m_window->nounClasses } },
        { m_window->sourcesPage, { m_window->sources } },
    };
    QWidget* tabs = m_window->pages->tabBar();
    for (const auto& [page, cycle] : pages) {
        m_window->pages->setCurrentWidget(page);
        tabs->setFocus();
        for (QWidget* expected : cycle) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabs);
    }
}

void MainWindowTest::frame()
{
    showWindow();
    QCOMPARE(m_window->size(), QSize(550, 376));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("LERUTAPHO Sesotho Dictionary"));
    // Labels fit their text and stay inside their page or the window.
    for (Label* label : m_window->findChildren<Label*>()) {
        QCOMPARE(label->size(), label->sizeHint());
        const QWidget* parent = label->parentWidget();
        const bool clippedByDesign = parent == m_window->headerBand && label->geometry().right() < 550;
        QVERIFY2(parent->rect().contains(label->geometry()) || clippedByDesign, qPrintable(label->objectName()));
    }
    // The copy button lies wholly under the result list.
    QVERIFY(m_window->results->geometry().contains(m_window->copyEntry->geometry()));
}

void MainWindowTest::accessibleNames()
{
    createWindow();
    // Every control that takes input has a name of its own; the two Search buttons say which language.
    const QList<QWidget*> inputs
        = { m_window->englishTerm, m_window->searchEnglish, m_window->sesothoTerm, m_window->searchSesotho,
              m_window->copyEntry, m_window->results, m_window->wholeWord, m_window->nounClasses, m_window->sources };
    QSet<QString> names;
    for (const QWidget* input : inputs) {
        QVERIFY2(!input->accessibleName().isEmpty(), qPrintable(input->objectName()));
        names.insert(input->accessibleName());
    }
    QCOMPARE(names.size(), inputs.size());
    QCOMPARE(m_window->searchEnglish->accessibleName(), QStringLiteral("Search English"));
    QCOMPARE(m_window->searchSesotho->accessibleName(), QStringLiteral("Search Sesotho"));
    // Text controls speak their text: a set name would hide it.
    for (const QWidget* shown : m_window->findChildren<QLabel*>())
        QVERIFY2(shown->accessibleName().isEmpty(), qPrintable(shown->objectName()));
    QVERIFY(m_window->statusLine->accessibleName().isEmpty());
}

// A term or heading of many kilobytes is laid out only as far as it can show (laying out all of it
// froze the window); copying a row still takes the whole term.
// The window's texts are those of the table it shares with the web page, whose test checks the page
// against the same table: the two cannot drift apart.
void MainWindowTest::textsAreTheSharedTable()
{
    createWindow();
    const auto text = [](std::string_view shared) { return QString::fromLatin1(shared.data(), qsizetype(shared.size())); };
    const QList<std::pair<QString, std::string_view>> shown = {
        { m_window->windowTitle(), WindowTexts::windowTitle },
        { m_window->sesothoTitle->caption(), WindowTexts::sesothoTitle },
        { m_window->englishTitle->caption(), WindowTexts::englishTitle },
        { m_window->pages->tabText(0), WindowTexts::searchTab },
        { m_window->pages->tabText(1), WindowTexts::classesTab },
        { m_window->pages->tabText(2), WindowTexts::sourcesTab },
        { m_window->englishTermLabel->caption(), WindowTexts::englishTermLabel },
        { m_window->sesothoTermLabel->caption(), WindowTexts::sesothoTermLabel },
        { m_window->englishTerm->accessibleName(), WindowTexts::englishName },
        { m_window->sesothoTerm->accessibleName(), WindowTexts::sesothoName },
        { m_window->searchEnglish->text(), WindowTexts::searchButton },
        { m_window->searchSesotho->text(), WindowTexts::searchButton },
        { m_window->searchEnglish->accessibleName(), WindowTexts::searchEnglishName },
        { m_window->searchSesotho->accessibleName(), WindowTexts::searchSesothoName },
        { m_window->wholeWord->text(), WindowTexts::wholeWordLabel },
        { m_window->wholeWord->accessibleName(), WindowTexts::wholeWordName },
        { m_window->results->accessibleName(), WindowTexts::resultsName },
        { m_window->searchMessage->accessibleDescription(), WindowTexts::searchMessageDescription },
        { m_window->copyEntry->text(), WindowTexts::copyButton },
        { m_window->copyEntry->accessibleName(), WindowTexts::copyName },
        { m_window->copyHint->caption(), WindowTexts::copyHint },
        { m_window->classesIntro->caption(), WindowTexts::classesIntro },
        { m_window->classesIntroMore->caption(), WindowTexts::classesIntroMore },
        { m_window->nounClasses->accessibleName(), WindowTexts::nounClassesName },
        { m_window->sourcesIntro->caption(), WindowTexts::sourcesIntro },
        { m_window->sources->accessibleName(), WindowTexts::sourcesName },
        { QString::fromLatin1(MainWindow::applicationTitle), WindowTexts::applicationTitle },
    };
    for (const auto& [actual, shared] : shown)
        QCOMPARE(actual, text(shared));
    QCOMPARE(CodePage::longestShownText, WindowTexts::longestShownText);
}

void MainWindowTest::longTextsShowTheirStart()
{
    const std::string heading(5000, 'H');
    std::string term;
    while (term.size() < 200'000)
        term += "lentswe le lelelele ";
    m_fixture->write(heading, { "long," + term, "dog,ntja" });
    showWindow();
    const QString caption = m_window->listCaption->caption();
    QVERIFY(caption.startsWith(QString(1000, 'H')));
    // The heading is cut; the count of entries still ends the caption.
    QCOMPARE(caption, QString(1024, 'H') + QChar(0x2026) + QStringLiteral(" - 6 entries."));
    QVERIFY(m_window->listCaption->width() < 100'000);

    search(m_window->englishTerm, m_window->searchEnglish, QStringLiteral("long"));
    QCOMPARE(listedEnglish().first(), QStringLiteral("long"));
    const QString shown = m_window->results->model()->index(0, 1).data().toString();
    QCOMPARE(shown, QString::fromStdString(term.substr(0, 1024)) + QChar(0x2026));
    m_window->results->viewport()->repaint();
    m_window->copyEntry->click();
    QCOMPARE(m_clipboard, QStringList { "long - " + QString::fromStdString(term) + "   {From: Lerutapho, 2004}" });
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
