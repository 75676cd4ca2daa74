#include "Unit1.h"

#include "controls/CodePage.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/StringGrid.h"
#include "controls/WordStoreModel.h"

#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"

#include <BuildInfo.h>

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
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

const QColor clMaroon(128, 0, 0);
const QColor clNavy(0, 0, 128);
const QColor clGray(128, 128, 128);
const QColor clWhite(255, 255, 255);
const QColor clBlack(0, 0, 0);

constexpr int gridRowHeight = 16;
// The searches empty this many rows before listing their hits.
constexpr int searchRows = 5000;

constexpr std::string_view copyAttribution = "   {From: Lerutapho, 2004}";

// The header row, then one row per noun class: class, prefix, subject concord, possessive concord,
// an example noun and its translation. The leading spaces of the headings centre them by eye.
constexpr int nounClassColumns = 6;
constexpr std::array<std::array<std::string_view, nounClassColumns>, 18> nounClassTable = { {
    { "Class", "      Prefix", " Subject Concord", "Possessive Concord", "         Example", "      Translation" },
    { "1", "mo-", "o", "wa", "mosadi", "woman" },
    { "2", "ba-", "ba", "ba", "basadi", "women" },
    { "1a", "-", "o", "wa", "ntate", "father" },
    { "2a", "ba-", "ba", "ba", "bontate", "fathers" },
    { "3", "mo-", "o", "wa", "mokopu", "pumpkin" },
    { "4", "me-", "e", "ya", "mekopu", "pumpkins" },
    { "5", "le-", "le", "la", "leleme", "tongue" },
    { "6", "ma-", "a", "a", "maleme", "tongues" },
    { "7", "se-", "se", "sa", "sefate", "tree" },
    { "8", "di-", "di", "tsa", "difate", "trees" },
    { "9", "-", "e", "ya", "ntja", "dog" },
    { "10", "di-", "di", "tsa", "dintja", "dogs" },
    { "14", "bo-", "bo", "ba", "bohobe", "bread" },
    { "15", "ho-", "ho", "ha", "ho tsamaya", "to walk" },
    { "16", "-", "ho", "ha", "fatshe", "down" },
    { "17", "ho-", "ho", "ha", "hodimo", "up" },
    { "18", "mo-", "o", "wa", "mose", "abroad" },
} };

// The face font at 8 points (11 pixels at 96 dpi), with free look-alikes where it is missing.
QFont faceFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
        QStringLiteral("DejaVu Sans") });
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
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

TForm1::Services TForm1::desktopServices()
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

TForm1::TForm1(Services services, QWidget* parent)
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

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("LERUTAPHO Sesotho Dictionary"));
    setWindowIcon(QIcon(QStringLiteral(":/lerutapho/icon-40.png")));
    setFixedSize(550, 376);
    setFont(faceFont(11));

    Label7 = new Label(QString::fromUtf8(BuildInfo::webAddress), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setTextColor(clGray);
    // A web address wider than the room left of the window's edge is moved left, not cut off.
    Label7->move(std::min(408, width() - 5 - Label7->width()), 344);

    Label6 = new Label(QString::fromUtf8(BuildInfo::creditLine), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(faceFont(11, true));
    Label6->move(0, 344);
    Label6->setTextColor(clGray);

    createHeader();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 357, 550, 19);

    // The word store lives in the window as a grid that is never shown.
    m_storeModel = new WordStoreModel(m_store, this);
    StringGrid2 = new QTableView(this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(34, 288, 392, 25);
    StringGrid2->setModel(m_storeModel);
    // A hidden view needs no row sections: for millions of rows they cost tens of megabytes, and a
    // reset that cannot allocate them ends the program.
    StringGrid2->verticalHeader()->setModel(nullptr);
    StringGrid2->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 72, 545, 265);
    createSearchPage();
    createClassesPage();
    createSourcesPage();
    PageControl1->setCurrentWidget(TabSheet1);

    setTabOrder();
    connectHandlers();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createHeader()
{
    Panel1 = new Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The band is two pixels wider than the window: its right edge is cut off.
    Panel1->setGeometry(0, 0, 552, 65);
    Panel1->setFaceColor(clWhite);

    Label5 = new Label(QStringLiteral("Lerutapho ya Sesotho le Senyesemane"), Panel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(faceFont(16, true));
    Label5->move(88, 1);
    Label5->setTextColor(clMaroon);
    Label5->setBackgroundColor(clWhite);

    Label3 = new Label(QStringLiteral("Sesotho and English Dictionary"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(faceFont(16, true));
    Label3->move(88, 21);
    Label3->setTextColor(clNavy);
    Label3->setBackgroundColor(clWhite);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 65, 65);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/lerutapho/logo.png")));

    Label10 = new Label(QString(), Panel1);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->move(80, 48);
    Label10->setTextColor(clBlack);
}

void TForm1::createSearchPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Search"));

    Label1 = new Label(QStringLiteral("English term"), TabSheet1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 8);

    Label2 = new Label(QStringLiteral("Sesotho Term"), TabSheet1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(279, 8);

    Label11 = new Label(QStringLiteral("Use [Alt] + C to copy the selected entry to the clipboard."), TabSheet1);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->move(145, 219);

    // Lies under the result list, so it is never seen or clicked: only its accelerator reaches it,
    // and only while this page shows.
    Button3 = new QPushButton(QStringLiteral("&Copy"), TabSheet1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAccessibleName(QStringLiteral("Copy entry"));
    Button3->setGeometry(80, 168, 75, 17);
    Button3->setFocusPolicy(Qt::NoFocus);
    // The accelerator works with Shift (or Caps Lock) too.
    new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_C), Button3, Button3, &QPushButton::animateClick);

    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("English term"));
    Edit1->setGeometry(16, 24, 121, 21);

    Button1 = new QPushButton(QStringLiteral("Search"), TabSheet1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Search English"));
    Button1->setGeometry(152, 24, 75, 25);

    Edit2 = new QLineEdit(TabSheet1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("Sesotho term"));
    Edit2->setGeometry(280, 24, 121, 21);

    Button2 = new QPushButton(QStringLiteral("Search"), TabSheet1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAccessibleName(QStringLiteral("Search Sesotho"));
    Button2->setGeometry(414, 24, 75, 25);

    // Enter on a focused Search button clicks it; Enter in a query box starts nothing.
    for (QPushButton* button : { Button1, Button2 })
        button->setAutoDefault(true);

    StringGrid1 = new StringGrid(2, StringGrid::Selection::WholeRow, TabSheet1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Results"));
    StringGrid1->setGeometry(10, 89, 519, 124);
    StringGrid1->setColumnWidths({ 230, 268 });
    StringGrid1->setRowHeight(gridRowHeight);
    StringGrid1->setRowCount(searchRows);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    CheckBox1 = new QCheckBox(QStringLiteral("Whole word search"), TabSheet1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(QStringLiteral("Whole word search"));
    CheckBox1->setGeometry(200, 56, 129, 17);

    Panel2 = new Panel(TabSheet1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAccessibleDescription(QStringLiteral("Search message"));
    Panel2->setGeometry(168, 132, 201, 49);
    Panel2->setCaption(QStringLiteral("Please enter a word or part of a word"));
}

void TForm1::createClassesPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Classes"));

    Label8 = new Label(
        QStringLiteral("Nouns are divided into classes in Sesotho. The class then determines the the subject concord,"),
        TabSheet2);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->move(32, 8);

    Label9 = new Label(
        QStringLiteral("several kinds of pronouns as well as the prefixes used to form adjectives."), TabSheet2);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->move(32, 24);

    StringGrid3 = new StringGrid(nounClassColumns, StringGrid::Selection::Cell, TabSheet2);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    StringGrid3->setAccessibleName(QStringLiteral("Noun classes"));
    StringGrid3->setGeometry(24, 48, 497, 174);
    StringGrid3->setRowHeight(gridRowHeight);
    StringGrid3->setRowCount(static_cast<int>(nounClassTable.size()));
    StringGrid3->setFixedRows(1);
    StringGrid3->setColumnWidths({ 33, 63, 92, 103, 96, 86 });
}

void TForm1::createSourcesPage()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Sources"));

    Label12 = new Label(
        QStringLiteral("The following sources were consulted for the compilation of this electronic dictionary:"),
        TabSheet3);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->move(65, 6);

    Memo1 = new QPlainTextEdit(TabSheet3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Sources"));
    Memo1->setGeometry(56, 24, 417, 209);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, clWhite);
    palette.setColor(QPalette::Text, clBlack);
    Memo1->setPalette(palette);
    Memo1->setPlainText(sourcesText());
}

void TForm1::setTabOrder()
{
    // The page tabs come first, then each page's controls; hidden pages drop out of the cycle.
    const std::array<QWidget*, 9> order
        = { PageControl1->tabBar(), Edit1, Button1, Edit2, Button2, StringGrid1, CheckBox1, StringGrid3, Memo1 };
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    PageControl1->tabBar()->setFocus();
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet2)
            TabSheet2Show();
    });
    for (QWidget* page : { TabSheet1, TabSheet2, TabSheet3 })
        watchContextRequests(page);
}

// A context request anywhere on a page reaches the page first; the control under it then still
// handles it (a query box opens its edit menu).
void TForm1::watchContextRequests(QWidget* page)
{
    page->installEventFilter(this);
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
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
    for (QWidget* page : { TabSheet1, TabSheet2 }) {
        if (widget != page && !page->isAncestorOf(widget))
            continue;
        const QPoint mousePos = request->reason() == QContextMenuEvent::Keyboard
            ? QPoint(-1, -1)
            : page->mapFromGlobal(request->globalPos());
        bool handled = false;
        if (page == TabSheet1)
            TabSheet1ContextPopup(mousePos, handled);
        else
            TabSheet2ContextPopup(mousePos, handled);
        return handled;
    }
    return false;
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The controls that take no typed characters pass a plain C on to the window, where it is the
    // copy button's accelerator. The query boxes keep it as text.
    const bool plainC = event->key() == Qt::Key_C
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QWidget* focus = focusWidget();
    if (plainC && (focus == StringGrid1 || focus == Button1 || focus == Button2 || focus == CheckBox1)
        && Button3->isVisible()) {
        Button3->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::FormCreate()
{
    Panel2->hide();
    try {
        loadWordList();
    } catch (const IoError& error) {
        m_storeModel->storeChanged();
        m_services.showErrorBox(QString::fromLatin1(applicationTitle), QString::fromStdString(error.boxText()));
        return;
    }
    fillNounClassTable();
}

void TForm1::loadWordList()
{
    WordListLoader::load(m_store);
    m_storeModel->storeChanged();
    Label10->setCaption(
        CodePage::toShownQString(WordListLoader::summaryCaption(m_store, CodePage::longestShownText + 1)));
}

void TForm1::fillNounClassTable()
{
    for (int column = 0; column < nounClassColumns; ++column) {
        for (std::size_t row = 0; row < nounClassTable.size(); ++row)
            StringGrid3->setCell(column, static_cast<int>(row), nounClassTable[row][column]);
    }
}

void TForm1::Button1Click() { searchColumn(Edit1, Edit2, Column::English); }

void TForm1::Button2Click() { searchColumn(Edit2, Edit1, Column::Sesotho); }

void TForm1::searchColumn(QLineEdit* queryBox, QLineEdit* otherBox, Column column)
{
    Panel2->hide();
    StringGrid1->beginUpdate();
    StringGrid1->setRowCount(searchRows);
    otherBox->clear();
    StringGrid1->clearColumn(0);
    StringGrid1->clearColumn(1);

    const QString typed = queryBox->text();
    const std::optional<std::string> bytes = CodePage::fromQString(typed);
    // A typed character that no word list byte stands for can match nothing, yet the query is not empty.
    const std::string unrepresentable = bytes ? std::string() : typed.toStdString();
    const Query query { bytes ? std::string_view(*bytes) : std::string_view(unrepresentable), bytes.has_value() };
    const SearchResult result
        = searchTerms(m_store, query, column, CheckBox1->isChecked() ? Match::WholeWord : Match::PartOfWord);

    int hit = 0;
    for (const std::size_t row : result.rows) {
        StringGrid1->setCell(0, hit, m_store.cell(Column::English, row));
        StringGrid1->setCell(1, hit, m_store.cell(Column::Sesotho, row));
        ++hit;
    }
    if (result.message) {
        Panel2->setCaption(QString::fromStdString(*result.message));
        Panel2->show();
    }
    StatusBar1->showMessage(QString::fromStdString(result.statusText));
    StringGrid1->setRowCount(hit);
    StringGrid1->endUpdate();
}

void TForm1::Edit1Change() { Panel2->hide(); }

void TForm1::Edit2Change() { Panel2->hide(); }

void TForm1::Button3Click()
{
    const int column = StringGrid1->currentColumn();
    const int row = StringGrid1->currentRow();
    std::string line(StringGrid1->cell(column, row));
    line += " - ";
    line += StringGrid1->cell(column + 1, row);
    line += copyAttribution;
    if (!m_services.setClipboardText(CodePage::toQString(line)))
        m_services.showErrorBox(
            QString::fromLatin1(applicationTitle), QString::fromStdString(withFullStop("Cannot open clipboard")));
}

void TForm1::TabSheet1ContextPopup(QPoint, bool&) { StatusBar1->showMessage(QStringLiteral("Search")); }

void TForm1::TabSheet2ContextPopup(QPoint, bool&) { StatusBar1->showMessage(QStringLiteral("Classes")); }

void TForm1::TabSheet2Show() { StatusBar1->clearMessage(); }
