// Times the searches as the user sees them, from the click to the repainted result list, over a word
// list of 1,048,560 lines. Run offscreen: QT_QPA_PLATFORM=offscreen window_bench [repetitions]
#include "Unit1.h"

#include "controls/StringGrid.h"

#include "support/TemporaryFolder.h"
#include "support/WordListBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int lineCount = 1'048'560;
constexpr int markedRows = 5000;

// Every entry is "term <n>,lentswe <n>"; 5000 of them, spread over the whole list, also hold "marked".
void writeWordList(const TemporaryFolder& folder)
{
    WordListBytes bytes("Benchmark list");
    const int spacing = (lineCount - 1) / markedRows;
    for (int n = 1; n < lineCount; ++n) {
        std::string entry = "term " + std::to_string(n);
        if (n % spacing == 0 && n / spacing <= markedRows)
            entry += " marked";
        entry += ",lentswe " + std::to_string(n);
        bytes.add(entry);
    }
    folder.write("mantswe.tlo", bytes.bytes());
}

struct Case {
    const char *name;
    const char *query;
    bool wholeWord;
};

}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const TemporaryFolder folder;
    std::filesystem::current_path(folder.folder());
    writeWordList(folder);

    QElapsedTimer clock;
    clock.start();
    TForm1 form;
    form.show();
    QApplication::processEvents();
    std::printf("window created and shown with %d lines: %.1f ms\n", lineCount, clock.nsecsElapsed() / 1e6);

    const Case cases[] = {
        { "part of word, 5000 rows listed", "marked", false },
        { "whole word, 5000 rows listed", "marked", true },
        { "whole word, nothing found", "absent", true },
        { "part of word, every row listed", "term", false },
    };
    for (const Case &c : cases) {
        std::vector<double> times;
        int rows = 0;
        for (int i = 0; i < repetitions; ++i) {
            form.CheckBox1->setChecked(c.wholeWord);
            form.Edit1->setText(QString::fromLatin1(c.query));
            QApplication::processEvents();
            clock.restart();
            form.Button1->click();
            form.StringGrid1->viewport()->repaint();
            times.push_back(clock.nsecsElapsed() / 1e6);
            rows = form.StringGrid1->rowCount();
        }
        std::sort(times.begin(), times.end());
        std::printf("%-32s %8d rows  median %8.2f ms  min %8.2f ms  max %8.2f ms\n", c.name, rows,
            times[times.size() / 2], times.front(), times.back());
    }
    return 0;
}
