#include "commands/WordListTool.h"

#include "messages/ErrorText.h"
#include "source/SourceForm.h"

#include "support/TemporaryFolderTest.h"
#include "support/UnixSocket.h"
#include "wordlist/IoError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome runTool(std::vector<std::string> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = WordListTool::run(arguments, out, err);
    return { status, out.str(), err.str() };
}

using WordListToolFiles = TemporaryFolderTest;

constexpr std::string_view source = "Lerutapho word list 1.0\ndog,ntja\nthank you,kea leboha\n";

}

// The tool's help and each command's help go to standard output with status 0, whatever else is on
// the command line.
TEST(WordListToolCommandLine, HelpGoesToStandardOutput)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string outStart;
    };
    const Case cases[] = {
        { { "--help" }, "Usage: lerutapho-wordlist COMMAND" },
        { { "pack", "--help" }, "Usage: lerutapho-wordlist pack SOURCE OUTPUT\n" },
        { { "unpack", "a", "--help" }, "Usage: lerutapho-wordlist unpack FILE OUTPUT\n" },
        { { "check", "--help" }, "Usage: lerutapho-wordlist check FILE\n" },
        { { "find", "--whole-word", "--help" },
            "Usage: lerutapho-wordlist find [--sesotho] [--whole-word] [--forms] QUERY" },
        { { "export", "--help" }, "Usage: lerutapho-wordlist export [--licence=TEXT] FORMAT LIST OUTDIR\n" },
        { { "--version" }, "lerutapho-wordlist 1." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(outcome.err, "");
    }
}

// A wrong command line gets status 2, nothing on standard output, and the reason on standard error
// with a pointer to the help: the command's own help once the command is known.
TEST(WordListToolCommandLine, UsageErrors)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string command; // empty where no command is known
        std::string reason;
    };
    const Case cases[] = {
        { {}, "", "no command given" },
        { { "compress", "a" }, "", "unknown command \"compress\"" },
        { { "pack", "a" }, "pack", "expects SOURCE OUTPUT, got 1 argument" },
        { { "check" }, "check", "expects FILE, got 0 arguments" },
        { { "unpack", "a", "b", "c" }, "unpack", "expects FILE OUTPUT, got 3 arguments" },
        { { "check", "-v", "a" }, "check", "unknown option -v" },
        { { "check", "--", "--help", "x" }, "check", "expects FILE, got 2 arguments" },
        { { "find", "--sesotho" }, "find", "expects QUERY [LIST], got 0 arguments" },
        { { "find", "a", "b", "c" }, "find", "expects QUERY [LIST], got 3 arguments" },
        { { "find", "--exact", "dog" }, "find", "unknown option --exact" },
        { { "find", "" }, "find", "the query is empty" },
        { { "export", "--sesotho", "tsv", "a", "b" }, "export", "unknown option --sesotho" },
        { { "export", "epub", "a", "b" }, "export", "unknown format \"epub\" (stardict, dictd, tsv or ods)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const std::string command = c.command.empty() ? "" : " " + c.command;
        const std::string reason = c.command.empty() ? c.reason : c.command + ": " + c.reason;
        const Outcome outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(
            outcome.err, "lerutapho-wordlist: " + reason + "\nTry \"lerutapho-wordlist" + command + " --help\".\n");
    }
}

// pack writes the file that SourceForm::pack makes, unpack gives the source back, and check reads it.
TEST_F(WordListToolFiles, PackUnpackAndCheckThroughFiles)
{
    write("mantswe.txt", source);
    Outcome outcome = runTool({ "pack", path("mantswe.txt"), path("mantswe.tlo") });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_EQ(read("mantswe.tlo"), SourceForm::pack(source));

    outcome = runTool({ "unpack", path("mantswe.tlo"), path("back.txt") });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(read("back.txt"), source);

    outcome = runTool({ "check", path("mantswe.tlo") });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find("\nDuplicate")),
        "Heading: Lerutapho word list 1.0\nEntries: 2\nCaption: Lerutapho word list 1.0 - 6 entries.");
    EXPECT_EQ(names(), (std::set<std::string> { "mantswe.txt", "mantswe.tlo", "back.txt" }));

    // Written files are ordinary data files, not the private mode of a temporary file.
    struct stat info { };
    ASSERT_EQ(::stat(path("mantswe.tlo").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "umask " << std::oct << info.st_mode;
}

// A refused source leaves no output and no temporary file behind, and an existing output untouched;
// the message names the file, the line and the reason.
TEST_F(WordListToolFiles, RefusalWritesNothing)
{
    const std::string faulty = std::string(source) + "ntja\n";
    write("mantswe.txt", faulty);
    Outcome outcome = runTool({ "pack", path("mantswe.txt"), path("new.tlo") });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
        "lerutapho-wordlist: pack: " + path("mantswe.txt")
            + ": line 4: no comma between the English and the Sesotho term\n");
    EXPECT_EQ(names(), std::set<std::string> { "mantswe.txt" });

    write("old.tlo", "old bytes");
    outcome = runTool({ "pack", path("mantswe.txt"), path("old.tlo") });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(read("old.tlo"), "old bytes");
    EXPECT_EQ(names(), (std::set<std::string> { "mantswe.txt", "old.tlo" }));

    write("lf.tlo", "H\r\nxay,q\nzb\r\n"); // unscrambles to "a," LF "b"
    outcome = runTool({ "unpack", path("lf.tlo"), path("lf.txt") });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
        "lerutapho-wordlist: unpack: " + path("lf.tlo")
            + ": line 2: column 3: an LF byte inside the line, which the source form cannot hold\n");
    EXPECT_FALSE(std::filesystem::exists(path("lf.txt")));
}

// Files that cannot be read or written are refused with the dictionary's own message and status 1;
// nothing is left behind.
TEST_F(WordListToolFiles, InputOutputErrors)
{
    write("mantswe.txt", source);
    std::filesystem::create_directory(m_dir / "folder");
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        { { "pack", path("absent.txt"), path("out.tlo") }, "pack: " + path("absent.txt") + ": File not found" },
        { { "pack", path("folder"), path("out.tlo") },
            "pack: " + path("folder") + ": not a topic folder: it has neither heading.txt nor a topic file (*.txt)" },
        { { "pack", path("mantswe.txt"), path("missing/out.tlo") },
            "pack: " + path("missing/out.tlo") + ": File not found" },
        { { "pack", path("mantswe.txt"), path("folder") }, "pack: " + path("folder") + ": File access denied" },
        { { "unpack", path("absent.tlo"), path("out.txt") }, "unpack: " + path("absent.tlo") + ": File not found" },
        { { "check", path("absent.tlo") }, "check: " + path("absent.tlo") + ": File not found" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "lerutapho-wordlist: " + c.err + "\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(names(), (std::set<std::string> { "mantswe.txt", "folder" }));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "folder"));
}

// check exits with 1 when the list has a duplicate or an entry no search can list, and prints the
// report all the same.
TEST_F(WordListToolFiles, CheckStatusFollowsFindings)
{
    write("clean.txt", "H\ndog,ntja\ncat, katse\n");
    write("faulty.txt", "H\ndog,ntja\ndog,ntja\n");
    ASSERT_EQ(runTool({ "pack", path("clean.txt"), path("clean.tlo") }).status, 0);
    ASSERT_EQ(runTool({ "pack", path("faulty.txt"), path("faulty.tlo") }).status, 0);

    const Outcome clean = runTool({ "check", path("clean.tlo") });
    EXPECT_EQ(clean.status, 0);
    EXPECT_NE(clean.out.find("Warnings: 1\n"), std::string::npos) << clean.out;

    const Outcome faulty = runTool({ "check", path("faulty.tlo") });
    EXPECT_EQ(faulty.status, 1);
    EXPECT_NE(faulty.out.find("  line 3: \"dog,ntja\": repeats line 2\n"), std::string::npos) << faulty.out;
    EXPECT_EQ(faulty.err, "");
}

// Only a regular file is replaced: a device, a FIFO or a socket given as the output is refused and
// stays what it was, and so is the input file itself under any name; nothing is written.
TEST_F(WordListToolFiles, RefusesOutputsThatAreNotToBeReplaced)
{
    write("mantswe.txt", source);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    const UnixSocket socket(m_dir / "socket");
    std::array<int, 2> pipeFds {};
    ASSERT_EQ(::pipe(pipeFds.data()), 0);
    // What /dev/stdout leads to when standard output is a pipe.
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(pipeFds[1]), m_dir / "link-to-pipe");
    std::filesystem::create_symlink("mantswe.txt", m_dir / "link-to-source");
    std::filesystem::create_hard_link(m_dir / "mantswe.txt", m_dir / "hard-link-to-source");
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) { // only root may make a device node: a copy of /dev/null
        ASSERT_EQ(::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }

    struct Case {
        std::string output;
        std::string err;
    };
    std::vector<Case> cases {
        { "fifo", "a FIFO (named pipe), not a regular file: it is not replaced" },
        { "socket", "a socket, not a regular file: it is not replaced" },
        { "link-to-pipe", "a FIFO (named pipe), not a regular file: it is not replaced" },
        { "mantswe.txt", "is the input file itself; name another output file" },
        { "link-to-source", "is the input file itself; name another output file" },
        { "hard-link-to-source", "is the input file itself; name another output file" },
    };
    if (asRoot)
        cases.push_back({ "null", "a character device, not a regular file: it is not replaced" });
    const std::set<std::string> before = names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome outcome = runTool({ "pack", path("mantswe.txt"), path(c.output) });
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "lerutapho-wordlist: pack: " + path(c.output) + ": " + c.err + "\n");
    }
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(read("mantswe.txt"), source);
    EXPECT_TRUE(std::filesystem::is_fifo(m_dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_socket(m_dir / "socket"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "link-to-pipe"));
    EXPECT_TRUE(!asRoot || std::filesystem::is_character_file(m_dir / "null"));
}

// A symbolic link given as the output is followed: the file it leads to is replaced, or made when it
// does not exist yet, and the link stays a link. A replaced file keeps its permissions.
TEST_F(WordListToolFiles, FollowsLinksAndKeepsPermissions)
{
    write("mantswe.txt", source);
    std::filesystem::create_directory(m_dir / "data");
    write("data/list.tlo", "old bytes");
    ::chmod(path("data/list.tlo").c_str(), 0604);
    std::filesystem::create_symlink("data/list.tlo", m_dir / "link");
    std::filesystem::create_symlink("link", m_dir / "link-to-link");
    std::filesystem::create_symlink("data/new.tlo", m_dir / "dangling");

    for (const std::string output : { "link-to-link", "dangling" }) {
        const Outcome outcome = runTool({ "pack", path("mantswe.txt"), path(output) });
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(std::filesystem::is_symlink(m_dir / output));
    }
    EXPECT_EQ(read("data/list.tlo"), SourceForm::pack(source));
    EXPECT_EQ(read("data/new.tlo"), SourceForm::pack(source));
    EXPECT_EQ(names(), (std::set<std::string> { "mantswe.txt", "data", "link", "link-to-link", "dangling" }));
    struct stat info { };
    ASSERT_EQ(::stat(path("data/list.tlo").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// Terms and file names reach the terminal escaped, and a very long term is cut short: no character
// of a word list or a source can move the cursor or reorder the line it is printed on.
TEST_F(WordListToolFiles, PrintsTermsAndNamesSafely)
{
    write("bidi.txt",
        "H\nabc\xE2\x80\xAE"
        "def,x\n");
    Outcome outcome = runTool({ "pack", path("bidi.txt"), path("out.tlo") });
    EXPECT_EQ(outcome.err,
        "lerutapho-wordlist: pack: " + path("bidi.txt")
            + ": line 2: column 4: \"\\u202E\" (U+202E) has no code page 1252 byte\n");

    const std::string longTerm(1'000'000, 'a');
    write("long.txt", "H\n\x1B[2J" + longTerm + ",x\n\x1B[2J" + longTerm + ",x\n");
    ASSERT_EQ(runTool({ "pack", path("long.txt"), path("long.tlo") }).status, 0);
    outcome = runTool({ "check", path("long.tlo") });
    EXPECT_NE(
        outcome.out.find("  line 3: \"\\x1B[2J" + std::string(76, 'a') + "... (1000004 bytes),x\": repeats line 2\n"),
        std::string::npos)
        << outcome.out.substr(0, 1000);
    EXPECT_LT(outcome.out.size(), 2000u);

    outcome = runTool({ "check", path("new\nline\x1B[0m.tlo") });
    EXPECT_EQ(outcome.err, "lerutapho-wordlist: check: " + path("new\\x0Aline\\x1B[0m.tlo") + ": File not found\n");
    outcome = runTool({ "pr\xE2\x80\xAEnt" });
    EXPECT_EQ(outcome.err, "lerutapho-wordlist: unknown command \"pr\\u202Ent\"\nTry \"lerutapho-wordlist --help\".\n");
}

// The dictionary's own messages stay as they are; any other system error gets the system's words
// with the number the window would show.
TEST(WordListToolErrors, SystemErrorsInWords)
{
    struct Case {
        int errnoValue;
        std::string text;
    };
    const Case cases[] = {
        { ENOENT, "File not found" },
        { EACCES, "File access denied" },
        { ENOSPC, "No space left on device (I/O error 28)" },
        { EROFS, "Read-only file system (I/O error 30)" },
        { ENOMEM, "Cannot allocate memory (I/O error 12)" },
        { EFBIG, "File too large (I/O error 27)" },
        { EIO, "Input/output error (I/O error 5)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText::describe(IoError::fromErrno(c.errnoValue)), c.text);
}

// A report that does not reach its reader is a failure, whatever the report said.
TEST_F(WordListToolFiles, FailedOutputIsAFailure)
{
    write("mantswe.txt", source);
    ASSERT_EQ(runTool({ "pack", path("mantswe.txt"), path("mantswe.tlo") }).status, 0);
    for (const auto& arguments :
        { std::vector<std::string> { "check", path("mantswe.tlo") }, std::vector<std::string> { "--help" } }) {
        std::ostringstream out;
        out.setstate(std::ios::badbit);
        std::ostringstream err;
        errno = 0;
        EXPECT_EQ(WordListTool::run(arguments, out, err), 1);
        EXPECT_EQ(err.str(), "lerutapho-wordlist: standard output: the output was not written\n");
    }
}

// find is the window's search over the named list: English part of word by default (with the final "s"
// rule), Sesotho and whole word on request, never the heading; one "english - sesotho" line per entry in
// list order, control characters spelled out; status 0 with entries, 1 without.
TEST_F(WordListToolFiles, FindPrintsTheWindowsResults)
{
    write(
        "list.txt", "Lerutapho dogs 1.0\ndog,ntja\nhotdog,sejo\nthe dogs,dintja\ncaf\xC3\xA9,khefi\nbell,tl\tokotsi\n");
    ASSERT_EQ(runTool({ "pack", path("list.txt"), path("list.tlo") }).status, 0);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    const Case cases[] = {
        { { "dogs" }, 0, "dog - ntja\nhotdog - sejo\nthe dogs - dintja\n" },
        { { "--whole-word", "dog" }, 0, "dog - ntja\n" },
        { { "--sesotho", "ntja" }, 0, "dog - ntja\nthe dogs - dintja\n" },
        { { "--sesotho", "--whole-word", "ntja" }, 0, "dog - ntja\n" },
        { { "Dog" }, 1, "" },
        { { "Lerutapho" }, 1, "" },
        { { "caf\xC3\xA9" }, 0, "caf\xC3\xA9 - khefi\n" },
        { { "caf\xC4\x9B" }, 1, "" },
        { { "--sesotho", "okotsi" }, 0, "bell - tl\\x09okotsi\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments { "find" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(path("list.tlo"));
        const Outcome outcome = runTool(arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }

    // Without a list named, mantswe.tlo in the working folder is searched.
    std::filesystem::copy_file(path("list.tlo"), path("mantswe.tlo"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    const Outcome local = runTool({ "find", "--whole-word", "dog" });
    std::filesystem::current_path(before);
    EXPECT_EQ(local.out, "dog - ntja\n");

    const Outcome missing = runTool({ "find", "dog", path("absent.tlo") });
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "lerutapho-wordlist: find: " + path("absent.tlo") + ": File not found\n");
}

// find --forms prints the exact hits first, unchanged, then for each base of the query that the list
// holds a "Forms of" line and the base's whole-word hits not printed yet; a base with no new hit joins
// the line before. Status 0 when anything was printed.
TEST_F(WordListToolFiles, FindWithFormsListsTheBasesEntries)
{
    write("list.txt",
        "Lerutapho forms 1.0\nto choose,ho kgetha\nthe chosen one,ya kgethilweng\nfood,dijo\nI like food,ke rata dijo\n"
        "walk,tsamaya\nlarge,-moholo -kgolo\n");
    ASSERT_EQ(runTool({ "pack", path("list.txt"), path("list.tlo") }).status, 0);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    const Case cases[] = {
        { { "--sesotho", "--whole-word", "--forms", "kgethilwe" }, 0,
            "Forms of kgethilwe: kgetha\nto choose - ho kgetha\n" },
        { { "--sesotho", "--whole-word", "kgethilwe" }, 1, "" },
        { { "--sesotho", "--forms", "kgethilwe" }, 0,
            "the chosen one - ya kgethilweng\nForms of kgethilwe: kgetha\nto choose - ho kgetha\n" },
        { { "--sesotho", "--forms", "lijo" }, 0, "Forms of lijo: dijo\nfood - dijo\nI like food - ke rata dijo\n" },
        { { "--sesotho", "--whole-word", "--forms", "dijo" }, 0, "food - dijo\nI like food - ke rata dijo\n" },
        { { "--sesotho", "--whole-word", "--forms", "moholo" }, 0,
            "Forms of moholo: -moholo, -kgolo\nlarge - -moholo -kgolo\n" },
        { { "--whole-word", "--forms", "walked" }, 0, "Forms of walked: walk\nwalk - tsamaya\n" },
        { { "--sesotho", "--forms", "xqzvile" }, 1, "" },
        { { "--forms", "blorfed" }, 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments { "find" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(path("list.tlo"));
        const Outcome outcome = runTool(arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }
}

// export makes OUTDIR and a folder per dictionary, and names every file it wrote, escaped; a refused
// term, an unreadable list, an OUTDIR that is not a folder, a folder in place that is not the export's
// own or an output that is the list itself is reported with status 1, and nothing is written or replaced.
TEST_F(WordListToolFiles, ExportWritesAllFilesOrNothing)
{
    write("list.txt", "Lerutapho 1.0\ndog,ntja\n");
    write("tab.txt", "Lerutapho 1.0\ndog,ntja\nbell,tl\tokotsi\n");
    write("long.txt", "Lerutapho 1.0\ndog,ntja\nbell," + std::string(300, 'o') + "\n");
    write("plugin.txt", "Lerutapho 1.0\n00-database-plugin,/usr/lib/x.so\ndog,ntja\n");
    for (const std::string name : { "list", "tab", "long", "plugin" })
        ASSERT_EQ(runTool({ "pack", path(name + ".txt"), path(name + ".tlo") }).status, 0);

    const std::string folder = path("new/x\x1B[2J\xE2\x80\xAE");
    const std::string shown = path("new/x\\x1B[2J\\u202E");
    Outcome outcome = runTool({ "export", "dictd", path("list.tlo"), folder });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
        "Wrote " + shown + "/lerutapho-en-st/lerutapho-en-st.dict.dz\nWrote " + shown
            + "/lerutapho-en-st/lerutapho-en-st.index\nWrote " + shown
            + "/lerutapho-st-en/lerutapho-st-en.dict.dz\nWrote " + shown + "/lerutapho-st-en/lerutapho-st-en.index\n");

    outcome = runTool({ "export", "tsv", path("tab.tlo"), path("tsv") });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(read("tsv/lerutapho.tsv"), "English\tSesotho\ndog\tntja\nbell\t\"tl\tokotsi\"\n");

    ASSERT_EQ(runTool({ "export", "stardict", path("list.tlo"), path("out") }).status, 0);
    const std::string oldIndex = read("out/lerutapho-st-en/lerutapho-st-en.idx");
    write("file", "x");
    std::filesystem::create_directories(m_dir / "foreign/lerutapho-st-en");
    write("foreign/lerutapho-st-en/notes.txt", "mine");
    std::filesystem::create_directory_symlink(m_dir / "nowhere", m_dir / "dangling");
    std::filesystem::create_directory(m_dir / "plain");
    write("plain/lerutapho-en-st", "a file of mine");
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        { { "export", "stardict", path("tab.tlo"), path("out") },
            path("tab.tlo")
                + ": line 3: Sesotho term \"tl\\x09okotsi\" holds a control character, which a StarDict "
                  "dictionary cannot hold" },
        // The Sesotho headwords are only read once the English dictionary is written.
        { { "export", "stardict", path("long.tlo"), path("out") },
            path("long.tlo") + ": line 3: Sesotho term \"" + std::string(80, 'o')
                + "... (300 bytes)\" is 300 bytes long in UTF-8; a StarDict headword holds at most 255" },
        { { "export", "dictd", path("plugin.tlo"), path("out") },
            path("plugin.tlo")
                + ": line 2: English term \"00-database-plugin\" would be read by a DICT server as one of its own "
                  "settings (a headword starting with 00-database or 00database)" },
        { { "export", "dictd", path("list.tlo"), path("out") },
            path("out/lerutapho-en-st")
                + ": holds \"lerutapho-en-st.idx\", which this export does not write: the folder is not replaced" },
        { { "export", "stardict", path("list.tlo"), path("foreign") },
            path("foreign/lerutapho-st-en")
                + ": holds \"notes.txt\", which this export does not write: the folder is not replaced" },
        { { "export", "stardict", path("absent.tlo"), path("out") }, path("absent.tlo") + ": File not found" },
        { { "export", "stardict", path("list.tlo"), path("file") }, path("file") + ": Not a directory (I/O error 20)" },
        { { "export", "stardict", path("list.tlo"), path("plain") },
            path("plain/lerutapho-en-st") + ": Not a directory (I/O error 20)" },
        { { "export", "tsv", path("list.tlo"), path("file/sub") },
            path("file/sub") + ": Not a directory (I/O error 20)" },
        { { "export", "tsv", path("list.tlo"), path("dangling") },
            path("dangling") + ": a symbolic link to a folder that does not exist (I/O error 2)" },
        { { "export", "tsv", path("tsv/lerutapho.tsv"), path("tsv") },
            path("tsv/lerutapho.tsv") + ": is the input file itself; name another output file" },
        { { "export", "stardict", path("out/lerutapho-st-en/lerutapho-st-en.idx"), path("out") },
            path("out/lerutapho-st-en") + ": holds the input file itself; name another output folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "lerutapho-wordlist: export: " + c.err + "\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(names("out"), (std::set<std::string> { "lerutapho-en-st", "lerutapho-st-en" }));
    EXPECT_EQ(read("out/lerutapho-st-en/lerutapho-st-en.idx"), oldIndex);
    EXPECT_EQ(names("foreign"), std::set<std::string> { "lerutapho-st-en" });
    EXPECT_EQ(read("file"), "x");
    EXPECT_EQ(read("tsv/lerutapho.tsv"), "English\tSesotho\ndog\tntja\nbell\t\"tl\tokotsi\"\n");
}

// The "Wrote" lines name the files where they are when a dictionary folder is a link to another place,
// and a licence of several lines stays on the one line of the description.
TEST_F(WordListToolFiles, ExportNamesRealPathsAndOneLineDescriptions)
{
    write("list.txt", "Lerutapho 1.0\ndog,ntja\n");
    ASSERT_EQ(runTool({ "pack", path("list.txt"), path("list.tlo") }).status, 0);
    std::filesystem::create_directories(m_dir / "out");
    std::filesystem::create_directories(m_dir / "elsewhere/en");
    std::filesystem::create_directory_symlink("../elsewhere/en", m_dir / "out/lerutapho-en-st");
    const Outcome outcome
        = runTool({ "export", "--licence=CC BY-SA 4.0\nsee LICENSE", "stardict", path("list.tlo"), path("out") });
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::size_t wrote = 0;
    for (std::string line; std::getline(lines, line); ++wrote) {
        ASSERT_TRUE(line.starts_with("Wrote ")) << line;
        EXPECT_TRUE(std::filesystem::is_regular_file(line.substr(6))) << line;
    }
    EXPECT_EQ(wrote, 6u);
    EXPECT_NE(outcome.out.find(path("out/../elsewhere/en/lerutapho-en-st.ifo") + "\n"), std::string::npos)
        << outcome.out;
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "out/lerutapho-en-st"));
    const std::string ifo = read("elsewhere/en/lerutapho-en-st.ifo");
    EXPECT_EQ(std::count(ifo.begin(), ifo.end(), '\n'), 9) << ifo;
    EXPECT_NE(ifo.find("Licence of the word list: CC BY-SA 4.0 see LICENSE.\n"), std::string::npos) << ifo;
}

// pack refuses an output inside its source folder, under any name: it would overwrite a topic, or be
// read as one the next time.
TEST_F(WordListToolFiles, PackRefusesAnOutputInsideItsFolder)
{
    std::filesystem::create_directories(m_dir / "words/sub");
    write("words/heading.txt", "Lerutapho 1.0\n");
    write("words/verbs.txt", "to walk,ho tsamaya\n");
    std::filesystem::create_directory_symlink(m_dir / "words", m_dir / "link");
    for (const std::string output : { "words/verbs.txt", "words/heading.txt", "words/new.tlo", "words/sub/x.tlo",
             "link/verbs.txt", "words/sub/../mantswe.tlo" }) {
        SCOPED_TRACE(output);
        const Outcome outcome = runTool({ "pack", path("words"), path(output) });
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err,
            "lerutapho-wordlist: pack: " + path(output) + ": is inside the source folder; name an output outside it\n");
    }
    EXPECT_EQ(read("words/verbs.txt"), "to walk,ho tsamaya\n");
    EXPECT_EQ(names("words"), (std::set<std::string> { "heading.txt", "sub", "verbs.txt" }));
    EXPECT_EQ(runTool({ "pack", path("words"), path("mantswe.tlo") }).status, 0);
}
