#include "StarDictExport.h"

#include "DictzipFile.h"
#include "ExportFolder.h"
#include "Glossary.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

void appendBigEndian32(std::string& bytes, std::size_t value)
{
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too large for a StarDict dictionary, whose offsets are 32 bits");
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// "2026-12-15" as StarDict writes dates: "2026.12.15".
std::string starDictDate(std::string date)
{
    std::replace(date.begin(), date.end(), '-', '.');
    return date;
}

}

std::vector<std::string> StarDictExport::fileNames(const std::string& stem)
{
    return { stem + ".ifo", stem + ".idx", stem + ".dict.dz", stem + ".dict", stem + ".syn" };
}

void StarDictExport::appendArticle(std::string& text, std::span<const ArticleLine> lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        appendArticleLine(text, lines[i]);
    }
}

void StarDictExport::write(const Glossary& glossary, const DictionaryInfo& info, ExportFolder& folder)
{
    DictzipFile dict;
    OutputFile idx = folder.create(info.fileStem + ".idx");
    std::size_t wordCount = 0;
    std::string article;
    std::string entry;
    glossary.forEachArticle([&](std::string_view form, std::span<const ArticleLine> lines) {
        article.clear();
        appendArticle(article, lines);
        entry.clear();
        Cp1252::appendAsUtf8(entry, form);
        entry += '\0';
        appendBigEndian32(entry, dict.size());
        appendBigEndian32(entry, article.size());
        if (dict.size() + article.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too large for a StarDict dictionary, whose offsets are 32 bits");
        dict.write(article);
        idx.write(entry);
        ++wordCount;
    });
    const std::size_t idxSize = idx.size();
    idx.finish();
    OutputFile dictFile = folder.create(info.fileStem + ".dict.dz");
    dict.finishInto(dictFile);
    dictFile.finish();

    std::string ifo = "StarDict's dict ifo file\nversion=2.4.2\n";
    ifo += "bookname=" + info.bookName + '\n';
    ifo += "wordcount=" + std::to_string(wordCount) + '\n';
    ifo += "idxfilesize=" + std::to_string(idxSize) + '\n';
    ifo += "website=" + info.webAddress + '\n';
    ifo += "description=" + info.description;
    if (!info.licence.empty())
        ifo += " Licence of the word list: " + info.licence + '.';
    ifo += '\n';
    ifo += "date=" + starDictDate(info.date) + '\n';
    ifo += "sametypesequence=m\n";
    // The .ifo makes the folder a dictionary to StarDict programs: it gets its name only at the swap.
    OutputFile ifoFile = folder.create(info.fileStem + ".ifo", ExportFolder::Marker::AtSwap);
    ifoFile.write(ifo);
    ifoFile.finish();
}
