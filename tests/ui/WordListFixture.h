#pragma once

#include "support/TemporaryFolder.h"
#include "support/WordListBytes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A word list file in a fresh temporary folder that is the working directory while the fixture lives.
class WordListFixture {
public:
    WordListFixture()
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_folder.folder());
    }
    ~WordListFixture() { std::filesystem::current_path(m_previous); }

    // The heading as it stands, then each entry line ("English,Sesotho") in its stored, scrambled form.
    void write(std::string_view heading, const std::vector<std::string>& entries) const
    {
        m_folder.write("mantswe.tlo", wordListBytes(heading, entries));
    }

private:
    TemporaryFolder m_folder;
    std::filesystem::path m_previous;
};
