#include "ExportFormats.h"

#include "DictdExport.h"
#include "ExportFolder.h"
#include "Glossary.h"
#include "StarDictExport.h"
#include "TsvExport.h"
#include "files/FileBytes.h"

#include "BuildInfo.h"
#include "text/Cp1252.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

struct Direction {
    Column headwords;
    std::string_view fileStem;
    std::string_view languages;
};

constexpr Direction directions[] = {
    { Column::English, ExportFormats::dictionaryFolders[0], "English-Sesotho" },
    { Column::Sesotho, ExportFormats::dictionaryFolders[1], "Sesotho-English" },
};

// The list's heading as one line of UTF-8, for the dictionaries' names.
std::string headingText(const WordStore& store)
{
    std::string text = Cp1252::toUtf8(store.heading());
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return text.empty() ? std::string("Lerutapho") : text;
}

DictionaryInfo infoFor(const Direction& direction, const std::string& heading, const ExportFormats::Details& details)
{
    const std::string languages(direction.languages);
    return { std::string(direction.fileStem), heading + " (" + languages + ")",
        languages + " dictionary made from the word list \"" + heading + "\" by lerutapho-wordlist "
            + BuildInfo::version + ".",
        BuildInfo::webAddress, details.licence, ExportFormats::exportDate() };
}

using DictionaryWriter = void (*)(const Glossary&, const DictionaryInfo&, ExportFolder&);

ExportFormats::Export dictionaries(const WordStore& store, const std::filesystem::path& outFolder,
    const ExportFormats::Details& details, std::filesystem::path& concerned, const TermLimits& limits, FormOrder order,
    std::vector<std::string> (*fileNames)(const std::string&), DictionaryWriter writeDictionary)
{
    // An ending signal removes the hidden folders and their files; it must be caught from the first
    // folder made to the last one swapped in.
    const EndingSignals::RemovalOnSignal removalOnSignal;
    ExportFormats::Export result;
    const std::string heading = headingText(store);
    std::vector<std::unique_ptr<ExportFolder>> folders;
    for (const Direction& direction : directions) {
        // A term the format cannot hold is found before any folder is touched, where the first
        // direction finds it; the second direction's headwords can still be refused further on.
        std::optional<Glossary> glossary;
        if (direction.headwords == Column::English) {
            concerned.clear();
            glossary.emplace(store, direction.headwords, limits, order);
            result.leftOutLines = glossary->leftOutLines();
            for (const Direction& each : directions) {
                concerned = outFolder / each.fileStem;
                folders.push_back(std::make_unique<ExportFolder>(concerned, fileNames(std::string(each.fileStem))));
            }
        } else {
            concerned.clear();
            glossary.emplace(store, direction.headwords, limits, order);
        }
        ExportFolder& folder = *folders[static_cast<std::size_t>(&direction - directions)];
        concerned = folder.target();
        writeDictionary(*glossary, infoFor(direction, heading, details), folder);
    }
    std::vector<ExportFolder*> all;
    for (const auto& folder : folders)
        all.push_back(folder.get());
    concerned = outFolder;
    ExportFolder::swapIn(all);
    for (const ExportFolder* folder : all) {
        std::vector<std::string> names = folder->written();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            result.written.push_back(outFolder / folder->target().filename() / name);
    }
    return result;
}

}

std::optional<ExportFormats::Format> ExportFormats::formatNamed(std::string_view name)
{
    if (name == "stardict")
        return Format::StarDict;
    if (name == "dictd")
        return Format::Dictd;
    if (name == "tsv")
        return Format::Tsv;
    return std::nullopt;
}

std::string ExportFormats::exportDate()
{
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && seconds >= 0)
            now = static_cast<std::time_t>(seconds);
    }
    std::tm day {};
    ::gmtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

ExportFormats::Export ExportFormats::write(Format format, const WordStore& store, const std::filesystem::path& folder,
    const Details& details, std::filesystem::path& concerned)
{
    switch (format) {
    case Format::StarDict:
        return dictionaries(store, folder, details, concerned, { "StarDict", StarDictExport::maxHeadwordBytes },
            FormOrder::StarDict, StarDictExport::fileNames, StarDictExport::write);
    case Format::Dictd:
        return dictionaries(store, folder, details, concerned, { .formatName = "DICT", .refuseServerWords = true },
            FormOrder::Dictd, DictdExport::fileNames, DictdExport::write);
    case Format::Tsv:
        break;
    }
    const std::string table = TsvExport::write(store);
    concerned = folder / tableFile;
    FileBytes::writeReplacing(concerned, table);
    return { { concerned }, {} };
}
