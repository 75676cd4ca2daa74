#pragma once

#include "reference/WindowTexts.h"

#include "search/TermSearch.h"
#include "wordlist/WordStore.h"

#include <QWidget>

#include <functional>

class Label;
class Panel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class StringGrid;
class QTableView;
class WordStoreModel;

// The dictionary's one window: header band, the Search, Classes and Sources pages, and the status line.
// Creating it loads the word list from the working directory and fills the noun class table.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Names the program's taskbar entry and captions its message boxes.
    static constexpr const char* applicationTitle = WindowTexts::applicationTitle.data();

    // What the window asks of the desktop, replaceable so tests can watch it.
    struct Services {
        // A modal box with the error icon and one OK button.
        std::function<void(const QString& caption, const QString& text)> showErrorBox;
        // Puts the text on the clipboard; false when the clipboard could not be set.
        std::function<bool(const QString& text)> setClipboardText;
    };
    [[nodiscard]] static Services desktopServices();

    explicit MainWindow(Services services = desktopServices(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // Controls by role, in the order they are created; ObjectNames.h gives each its object name.
    Label* webAddress;
    Label* creditLine;
    Panel* headerBand;
    Label* sesothoTitle;
    Label* englishTitle;
    QLabel* logo;
    Label* listCaption;
    QStatusBar* statusLine;
    QTableView* wordStoreGrid;
    QTabWidget* pages;
    QWidget* searchPage;
    Label* englishTermLabel;
    Label* sesothoTermLabel;
    Label* copyHint;
    QPushButton* copyEntry;
    QLineEdit* englishTerm;
    QPushButton* searchEnglish;
    QLineEdit* sesothoTerm;
    QPushButton* searchSesotho;
    StringGrid* results;
    QCheckBox* wholeWord;
    Panel* searchMessage;
    QWidget* classesPage;
    Label* classesIntro;
    Label* classesIntroMore;
    StringGrid* nounClasses;
    QWidget* sourcesPage;
    Label* sourcesIntro;
    QPlainTextEdit* sources;

    // What the window does when the user acts, and once it is made.
    void fillAtStart();
    void searchEnglishClicked();
    void searchSesothoClicked();
    void englishTermChanged();
    void sesothoTermChanged();
    void copyEntryClicked();
    void searchPageContextRequested(QPoint mousePos, bool& handled);
    void classesPageContextRequested(QPoint mousePos, bool& handled);
    void classesPageShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createFooter();
    void createHeader();
    void createStatusBar();
    void createWordStoreGrid();
    void createPages();
    void createSearchPage();
    void createClassesPage();
    void createSourcesPage();
    void setTabOrder();
    void connectHandlers();
    void watchContextRequests(QWidget* page);
    void searchColumn(QLineEdit* queryBox, QLineEdit* otherBox, Column column);
    void showSearchResult(const SearchResult& result);
    void loadWordList();
    void fillNounClassTable();

    Services m_services;
    WordStore m_store;
    WordStoreModel* m_storeModel = nullptr;
};
