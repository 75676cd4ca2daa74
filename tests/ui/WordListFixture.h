#pragma once

#include "wordlist/EntryLine.h"

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A word list file in a fresh temporary folder that is the working directory while the fixture lives.
class WordListFixture {
public:
    WordListFixture()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~WordListFixture() { QDir::setCurrent(m_previous); }

    // The heading as it stands, then each entry line ("English,Sesotho") in its stored, scrambled form.
    void write(std::string_view heading, const std::vector<std::string>& entries) const
    {
        std::ofstream file("mantswe.tlo", std::ios::binary);
        file << heading << "\r\n";
        std::uint32_t seed = 1;
        for (const std::string& entry : entries)
            file << EntryLine::scramble(entry, seed++) << "\r\n";
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
