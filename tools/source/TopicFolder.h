#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One faulty line of a topic folder: where it is ("FILE:LINE", or a file alone) and what is wrong.
struct TopicProblem {
    std::string place;
    std::string reason;
};

// Every faulty line of a topic folder, in file and line order; nothing is packed while there is one.
class RefusedTopics : public std::runtime_error {
public:
    explicit RefusedTopics(std::vector<TopicProblem> problems);

    [[nodiscard]] const std::vector<TopicProblem>& problems() const { return m_problems; }

private:
    std::vector<TopicProblem> m_problems;
};

// One entry as its topic file has it (UTF-8), and where: "FILE:LINE".
struct TopicFolderEntry {
    std::string place;
    std::string english;
    std::string sesotho;
};

// The word list as maintainers edit it: a folder holding "heading.txt" (one line, the heading) and one
// UTF-8 file per topic ("family.txt", "food.txt", ...: every other *.txt file), each with one
// "English,Sesotho" entry a line. A line starting with "#" is a comment; blank lines are allowed.
namespace TopicFolder {

inline constexpr std::string_view headingFileName = "heading.txt";

// The single source form of the folder (see SourceForm): the heading, then every entry of every topic
// sorted by the code page 1252 bytes of its English term, then of its Sesotho term. Those are the
// bytes the dictionary holds and compares, so the packed file is in the dictionary's own byte order.
// Throws RefusedTopics naming each faulty line by its topic file and line number: a line refused by
// the source form's rules, an entry without a comma or with an empty term, the same entry twice, or
// one English term with two different Sesotho terms (the senses belong in brackets:
// "aunt (father's sister)"). A file that cannot be read is reported with the system's message.
[[nodiscard]] std::string source(const std::filesystem::path& folder);

// Every entry of the folder in file and line order, for checks of the list's content. Throws
// RefusedTopics for the same faults as `source`.
[[nodiscard]] std::vector<TopicFolderEntry> entries(const std::filesystem::path& folder);

// The word list file for the folder: SourceForm::pack of its source, so the same folder always gives
// the same bytes whatever the order the files are listed in.
[[nodiscard]] std::string pack(const std::filesystem::path& folder);

}
