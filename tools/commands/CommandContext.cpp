#include "CommandContext.h"

#include "WordListTool.h"
#include "files/FileBytes.h"
#include "files/ReplacementRules.h"
#include "messages/ErrorText.h"
#include "messages/RefusedLine.h"
#include "source/TopicFolder.h"

#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <cerrno>
#include <new>
#include <ostream>
#include <stdexcept>

CommandContext::CommandContext(std::string_view command, std::ostream& out, std::ostream& err)
    : m_command(command)
    , m_out(out)
    , m_err(err)
{
}

void CommandContext::reportError(const std::filesystem::path& file, std::string_view message) const
{
    m_err << WordListTool::programName << ": " << m_command << ": " << ErrorText::fileName(file) << ": " << message
          << '\n';
}

int CommandContext::usageError(std::string_view message) const
{
    const std::string command(m_command);
    return WordListTool::usageError(m_err, command + ": " + std::string(message),
        std::string(WordListTool::programName) + " " + command + " --help");
}

bool CommandContext::runStep(const std::filesystem::path& file, const std::function<void()>& step) const
{
    try {
        step();
        return true;
    } catch (const FailureAt& failure) {
        return runStep(failure.file, [&failure] { std::rethrow_exception(failure.error); });
    } catch (const RefusedLine& refused) {
        reportError(file, refused.what());
    } catch (const RefusedTopics& refused) {
        for (const TopicProblem& problem : refused.problems())
            reportError(problem.place, problem.reason);
        if (const std::size_t count = refused.problems().size(); count > 1)
            reportError(file, std::to_string(count) + " problems, nothing written");
    } catch (const IoError& error) {
        reportError(file, ErrorText::describe(error));
    } catch (const std::bad_alloc&) {
        // Memory running out is reported like the dictionary reports it, as an error of the file being
        // worked on.
        reportError(file, ErrorText::describe(IoError::fromErrno(ENOMEM)));
    } catch (const std::length_error& error) {
        reportError(file, error.what());
    }
    return false;
}

bool CommandContext::refusesInputItself(const std::filesystem::path& input, const std::filesystem::path& output) const
{
    if (!ReplacementRules::sameFile(input, output))
        return false;
    reportError(output, "is the input file itself; name another output file");
    return true;
}

int CommandContext::convertFile(const std::string& input, const std::string& output,
    const std::function<std::string(const std::string&)>& convert) const
{
    if (refusesInputItself(input, output))
        return WordListTool::exitRefused;
    std::string converted;
    const bool done = runStep(input, [&] { converted = convert(input); })
        && runStep(output, [&] { FileBytes::writeReplacing(output, converted); });
    return done ? WordListTool::exitSuccess : WordListTool::exitRefused;
}
