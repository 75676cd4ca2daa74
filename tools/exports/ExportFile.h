#pragma once

#include <string>

// One file of an export that is made in memory in full before anything is written.
struct ExportFile {
    std::string name; // within the output folder
    std::string bytes;
};

// What an exported dictionary says about itself. UTF-8, each a single line.
struct DictionaryInfo {
    std::string fileStem; // "lerutapho-en-st", also the name of the dictionary's folder
    std::string bookName;
    std::string description;
    std::string webAddress;
    std::string licence; // the word list's licence, or empty when it was not given
    std::string date; // the day of the export, "2026-12-15"
};
