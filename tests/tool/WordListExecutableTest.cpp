// The tool as a process: what only a separate process shows, such as signals, resource limits, another
// user's rights, a full or read-only file system and a failing standard output.
#include "commands/WordListTool.h"

#include "ToolProcess.h"

#include "support/TemporaryFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace ToolProcess;

namespace {

class WordListExecutable : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder() / "out");
        write("mantswe.txt", "H\ndog,ntja\n");
    }

    // A source whose packed form is about `bytes` long.
    std::string writeLargeSource(const std::string& name, std::size_t bytes) const
    {
        std::string source = "H\n";
        while (source.size() < bytes / 2)
            source += "word" + std::to_string(source.size()) + ",lentsoe le leholo\n";
        return write(name, source);
    }
};

}

// A signal that ends the tool while it writes removes the temporary file and leaves the old output as
// it was; the tool then ends with that signal. The signals arrive the moment the temporary file is
// created: the folder's change notice is set to send them (F_NOTIFY), and the file size limit sends
// SIGXFSZ on the first write past it.
TEST_F(WordListExecutable, SignalWhileWritingLeavesNoTemporaryFile)
{
    const std::string source = writeLargeSource("large.txt", 64 * 1024);
    write("out/mantswe.tlo", "old bytes");
    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP, SIGXFSZ }) {
        SCOPED_TRACE(::strsignal(signalNumber));
        Launch launch { { "pack", source, path("out/mantswe.tlo") } };
        const SignalOnCreate signal(launch, folder() / "out", signalNumber, 4096);
        const Ending end = runExecutable(launch);
        if (!signal.available())
            GTEST_SKIP() << "no change notices for folders here";
        EXPECT_EQ(end.signalNumber, signalNumber) << "exit status " << end.exitStatus << ": " << end.err;
        EXPECT_EQ(names("out"), std::set<std::string> { "mantswe.tlo" });
        EXPECT_EQ(read("out/mantswe.tlo"), "old bytes");
    }
}

// Running out of memory at any point is an error of the file being worked on, never a crash: every
// command ends with status 0 or 1 under any memory limit, and leaves no temporary file.
TEST_F(WordListExecutable, OutOfMemoryIsAnErrorOfTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit tried here";
#endif
    const std::string source = writeLargeSource("large.txt", 2 * 1024 * 1024);
    ASSERT_EQ(runExecutable({ { "pack", source, path("large.tlo") } }).exitStatus, 0);
    const auto limitedTo
        = [](rlim_t megabytes) { return [megabytes] { setLimit(RLIMIT_AS, megabytes * 1024 * 1024); }; };
    // The limits tried start where the program itself can start.
    rlim_t least = 1;
    while (least < 64 && runExecutable({ { "--version" }, limitedTo(least) }).exitStatus != 0)
        ++least;
    struct Command {
        std::vector<std::string> arguments;
        std::vector<std::string> files; // the files an error may be reported against
    };
    const std::vector<Command> commands {
        { { "pack", source, path("out/large.tlo") }, { source, path("out/large.tlo") } },
        { { "unpack", path("large.tlo"), path("out/large.txt") }, { path("large.tlo"), path("out/large.txt") } },
        { { "check", path("large.tlo") }, { path("large.tlo") } },
        // Every entry is a hit: the list fits where the lines of all its hits would not.
        { { "find", "word", path("large.tlo") }, { path("large.tlo") } },
        { { "export", "stardict", path("large.tlo"), path("out") },
            { path("large.tlo"), path("out"), path("out/lerutapho-en-st"), path("out/lerutapho-st-en") } },
        { { "export", "dictd", path("large.tlo"), path("out") },
            { path("large.tlo"), path("out"), path("out/lerutapho-en-st"), path("out/lerutapho-st-en") } },
    };
    for (const auto& [arguments, files] : commands) {
        bool refused = false;
        for (rlim_t megabytes = least; megabytes < least + 16; ++megabytes) {
            SCOPED_TRACE(arguments[0] + " under " + std::to_string(megabytes) + " MB");
            const Ending end = runExecutable({ arguments, limitedTo(megabytes) });
            ASSERT_EQ(end.signalNumber, 0) << end.err;
            ASSERT_TRUE(end.exitStatus == 0 || end.exitStatus == 1) << end.exitStatus << ": " << end.err;
            if (end.err.find("Cannot allocate memory (I/O error 12)\n") != std::string::npos) {
                refused = true;
                EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& file) {
                    return end.err
                        == "lerutapho-wordlist: " + arguments[0] + ": " + file
                        + ": Cannot allocate memory (I/O error 12)\n";
                })) << end.err;
            }
            std::set<std::string> hidden;
            for (const std::string& name : names("out"))
                if (name.starts_with('.'))
                    hidden.insert(name);
            ASSERT_EQ(hidden, std::set<std::string> {});
        }
        EXPECT_TRUE(refused) << arguments[0] << " never ran out of memory";
    }
}

// Only the user's own files are replaced: another user's file is refused even when anyone may write it
// (replacing it would make the running user its owner), and so is one the user could not open for
// writing, however the folder's rights stand; a file replaced keeps its mode.
TEST_F(WordListExecutable, OtherUsersFilesAreRefused)
{
    const bool asRoot = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    // The other user must reach the files: a temporary folder is its owner's alone.
    for (const auto& reached : { folder(), folder() / "out", folder() / "mantswe.txt" })
        std::filesystem::permissions(reached, std::filesystem::perms::all);
    const std::string readOnly = write("out/read-only.tlo", "old bytes");
    const std::string othersFile = write("out/others.tlo", "old bytes");
    const std::string ownFile = write("out/own.tlo", "old bytes");
    const std::string anyonesFile = write("out/anyones.tlo", "old bytes");
    ::chmod(anyonesFile.c_str(), 0666);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(ownFile.c_str(), 0640);
    if (asRoot) {
        ASSERT_EQ(::chown(readOnly.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(ownFile.c_str(), nobody, nobody), 0);
    }
    // The other user must also be able to reach the tool: a build under root's home folder is closed to it.
    const auto asUser = [asRoot] {
        if (asRoot
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0
                || ::access(LERUTAPHO_TOOL_EXECUTABLE, X_OK) != 0))
            ::_exit(skipped);
    };

    struct Case {
        std::string output;
        std::function<void()> user;
        int status;
        std::string err;
    };
    std::vector<Case> cases {
        { readOnly, asUser, 1, "lerutapho-wordlist: pack: " + readOnly + ": File access denied\n" },
        { ownFile, asUser, 0, "" },
    };
    if (asRoot) {
        // Only root can give a file to someone else; root itself is refused another user's file too.
        const auto refused = [](const std::string& file, uid_t owner) {
            return "lerutapho-wordlist: pack: " + file + ": another user's file (owner " + std::to_string(owner)
                + "): it is not replaced, though you may write to it\n";
        };
        cases.push_back({ othersFile, asUser, 1, refused(othersFile, 0) });
        cases.push_back({ anyonesFile, asUser, 1, refused(anyonesFile, 0) });
        cases.push_back({ readOnly, [] {}, 1, refused(readOnly, nobody) });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        struct stat before { };
        ASSERT_EQ(::stat(c.output.c_str(), &before), 0);
        const Ending end = runExecutable({ { "pack", path("mantswe.txt"), c.output }, c.user });
        if (end.exitStatus == skipped)
            GTEST_SKIP() << "cannot run the tool as another user";
        EXPECT_EQ(end.exitStatus, c.status);
        EXPECT_EQ(end.err, c.err);
        struct stat after { };
        ASSERT_EQ(::stat(c.output.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(c.status != 0, read("out/" + std::filesystem::path(c.output).filename().string()) == "old bytes");
    }
    EXPECT_EQ(names("out"), (std::set<std::string> { "read-only.tlo", "others.tlo", "own.tlo", "anyones.tlo" }));
}

// A full or read-only file system is reported in words with the system's number, and nothing is
// left on it. Each case mounts a small file system in a private mount namespace of a child process;
// where that is not allowed, the test is skipped.
TEST_F(WordListExecutable, FileSystemErrorsInWords)
{
    const std::string source = writeLargeSource("large.txt", 256 * 1024);
    struct Case {
        const char* options;
        unsigned long flags;
        std::string err;
    };
    const Case cases[] = {
        { "size=64k", 0, "No space left on device (I/O error 28)" },
        { "size=64k", MS_RDONLY, "Read-only file system (I/O error 30)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const std::string output = path("out/mantswe.tlo");
        const Ending end = runForked([&](std::ostream& report) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", path("out").c_str(), "tmpfs", c.flags, c.options) != 0)
                return skipped;
            std::ostringstream out;
            const std::vector<std::string> arguments { "pack", source, output };
            const int status = WordListTool::run(arguments, out, report);
            for (const auto& entry : std::filesystem::directory_iterator(path("out")))
                report << "left behind: " << entry.path().filename().string() << '\n';
            return status;
        });
        if (end.exitStatus == skipped)
            GTEST_SKIP() << "cannot mount a file system here";
        EXPECT_EQ(end.exitStatus, 1);
        EXPECT_EQ(end.err, "lerutapho-wordlist: pack: " + output + ": " + c.err + "\n");
    }
}

// A report that cannot be written is a failure: check on a full or a closed standard output ends with
// status 1 and says why.
TEST_F(WordListExecutable, LostReportIsAFailure)
{
    ASSERT_EQ(runExecutable({ { "pack", path("mantswe.txt"), path("mantswe.tlo") } }).exitStatus, 0);
    struct Case {
        std::function<void()> standardOutput;
        std::string err;
    };
    const Case cases[] = {
        { [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); }, "No space left on device (I/O error 28)" },
        { [] { ::close(STDOUT_FILENO); }, "Bad file descriptor (I/O error 9)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Ending end = runExecutable({ { "check", path("mantswe.tlo") }, c.standardOutput });
        EXPECT_EQ(end.exitStatus, 1);
        EXPECT_EQ(end.err, "lerutapho-wordlist: standard output: " + c.err + "\n");
    }
}

// An export that is ended or fails while it writes leaves the old dictionaries exactly as they were and
// nothing of its own: not when a signal ends it (the signals arrive the moment its first hidden folder
// is made, or, for SIGXFSZ, at the first write past the file size limit), nor on a full file system.
// Where the system gives no change notices for folders, or no private file system to fill, the test is
// skipped with that reason rather than passed without trying.
TEST_F(WordListExecutable, ExportIsAllOrNothing)
{
    const std::string small = path("small.tlo");
    const std::string large = path("large.tlo");
    ASSERT_EQ(runExecutable({ { "pack", path("mantswe.txt"), small } }).exitStatus, 0);
    ASSERT_EQ(runExecutable({ { "pack", writeLargeSource("large.txt", 256 * 1024), large } }).exitStatus, 0);
    for (const std::string format : { "stardict", "dictd" }) {
        SCOPED_TRACE(format);
        std::filesystem::remove_all(folder() / "out");
        std::filesystem::create_directory(folder() / "out");
        ASSERT_EQ(runExecutable({ { "export", format, small, path("out") } }).exitStatus, 0);
        const std::map<std::string, std::string> old = snapshot(folder() / "out");
        ASSERT_EQ(old.size(), format == "stardict" ? 8u : 6u);

        for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP, SIGXFSZ }) {
            SCOPED_TRACE(::strsignal(signalNumber));
            Launch launch { { "export", format, large, path("out") } };
            const SignalOnCreate signal(launch, folder() / "out", signalNumber, 16 * 1024);
            const Ending end = runExecutable(launch);
            if (!signal.available())
                GTEST_SKIP() << "no change notices for folders here";
            EXPECT_EQ(end.signalNumber, signalNumber) << "exit status " << end.exitStatus << ": " << end.err;
            EXPECT_EQ(snapshot(folder() / "out"), old);
        }

        const std::string output = path("out");
        const Ending end = runForked([&](std::ostream& report) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", output.c_str(), "tmpfs", 0, "size=64k") != 0)
                return skipped;
            std::ostringstream out;
            if (WordListTool::run(std::vector<std::string> { "export", format, small, output }, out, report) != 0)
                return 2;
            const std::map<std::string, std::string> before = snapshot(output);
            const int status
                = WordListTool::run(std::vector<std::string> { "export", format, large, output }, out, report);
            if (snapshot(output) != before)
                report << "the old dictionaries changed\n";
            return status;
        });
        if (end.exitStatus == skipped)
            GTEST_SKIP() << "cannot mount a file system here";
        EXPECT_EQ(end.exitStatus, 1);
        EXPECT_TRUE(end.err.starts_with("lerutapho-wordlist: export: " + output + "/lerutapho-"));
        EXPECT_TRUE(end.err.ends_with(": No space left on device (I/O error 28)\n")) << end.err;
    }
}
