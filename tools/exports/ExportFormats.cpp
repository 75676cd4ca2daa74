#include "ExportFormats.h"

#include "DictdExport.h"
#include "ExportFolder.h"
#include "Glossary.h"
#include "OdsExport.h"
#include "StarDictExport.h"
#include "TsvExport.h"
#include "files/FileBytes.h"
#include "files/OutputPlace.h"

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

// Text on one line: control characters (line ends, TABs) become spaces, so a heading or a licence of
// several lines cannot add lines to a dictionary's description.
std::string oneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return text;
}

// The list's heading as one line of UTF-8, for the dictionaries' names.
std::string headingText(const WordStore& store)
{
    const std::string text = oneLine(Cp1252::toUtf8(store.heading()));
    return text.empty() ? std::string("Lerutapho") : text;
}

DictionaryInfo infoFor(const Direction& direction, const std::string& heading, const ExportFormats::Details& details)
{
    const std::string languages(direction.languages);
    return { std::string(direction.fileStem), heading + " (" + languages + ")",
        languages + " dictionary made from the word list \"" + heading + "\" by lerutapho-wordlist "
            + BuildInfo::version + ".",
        BuildInfo::webAddress, oneLine(details.licence), ExportFormats::exportDate() };
}

using DictionaryWriter = void (*)(const Glossary&, const DictionaryInfo&, ExportFolder&);
using FileNames = std::vector<std::string> (*)(const std::string&);

// What the hidden folder of an earlier export may hold, of either format.
std::vector<std::string> anyExportNames(const std::string& stem)
{
    std::vector<std::string> names = StarDictExport::fileNames(stem);
    for (std::string& name : DictdExport::fileNames(stem))
        names.push_back(std::move(name));
    return names;
}

ExportFormats::Export dictionaries(const WordStore& store, const std::filesystem::path& outFolder,
    const ExportFormats::Details& details, std::filesystem::path& concerned, const TermLimits& limits, FormOrder order,
    FileNames fileNames, DictionaryWriter writeDictionary)
{
    // An ending signal removes the hidden folders and their files; it must be caught from the first
    // folder made to the last one swapped in.
    const EndingSignals::RemovalOnSignal removalOnSignal;
    ExportFormats::Export result;
    const std::string heading = headingText(store);
    FolderLocks locks;
    std::vector<std::unique_ptr<ExportFolder>> folders;
    for (const Direction& direction : directions) {
        // A term the format cannot hold is found before any folder is touched, where the first
        // direction finds it; the second direction's headwords can still be refused further on.
        std::optional<Glossary> glossary;
        concerned.clear();
        glossary.emplace(store, direction.headwords, limits, order);
        if (direction.headwords == Column::English) {
            result.leftOutLines = glossary->leftOutLines();
            // The folders as the links lead to them from the export's folder, open, so that nothing on
            // the way can change under the export; then locked, and only then looked into.
            concerned = outFolder;
            const OutputPlaces::OpenFolder out = OutputPlaces::openFolder(outFolder);
            std::vector<OutputPlace> places;
            for (const Direction& each : directions) {
                concerned = outFolder / each.fileStem;
                places.push_back(OutputPlaces::findIn(out.fd.get(), out.path, std::string(each.fileStem)));
            }
            std::vector<const OutputPlace*> toLock;
            for (const OutputPlace& place : places)
                toLock.push_back(&place);
            concerned = outFolder;
            locks.lock(toLock, details.waiting);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const std::string stem(directions[i].fileStem);
                concerned = outFolder / stem;
                folders.push_back(std::make_unique<ExportFolder>(
                    std::move(places[i]), concerned, fileNames(stem), anyExportNames(stem)));
            }
        }
        ExportFolder& folder = *folders[static_cast<std::size_t>(&direction - directions)];
        concerned = folder.shown();
        writeDictionary(*glossary, infoFor(direction, heading, details), folder);
    }
    std::vector<ExportFolder*> all;
    for (const auto& folder : folders)
        all.push_back(folder.get());
    ExportFolder::swapIn(all, concerned);
    // The files where they are, the links followed.
    for (const ExportFolder* folder : all) {
        std::vector<std::string> names = folder->written();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            result.written.push_back(folder->place().path / name);
    }
    return result;
}

// One file in the export's folder, the table or the spreadsheet, written under the folder's lock.
ExportFormats::Export singleFile(const std::filesystem::path& outFolder, std::string_view name, const std::string& bytes,
    const ExportFormats::Details& details, std::filesystem::path& concerned)
{
    concerned = outFolder;
    const OutputPlaces::OpenFolder out = OutputPlaces::openFolder(outFolder);
    concerned = outFolder / name;
    const OutputPlace place = OutputPlaces::findIn(out.fd.get(), out.path, std::string(name));
    FolderLocks locks;
    const OutputPlace* const toLock[] = { &place };
    locks.lock(toLock, details.waiting);
    FileBytes::writeReplacing(place, bytes);
    return { { place.path }, {} };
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
    if (name == "ods")
        return Format::Ods;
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
        return singleFile(folder, tableFile, TsvExport::write(store), details, concerned);
    case Format::Ods:
        break;
    }
    concerned.clear();
    return singleFile(folder, spreadsheetFile, OdsExport::write(store), details, concerned);
}
