#include "TopicFolder.h"

#include "SourceForm.h"
#include "files/FileBytes.h"
#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"

#include "wordlist/IoError.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

namespace {

using TopicFolder::headingFileName;

// One entry as written in its topic file, with the code page 1252 bytes it is sorted and compared by.
struct TopicEntry {
    std::string english;
    std::string sesotho;
    std::string line;
    std::string place;
};

std::string placeOf(const std::filesystem::path& file, std::size_t lineNumber)
{
    return TerminalText::fromUtf8(file.string()) + ":" + std::to_string(lineNumber);
}

std::string quotedTerm(std::string_view codePageBytes) { return '"' + TerminalText::fromWordList(codePageBytes) + '"'; }

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

class FolderReader {
public:
    explicit FolderReader(const std::filesystem::path& folder)
        : m_folder(folder)
    {
    }

    // Reads the heading and every topic; throws RefusedTopics once every file has been read.
    void read()
    {
        const std::vector<std::filesystem::path> topics = topicFiles();
        if (topics.empty() && m_problems.empty()) {
            const std::string folder = TerminalText::fromUtf8(m_folder.string());
            std::error_code missing;
            if (!std::filesystem::exists(m_folder / headingFileName, missing)) {
                refuse(folder,
                    "not a topic folder: it has neither " + std::string(headingFileName) + " nor a topic file (*.txt)");
                throw RefusedTopics(std::move(m_problems));
            }
            refuse(folder, "no topic files: the entries go in *.txt files beside " + std::string(headingFileName));
        }
        m_heading = readHeading();
        for (const std::filesystem::path& file : topics)
            readTopic(file);
        if (!m_problems.empty())
            throw RefusedTopics(std::move(m_problems));
    }

    std::string source()
    {
        std::sort(m_entries.begin(), m_entries.end(), [](const TopicEntry& a, const TopicEntry& b) {
            return a.english != b.english ? a.english < b.english : a.sesotho < b.sesotho;
        });
        std::string text = m_heading + '\n';
        for (const TopicEntry& entry : m_entries)
            text.append(entry.line).append("\n");
        return text;
    }

    std::vector<TopicFolderEntry> entries() const
    {
        std::vector<TopicFolderEntry> all;
        all.reserve(m_entries.size());
        for (const TopicEntry& entry : m_entries) {
            const EntryView terms = SourceForm::splitEntry(entry.line, 0); // every kept line has its comma
            all.push_back({ entry.place, std::string(terms.english), std::string(terms.sesotho) });
        }
        return all;
    }

private:
    void refuse(std::string place, std::string reason)
    {
        m_problems.push_back({ std::move(place), std::move(reason) });
    }

    std::optional<std::string> read(const std::filesystem::path& file)
    {
        try {
            return FileBytes::readAll(file);
        } catch (const IoError& error) {
            refuse(TerminalText::fromUtf8(file.string()), error.what());
            return std::nullopt;
        }
    }

    std::string readHeading()
    {
        const std::filesystem::path file = m_folder / headingFileName;
        const std::optional<std::string> text = read(file);
        if (!text)
            return {};
        const std::vector<std::string_view> lines = SourceForm::lines(*text);
        if (lines.size() > 1)
            refuse(placeOf(file, 2), "the heading file holds the heading line only");
        try {
            static_cast<void>(SourceForm::lineBytes(lines.empty() ? std::string_view() : lines.front(), 1));
        } catch (const RefusedLine& refused) {
            refuse(placeOf(file, 1), refused.reason());
        }
        return lines.empty() ? std::string() : std::string(lines.front());
    }

    // Every *.txt file but the heading, in byte order of their names so problems come in a fixed order.
    std::vector<std::filesystem::path> topicFiles()
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
            const std::filesystem::path& path = it->path();
            std::error_code notAFile;
            if (path.extension() == ".txt" && path.filename() != headingFileName && it->is_regular_file(notAFile))
                files.push_back(path);
        }
        if (error)
            refuse(TerminalText::fromUtf8(m_folder.string()), IoError::fromErrno(error.value()).what());
        std::sort(files.begin(), files.end());
        return files;
    }

    void readTopic(const std::filesystem::path& file)
    {
        const std::optional<std::string> text = read(file);
        if (!text)
            return;
        const std::vector<std::string_view> lines = SourceForm::lines(*text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (isBlank(line) || line.starts_with('#'))
                continue;
            const std::size_t lineNumber = i + 1;
            std::string place = placeOf(file, lineNumber);
            std::string bytes;
            EntryView terms;
            try {
                bytes = SourceForm::lineBytes(line, lineNumber);
                terms = SourceForm::splitEntry(bytes, lineNumber);
            } catch (const RefusedLine& refused) {
                refuse(std::move(place), refused.reason());
                continue;
            }
            TopicEntry entry { std::string(terms.english), std::string(terms.sesotho), std::string(line),
                std::move(place) };
            if (entry.english.empty() || entry.sesotho.empty()) {
                refuse(std::move(entry.place),
                    std::string(entry.english.empty() ? "empty English term" : "empty Sesotho term")
                        + ": the entry could never be found");
                continue;
            }
            if (!isNew(entry))
                continue;
            m_entries.push_back(std::move(entry));
        }
    }

    // Each English term is listed once: a second listing repeats the entry or gives the term a second
    // meaning that only a sense in brackets can tell apart.
    bool isNew(const TopicEntry& entry)
    {
        const auto [first, inserted] = m_firstPlace.try_emplace(entry.english, m_entries.size());
        if (inserted)
            return true;
        const TopicEntry& earlier = m_entries[first->second];
        if (earlier.sesotho == entry.sesotho) {
            refuse(entry.place, "the same entry as " + earlier.place);
        } else {
            const std::string howToTell = entry.english.find(" (") == std::string::npos
                ? "tell the senses apart in brackets, e.g. " + quotedTerm(entry.english + " (sense)")
                : "give the two senses different words in brackets";
            refuse(entry.place,
                "English term " + quotedTerm(entry.english) + " is also at " + earlier.place + " with the Sesotho "
                    + quotedTerm(earlier.sesotho) + "; " + howToTell + ", or give both Sesotho terms in one entry");
        }
        return false;
    }

    std::filesystem::path m_folder;
    std::string m_heading;
    std::vector<TopicEntry> m_entries;
    std::map<std::string, std::size_t> m_firstPlace;
    std::vector<TopicProblem> m_problems;
};

std::string problemSummary(const std::vector<TopicProblem>& problems)
{
    std::string text;
    for (const TopicProblem& problem : problems)
        text += problem.place + ": " + problem.reason + '\n';
    return text;
}

}

RefusedTopics::RefusedTopics(std::vector<TopicProblem> problems)
    : std::runtime_error(problemSummary(problems))
    , m_problems(std::move(problems))
{
}

namespace TopicFolder {

std::string source(const std::filesystem::path& folder)
{
    FolderReader reader(folder);
    reader.read();
    return reader.source();
}

std::vector<TopicFolderEntry> entries(const std::filesystem::path& folder)
{
    FolderReader reader(folder);
    reader.read();
    return reader.entries();
}

std::string pack(const std::filesystem::path& folder) { return SourceForm::pack(source(folder)); }

}
