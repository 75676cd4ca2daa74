#include "MainWindow.h"
#include "ObjectNames.h"

#include "controls/CodePage.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/StringGrid.h"
#include "controls/WordStoreModel.h"

#include "reference/NounClasses.h"
#include "reference/WindowTexts.h"
#include "search/EntryCopy.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"

#include <BuildInfo.h>

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// A text of the table the window shares with the web page (plain ASCII, so code page 1252 as it stands).
QString windowText(std::string_view text) { return CodePage::toQString(text); }

const QColor clMaroon(128, 0, 0);
const QColor clNavy(0, 0, 128);
const QColor clGray(128, 128, 128);
const QColor clWhite(255, 255, 255);
const QColor clBlack(0, 0, 0);

constexpr int gridRowHeight = 16;
// The searches empty the list to the rows it has before it is written, the store's nominal size,
// before listing their hits.
constexpr int searchRows = WordStoreModel::nominalRowCount;

// The face font, or else the first of its free look-alikes that is installed. One family is named, not
// the list: for a list Qt works out at once, for every size and weight, which fonts stand in for
// characters the family lacks, and a missing family costs a search through the system's fonts. With
// one family that order is the system's own and is worked out only when a character needs it.
QString faceFamily()
{
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* family : { "MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans" }) {
            const QString name = QString::fromLatin1(family);
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return QString();
    }();
    return chosen;
}

// The face font at 8 points (11 pixels at 96 dpi).
QFont faceFont(int pixelSize, bool bold = false)
{
    QFont font;
    if (const QString family = faceFamily(); !family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The pictures are PNG files built into the program. Naming the format, rather than letting the reader
// guess it, keeps Qt from loading every image format plugin to ask each whether it knows the file.
QPixmap builtInPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Puts a control where the layout says: a rectangle, or the top-left corner of a label that sizes
// itself to its text.
void place(QWidget* control, QPoint topLeft) { control->move(topLeft); }
void place(QWidget* control, const QRect& geometry) { control->setGeometry(geometry); }

// Creates a control on its parent, named and in its place. Further arguments go to the control's
// constructor ahead of the parent.
template <typename Control, typename Place, typename... Arguments>
Control* createControl(QWidget* parent, const char* name, const Place& where, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    place(control, where);
    return control;
}

// A page of the page control; the tab widget places it.
QWidget* addPage(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

QString sourcesText()
{
    QFile file(QStringLiteral(":/lerutapho/sources.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The memo's lines are the file's lines: a final line end adds no empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

}

MainWindow::Services MainWindow::desktopServices()
{
    Services services;
    services.showErrorBox = [](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.exec();
    };
    services.setClipboardText = [](const QString& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(text, QClipboard::Clipboard);
        // Reading it back tells whether the clipboard took the text: setText() reports nothing.
        return clipboard->text(QClipboard::Clipboard) == text;
    };
    return services;
}

MainWindow::MainWindow(Services services, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_services(std::move(services))
{
    const auto defaults = desktopServices();
    if (!m_services.showErrorBox)
        m_services.showErrorBox = defaults.showErrorBox;
    if (!m_services.setClipboardText)
        m_services.setClipboardText = defaults.setClipboardText;

    setObjectName(QString::fromLatin1(ObjectNames::window));
    setWindowTitle(windowText(WindowTexts::windowTitle));
    setWindowIcon(QIcon(builtInPicture(QStringLiteral(":/lerutapho/icon-40.png"))));
    setFixedSize(550, 376);
    setFont(faceFont(11));

    createFooter();
    createHeader();
    createStatusBar();
    createWordStoreGrid();
    createPages();

    setTabOrder();
    connectHandlers();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fillAtStart();
}

MainWindow::~MainWindow() = default;

void MainWindow::createFooter()
{
    webAddress = createControl<Label>(
        this, ObjectNames::webAddress, QPoint(408, 344), QString::fromUtf8(BuildInfo::webAddress));
    webAddress->setTextColor(clGray);
    // A web address wider than the room left of the window's edge is moved left, not cut off.
    webAddress->move(std::min(webAddress->x(), width() - 5 - webAddress->width()), webAddress->y());

    creditLine
        = createControl<Label>(this, ObjectNames::creditLine, QPoint(0, 344), QString::fromUtf8(BuildInfo::creditLine));
    creditLine->setFont(faceFont(11, true));
    creditLine->setTextColor(clGray);
}

void MainWindow::createHeader()
{
    // The band is two pixels wider than the window: its right edge is cut off.
    headerBand = createControl<Panel>(this, ObjectNames::headerBand, QRect(0, 0, 552, 65));
    headerBand->setFaceColor(clWhite);

    sesothoTitle = createControl<Label>(
        headerBand, ObjectNames::sesothoTitle, QPoint(88, 1), windowText(WindowTexts::sesothoTitle));
    sesothoTitle->setFont(faceFont(16, true));
    sesothoTitle->setTextColor(clMaroon);
    sesothoTitle->setBackgroundColor(clWhite);

    englishTitle = createControl<Label>(
        headerBand, ObjectNames::englishTitle, QPoint(88, 21), windowText(WindowTexts::englishTitle));
    englishTitle->setFont(faceFont(16, true));
    englishTitle->setTextColor(clNavy);
    englishTitle->setBackgroundColor(clWhite);

    logo = createControl<QLabel>(headerBand, ObjectNames::logo, QRect(0, 0, 65, 65));
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(builtInPicture(QStringLiteral(":/lerutapho/logo.png")));

    listCaption = createControl<Label>(headerBand, ObjectNames::listCaption, QPoint(80, 48), QString());
    listCaption->setTextColor(clBlack);
}

void MainWindow::createStatusBar()
{
    statusLine = createControl<QStatusBar>(this, ObjectNames::statusLine, QRect(0, 357, 550, 19));
    statusLine->setSizeGripEnabled(false);
}

// The word store lives in the window as a grid that is never shown.
void MainWindow::createWordStoreGrid()
{
    m_storeModel = new WordStoreModel(m_store, this);
    wordStoreGrid = createControl<QTableView>(this, ObjectNames::wordStoreGrid, QRect(34, 288, 392, 25));
    // Hidden headers are not measured; shown ones would size a section for each of the list's rows
    // every time the list is loaded, for a grid nobody sees.
    wordStoreGrid->horizontalHeader()->hide();
    wordStoreGrid->verticalHeader()->hide();
    wordStoreGrid->setModel(m_storeModel);
    // A hidden view needs no row sections: for millions of rows they cost tens of megabytes, and a
    // reset that cannot allocate them ends the program.
    wordStoreGrid->verticalHeader()->setModel(nullptr);
    wordStoreGrid->hide();
}

void MainWindow::createPages()
{
    pages = createControl<QTabWidget>(this, ObjectNames::pages, QRect(4, 72, 545, 265));
    createSearchPage();
    createClassesPage();
    createSourcesPage();
    pages->setCurrentWidget(searchPage);
}

void MainWindow::createSearchPage()
{
    searchPage = addPage(pages, ObjectNames::searchPage, windowText(WindowTexts::searchTab));

    englishTermLabel = createControl<Label>(
        searchPage, ObjectNames::englishTermLabel, QPoint(16, 8), windowText(WindowTexts::englishTermLabel));
    sesothoTermLabel = createControl<Label>(
        searchPage, ObjectNames::sesothoTermLabel, QPoint(279, 8), windowText(WindowTexts::sesothoTermLabel));
    copyHint = createControl<Label>(searchPage, ObjectNames::copyHint, QPoint(145, 219),
        windowText(WindowTexts::copyHint));

    // Lies under the result list, so it is never seen or clicked: only its accelerator reaches it,
    // and only while this page shows.
    copyEntry = createControl<QPushButton>(
        searchPage, ObjectNames::copyEntry, QRect(80, 168, 75, 17), windowText(WindowTexts::copyButton));
    copyEntry->setAccessibleName(windowText(WindowTexts::copyName));
    copyEntry->setFocusPolicy(Qt::NoFocus);
    // The accelerator works with Shift (or Caps Lock) too.
    new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_C), copyEntry, copyEntry, &QPushButton::animateClick);

    englishTerm = createControl<QLineEdit>(searchPage, ObjectNames::englishTerm, QRect(16, 24, 121, 21));
    englishTerm->setAccessibleName(windowText(WindowTexts::englishName));

    searchEnglish = createControl<QPushButton>(
        searchPage, ObjectNames::searchEnglish, QRect(152, 24, 75, 25), windowText(WindowTexts::searchButton));
    searchEnglish->setAccessibleName(windowText(WindowTexts::searchEnglishName));

    sesothoTerm = createControl<QLineEdit>(searchPage, ObjectNames::sesothoTerm, QRect(280, 24, 121, 21));
    sesothoTerm->setAccessibleName(windowText(WindowTexts::sesothoName));

    searchSesotho = createControl<QPushButton>(
        searchPage, ObjectNames::searchSesotho, QRect(414, 24, 75, 25), windowText(WindowTexts::searchButton));
    searchSesotho->setAccessibleName(windowText(WindowTexts::searchSesothoName));

    // Enter on a focused Search button clicks it; Enter in a query box starts nothing.
    for (QPushButton* button : { searchEnglish, searchSesotho })
        button->setAutoDefault(true);

    results = createControl<StringGrid>(
        searchPage, ObjectNames::results, QRect(10, 89, 519, 124), 2, StringGrid::Selection::WholeRow);
    results->setAccessibleName(windowText(WindowTexts::resultsName));
    results->setColumnWidths({ 230, 268 });
    results->setRowHeight(gridRowHeight);
    results->setRowCount(searchRows);
    results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    wholeWord = createControl<QCheckBox>(
        searchPage, ObjectNames::wholeWord, QRect(200, 56, 129, 17), windowText(WindowTexts::wholeWordLabel));
    wholeWord->setAccessibleName(windowText(WindowTexts::wholeWordName));

    searchMessage = createControl<Panel>(searchPage, ObjectNames::searchMessage, QRect(168, 132, 201, 49));
    searchMessage->setAccessibleDescription(windowText(WindowTexts::searchMessageDescription));
    searchMessage->setCaption(CodePage::toQString(emptyQueryPrompt));
}

void MainWindow::createClassesPage()
{
    classesPage = addPage(pages, ObjectNames::classesPage, windowText(WindowTexts::classesTab));

    classesIntro = createControl<Label>(classesPage, ObjectNames::classesIntro, QPoint(32, 8),
        windowText(WindowTexts::classesIntro));
    classesIntroMore = createControl<Label>(classesPage, ObjectNames::classesIntroMore, QPoint(32, 24),
        windowText(WindowTexts::classesIntroMore));

    nounClasses = createControl<StringGrid>(classesPage, ObjectNames::nounClasses, QRect(24, 48, 497, 174),
        static_cast<int>(NounClasses::columnCount), StringGrid::Selection::Cell);
    nounClasses->setAccessibleName(windowText(WindowTexts::nounClassesName));
    nounClasses->setRowHeight(gridRowHeight);
    nounClasses->setRowCount(static_cast<int>(NounClasses::rowCount));
    nounClasses->setFixedRows(1);
    nounClasses->setColumnWidths({ 33, 63, 92, 103, 96, 86 });
}

void MainWindow::createSourcesPage()
{
    sourcesPage = addPage(pages, ObjectNames::sourcesPage, windowText(WindowTexts::sourcesTab));

    sourcesIntro = createControl<Label>(sourcesPage, ObjectNames::sourcesIntro, QPoint(65, 6),
        windowText(WindowTexts::sourcesIntro));

    sources = createControl<QPlainTextEdit>(sourcesPage, ObjectNames::sources, QRect(56, 24, 417, 209));
    sources->setAccessibleName(windowText(WindowTexts::sourcesName));
    sources->setReadOnly(true);
    sources->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sources->setTabChangesFocus(true);
    sources->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    sources->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sources->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = sources->palette();
    palette.setColor(QPalette::Base, clWhite);
    palette.setColor(QPalette::Text, clBlack);
    sources->setPalette(palette);
    sources->setPlainText(sourcesText());
}

void MainWindow::setTabOrder()
{
    // The page tabs come first, then each page's controls; hidden pages drop out of the cycle.
    const std::array<QWidget*, 9> order = { pages->tabBar(), englishTerm, searchEnglish, sesothoTerm, searchSesotho,
        results, wholeWord, nounClasses, sources };
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    pages->tabBar()->setFocus();
}

void MainWindow::connectHandlers()
{
    connect(searchEnglish, &QPushButton::clicked, this, &MainWindow::searchEnglishClicked);
    connect(searchSesotho, &QPushButton::clicked, this, &MainWindow::searchSesothoClicked);
    connect(copyEntry, &QPushButton::clicked, this, &MainWindow::copyEntryClicked);
    connect(englishTerm, &QLineEdit::textChanged, this, &MainWindow::englishTermChanged);
    connect(sesothoTerm, &QLineEdit::textChanged, this, &MainWindow::sesothoTermChanged);
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages->widget(index) == classesPage)
            classesPageShown();
    });
    for (QWidget* page : { searchPage, classesPage, sourcesPage })
        watchContextRequests(page);
}

// A context request anywhere on a page reaches the page first; the control under it then still
// handles it (a query box opens its edit menu).
void MainWindow::watchContextRequests(QWidget* page)
{
    page->installEventFilter(this);
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;

    if (event->type() == QEvent::KeyPress) {
        // Shift+F10 asks for the context menu of the focused control, as the menu key does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QPoint centre = widget->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
            QCoreApplication::sendEvent(widget, &request);
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::ContextMenu)
        return false;

    const auto* request = static_cast<QContextMenuEvent*>(event);
    for (QWidget* page : { searchPage, classesPage }) {
        if (widget != page && !page->isAncestorOf(widget))
            continue;
        const QPoint mousePos = request->reason() == QContextMenuEvent::Keyboard
            ? QPoint(-1, -1)
            : page->mapFromGlobal(request->globalPos());
        bool handled = false;
        if (page == searchPage)
            searchPageContextRequested(mousePos, handled);
        else
            classesPageContextRequested(mousePos, handled);
        return handled;
    }
    return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // The controls that take no typed characters pass a plain C on to the window, where it is the
    // copy button's accelerator. The query boxes keep it as text.
    const bool plainC = event->key() == Qt::Key_C
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QWidget* focus = focusWidget();
    if (plainC && (focus == results || focus == searchEnglish || focus == searchSesotho || focus == wholeWord)
        && copyEntry->isVisible()) {
        copyEntry->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::fillAtStart()
{
    searchMessage->hide();
    try {
        loadWordList();
    } catch (const IoError& error) {
        m_storeModel->storeChanged();
        m_services.showErrorBox(QString::fromLatin1(applicationTitle), QString::fromStdString(error.boxText()));
        return;
    }
    fillNounClassTable();
}

void MainWindow::loadWordList()
{
    WordListLoader::load(m_store);
    m_storeModel->storeChanged();
    // A heading longer than a caption shows is cut; the count of entries still ends the caption.
    listCaption->setCaption(CodePage::toShownQString(m_store.heading())
        + CodePage::toQString(WordListLoader::entryCountText(m_store)));
}

void MainWindow::fillNounClassTable()
{
    for (std::size_t row = 0; row < NounClasses::rowCount; ++row) {
        for (std::size_t column = 0; column < NounClasses::columnCount; ++column)
            nounClasses->setCell(static_cast<int>(column), static_cast<int>(row), NounClasses::table[row][column]);
    }
}

void MainWindow::searchEnglishClicked() { searchColumn(englishTerm, sesothoTerm, Column::English); }

void MainWindow::searchSesothoClicked() { searchColumn(sesothoTerm, englishTerm, Column::Sesotho); }

void MainWindow::searchColumn(QLineEdit* queryBox, QLineEdit* otherBox, Column column)
{
    searchMessage->hide();
    otherBox->clear();
    const Match match = wholeWord->isChecked() ? Match::WholeWord : Match::PartOfWord;
    showSearchResult(searchTypedText(m_store, CodePage::toUtf8(queryBox->text()), column, match));
}

void MainWindow::showSearchResult(const SearchResult& result)
{
    results->beginUpdate();
    // Emptying the list to its first rows, before the hits go in, moves a selection beyond them.
    results->setRowCount(searchRows);
    results->clearColumn(0);
    results->clearColumn(1);
    int hit = 0;
    for (const std::size_t row : result.rows) {
        results->setCell(0, hit, m_store.cell(Column::English, row));
        results->setCell(1, hit, m_store.cell(Column::Sesotho, row));
        ++hit;
    }
    results->setRowCount(hit);
    results->endUpdate();
    if (result.message) {
        searchMessage->setCaption(QString::fromStdString(*result.message));
        searchMessage->show();
    }
    statusLine->showMessage(QString::fromStdString(result.statusText));
}

void MainWindow::englishTermChanged() { searchMessage->hide(); }

void MainWindow::sesothoTermChanged() { searchMessage->hide(); }

void MainWindow::copyEntryClicked()
{
    const int column = results->currentColumn();
    const int row = results->currentRow();
    const std::string line = entryCopyLine(results->cell(column, row), results->cell(column + 1, row));
    if (!m_services.setClipboardText(CodePage::toQString(line)))
        m_services.showErrorBox(
            QString::fromLatin1(applicationTitle), QString::fromStdString(withFullStop(std::string(WindowTexts::clipboardError))));
}

void MainWindow::searchPageContextRequested(QPoint, bool&) { statusLine->showMessage(windowText(WindowTexts::searchTab)); }

void MainWindow::classesPageContextRequested(QPoint, bool&) { statusLine->showMessage(windowText(WindowTexts::classesTab)); }

void MainWindow::classesPageShown() { statusLine->clearMessage(); }
