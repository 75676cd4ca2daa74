// Times the searches as the user sees them, from the click to the repainted result list, over a word
// list of 1,048,560 lines. Then, each in a fresh process, lists with one very long text: a long term
// (listed, repainted, selected and copied) and a long heading (the window shown), with the process's
// peak memory. Run offscreen: QT_QPA_PLATFORM=offscreen window_bench [repetitions]
#include "MainWindow.h"

#include "controls/StringGrid.h"

#include "support/TemporaryFolder.h"
#include "support/WordListBytes.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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
    const char* name;
    const char* query;
    bool wholeWord;
};

struct LongTextCase {
    const char* name;
    std::size_t headingBytes;
    std::size_t termBytes;
};

// A heading of `headingBytes` (or a short one), a short entry, and an entry "longterm" whose Sesotho
// term is `termBytes` of words.
void writeLongTextList(const TemporaryFolder& folder, const LongTextCase& c)
{
    std::string heading = "Long text list";
    while (heading.size() < c.headingBytes)
        heading += " Lenane la mantswe";
    if (c.headingBytes > 0)
        heading.resize(c.headingBytes);
    std::string term;
    while (term.size() < c.termBytes)
        term += "lentswe le lelelele ";
    term.resize(c.termBytes);
    WordListBytes bytes(heading);
    bytes.add("short,kgutshwane").add("longterm," + term);
    folder.write(WordListLoader::fileName, bytes.bytes());
}

double elapsedMs(QElapsedTimer& clock)
{
    const double ms = clock.nsecsElapsed() / 1e6;
    clock.restart();
    return ms;
}

// Runs in a child process, so that each case's peak memory is its own.
void runLongTextCase(int argc, char* argv[], const TemporaryFolder& folder, const LongTextCase& c)
{
    writeLongTextList(folder, c);
    const double fileMiB = std::filesystem::file_size("mantswe.tlo") / 1048576.0;
    QElapsedTimer clock;
    clock.start();
    {
        WordStore store;
        WordListLoader::load(store);
    }
    const double load = elapsedMs(clock);

    QApplication application(argc, argv);
    elapsedMs(clock);
    MainWindow form;
    form.show();
    QApplication::processEvents();
    const double shown = elapsedMs(clock);

    double listed = 0;
    double repainted = 0;
    double selected = 0;
    double copied = 0;
    if (c.termBytes > 0) {
        form.englishTerm->setText(QStringLiteral("longterm"));
        QApplication::processEvents();
        clock.restart();
        form.searchEnglish->click();
        form.results->viewport()->repaint();
        listed = elapsedMs(clock);
        form.results->viewport()->repaint();
        repainted = elapsedMs(clock);
        form.results->setCurrentRow(1);
        form.results->setCurrentRow(0);
        form.results->viewport()->repaint();
        selected = elapsedMs(clock);
        form.copyEntry->click();
        copied = elapsedMs(clock);
    }
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = usage.ru_maxrss / 1024.0;
    std::printf("%-22s file %6.1f MiB  load %7.1f ms  window shown %8.1f ms", c.name, fileMiB, load, shown);
    if (c.termBytes > 0)
        std::printf("  listed %8.1f ms  repainted %8.1f ms  selected %8.1f ms  copied %7.1f ms", listed, repainted,
            selected, copied);
    std::printf("  peak %6.1f MiB (%.1f x file)\n", peakMiB, peakMiB / fileMiB);
    std::fflush(stdout);
}

void runLongTextCases(int argc, char* argv[], const TemporaryFolder& folder)
{
    const LongTextCase cases[] = {
        { "term of 1 MB", 0, 1'000'000 },
        { "term of 25 MB", 0, 25'000'000 },
        { "heading of 50 MB", 50'000'000, 0 },
    };
    for (const LongTextCase& c : cases) {
        const pid_t child = ::fork();
        if (child == 0) {
            runLongTextCase(argc, argv, folder, c);
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
    }
}

}

int main(int argc, char* argv[])
{
    const TemporaryFolder folder;
    std::filesystem::current_path(folder.folder());
    runLongTextCases(argc, argv, folder);

    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    writeWordList(folder);

    QElapsedTimer clock;
    clock.start();
    MainWindow form;
    form.show();
    QApplication::processEvents();
    std::printf("window created and shown with %d lines: %.1f ms\n", lineCount, clock.nsecsElapsed() / 1e6);

    const Case cases[] = {
        { "part of word, 5000 rows listed", "marked", false },
        { "whole word, 5000 rows listed", "marked", true },
        { "whole word, nothing found", "absent", true },
        { "part of word, every row listed", "term", false },
    };
    for (const Case& c : cases) {
        std::vector<double> times;
        int rows = 0;
        for (int i = 0; i < repetitions; ++i) {
            form.wholeWord->setChecked(c.wholeWord);
            form.englishTerm->setText(QString::fromLatin1(c.query));
            QApplication::processEvents();
            clock.restart();
            form.searchEnglish->click();
            form.results->viewport()->repaint();
            times.push_back(clock.nsecsElapsed() / 1e6);
            rows = form.results->rowCount();
        }
        std::sort(times.begin(), times.end());
        std::printf("%-32s %8d rows  median %8.2f ms  min %8.2f ms  max %8.2f ms\n", c.name, rows,
            times[times.size() / 2], times.front(), times.back());
    }
    return 0;
}
