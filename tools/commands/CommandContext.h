#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// A failure of a step that concerns another file than the step's own, such as one output of several:
// runStep reports the error against that file.
struct FailureAt {
    std::filesystem::path file;
    std::exception_ptr error;
};

// What a command works with: its name, for its messages, and where its result and its errors go. The
// steps every command takes are here, so each reports its failures the same way.
class CommandContext {
public:
    CommandContext(std::string_view command, std::ostream& out, std::ostream& err);

    [[nodiscard]] std::string_view command() const { return m_command; }
    [[nodiscard]] std::ostream& out() const { return m_out; }
    [[nodiscard]] std::ostream& err() const { return m_err; }

    // "lerutapho-wordlist: COMMAND: FILE: MESSAGE" on the error stream.
    void reportError(const std::filesystem::path& file, std::string_view message) const;

    // A wrong command line for this command: "COMMAND: MESSAGE" and a pointer to its help.
    int usageError(std::string_view message) const;

    // Runs one step of the command on `file`: a refused line or topic folder, an input/output error,
    // memory running out or a result too large for its format is reported against that file (a topic
    // folder's faults each at its own file and line). Returns whether the step went through.
    bool runStep(const std::filesystem::path& file, const std::function<void()>& step) const;

    // An output that is the input file itself, under any name, is refused before anything is written;
    // returns whether it was.
    bool refusesInputItself(const std::filesystem::path& input, const std::filesystem::path& output) const;

    // Reads one file, turns it into the other form and writes it; a refusal or an input/output error
    // is reported against the file it concerns, and nothing is written unless the conversion
    // succeeded. Returns the exit status.
    int convertFile(const std::string& input, const std::string& output,
        const std::function<std::string(const std::string&)>& convert) const;

private:
    std::string_view m_command;
    std::ostream& m_out;
    std::ostream& m_err;
};
