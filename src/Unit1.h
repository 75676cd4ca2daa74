#pragma once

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
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Names the program's taskbar entry and captions its message boxes.
    static constexpr const char* applicationTitle = "Lerutapho";

    // What the window asks of the desktop, replaceable so tests can watch it.
    struct Services {
        // A modal box with the error icon and one OK button.
        std::function<void(const QString& caption, const QString& text)> showErrorBox;
        // Puts the text on the clipboard; false when the clipboard could not be set.
        std::function<bool(const QString& text)> setClipboardText;
    };
    [[nodiscard]] static Services desktopServices();

    explicit TForm1(Services services = desktopServices(), QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, in the order they are created.
    Label* Label7;
    Label* Label6;
    Panel* Panel1;
    Label* Label5;
    Label* Label3;
    QLabel* Image1;
    Label* Label10;
    QStatusBar* StatusBar1;
    QTableView* StringGrid2;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    Label* Label1;
    Label* Label2;
    Label* Label11;
    QPushButton* Button3;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QLineEdit* Edit2;
    QPushButton* Button2;
    StringGrid* StringGrid1;
    QCheckBox* CheckBox1;
    Panel* Panel2;
    QWidget* TabSheet2;
    Label* Label8;
    Label* Label9;
    StringGrid* StringGrid3;
    QWidget* TabSheet3;
    Label* Label12;
    QPlainTextEdit* Memo1;

    // Handlers.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Edit1Change();
    void Edit2Change();
    void Button3Click();
    void TabSheet1ContextPopup(QPoint mousePos, bool& handled);
    void TabSheet2ContextPopup(QPoint mousePos, bool& handled);
    void TabSheet2Show();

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
