#pragma once

#include <string>

// One file of an export, made in memory in full before anything is written.
struct ExportFile {
    std::string name; // within the output folder
    std::string bytes;
};

// What an exported dictionary says about itself. UTF-8, each a single line.
struct DictionaryInfo {
    std::string fileStem; // "lerutapho-en-st"
    std::string bookName;
    std::string description;
    std::string webAddress;
};
