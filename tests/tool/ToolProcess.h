#pragma once

// The tool's executable run as a process of its own, for what only a separate process shows: signals,
// resource limits, another user's rights, processes running at once.
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ToolProcess {

// The exit status a child uses to say that the case cannot be run here.
constexpr int skipped = 77;

struct Ending {
    int exitStatus = -1; // -1 when ended by a signal
    int signalNumber = 0;
    std::string err;
};

inline Ending ending(int waitStatus, std::string err)
{
    if (WIFSIGNALED(waitStatus))
        return { -1, WTERMSIG(waitStatus), std::move(err) };
    return { WEXITSTATUS(waitStatus), 0, std::move(err) };
}

// Reads what the child writes to `fd` until it closes it, then waits for the child.
inline Ending collect(pid_t child, int fd)
{
    std::string text;
    std::array<char, 4096> buffer {};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return ending(status, std::move(text));
}

struct Launch {
    std::vector<std::string> arguments;
    std::function<void()> inChild = [] {}; // before the program starts: limits, user, standard output
    std::function<void(pid_t)> inParent = [](pid_t) {}; // once the child exists, before the program starts
    std::string standardOutput = "/dev/null"; // the file standard output goes to
};

// The executable, started; finish() waits for it.
struct Started {
    pid_t pid = -1;
    int errFd = -1;
};

inline Started start(const Launch& launch)
{
    std::array<int, 2> errPipe {};
    std::array<int, 2> goPipe {};
    if (::pipe2(errPipe.data(), O_CLOEXEC) != 0 || ::pipe2(goPipe.data(), O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(errPipe[0]);
        ::close(goPipe[1]);
        char go = 0;
        while (::read(goPipe[0], &go, 1) < 0 && errno == EINTR) { }
        ::dup2(errPipe[1], STDERR_FILENO);
        const int out = ::open(launch.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(out, STDOUT_FILENO);
        launch.inChild();
        std::vector<char*> argv { const_cast<char*>(LERUTAPHO_TOOL_EXECUTABLE) };
        for (const std::string& argument : launch.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    ::close(goPipe[0]);
    launch.inParent(child);
    ::close(goPipe[1]);
    return { child, errPipe[0] };
}

inline Ending finish(const Started& started) { return collect(started.pid, started.errFd); }

// Runs the tool's executable; its standard error is returned.
inline Ending runExecutable(const Launch& launch) { return finish(start(launch)); }

// Runs `body` in a child process of this test, which reports through its exit status and what it
// writes to `out`; for changes that must not reach the test process, such as mounts.
inline Ending runForked(const std::function<int(std::ostream& out)>& body)
{
    std::array<int, 2> outPipe {};
    if (::pipe(outPipe.data()) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(outPipe[0]);
        std::ostringstream out;
        const int status = body(out);
        const std::string text = out.str();
        (void)!::write(outPipe[1], text.data(), text.size());
        ::_exit(status);
    }
    ::close(outPipe[1]);
    return collect(child, outPipe[0]);
}

inline void setLimit(int resource, rlim_t bytes)
{
    const rlimit limit { bytes, bytes };
    ::setrlimit(resource, &limit);
}

// Sends `signalNumber` to the child the moment a file or folder is made in `folder`, through the
// folder's change notice (F_NOTIFY); for SIGXFSZ, sets a file size limit of `sizeLimit` bytes instead.
// `available` turns false where the system gives no change notices for folders.
class SignalOnCreate {
public:
    SignalOnCreate(Launch& launch, const std::filesystem::path& folder, int signalNumber, rlim_t sizeLimit)
    {
        if (signalNumber == SIGXFSZ) {
            launch.inChild = [sizeLimit] { setLimit(RLIMIT_FSIZE, sizeLimit); };
            return;
        }
        launch.inParent = [this, folder, signalNumber](pid_t child) {
            m_notice = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (m_notice < 0 || ::fcntl(m_notice, F_SETSIG, signalNumber) != 0 || ::fcntl(m_notice, F_SETOWN, child) != 0
                || ::fcntl(m_notice, F_NOTIFY, DN_CREATE) != 0)
                m_available = false;
        };
    }
    ~SignalOnCreate()
    {
        if (m_notice >= 0)
            ::close(m_notice);
    }
    SignalOnCreate(const SignalOnCreate&) = delete;
    SignalOnCreate& operator=(const SignalOnCreate&) = delete;

    [[nodiscard]] bool available() const { return m_available; }

private:
    int m_notice = -1;
    bool m_available = true;
};

// Every file under a folder with its bytes, by its path inside it; a folder by its path and "/".
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            files[name + "/"] = "";
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        files[name] = { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }
    return files;
}

}
