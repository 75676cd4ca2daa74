#include "WordListTool.h"

#include "SourceForm.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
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

class WordListToolFiles : public ::testing::Test, protected TemporaryFolder {
protected:
    const std::filesystem::path& m_dir = folder();
};

constexpr std::string_view source = "Lerutapho word list 1.0\ndog,ntja\nthank you,kea leboha\n";

}

// The tool's help and each command's help go to standard output with status 0; a wrong command line
// gets status 2 and a pointer to the help on standard error.
TEST(WordListToolCommandLine, HelpAndUsageErrors)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string outStart;
        std::string err;
    };
    const Case cases[] = {
        { { "--help" }, 0, "Usage: lerutapho-wordlist COMMAND", "" },
        { { "pack", "--help" }, 0, "Usage: lerutapho-wordlist pack SOURCE OUTPUT\n", "" },
        { { "unpack", "a", "--help" }, 0, "Usage: lerutapho-wordlist unpack FILE OUTPUT\n", "" },
        { { "check", "--help" }, 0, "Usage: lerutapho-wordlist check FILE\n", "" },
        { { "--version" }, 0, "lerutapho-wordlist 1.", "" },
        { {}, 2, "", "lerutapho-wordlist: no command given\nTry \"lerutapho-wordlist --help\".\n" },
        { { "compress", "a" }, 2, "",
            "lerutapho-wordlist: unknown command \"compress\"\nTry \"lerutapho-wordlist --help\".\n" },
        { { "pack", "a" }, 2, "",
            "lerutapho-wordlist: pack: expects SOURCE OUTPUT, got 1 argument\n"
            "Try \"lerutapho-wordlist pack --help\".\n" },
        { { "check" }, 2, "",
            "lerutapho-wordlist: check: expects FILE, got 0 arguments\nTry \"lerutapho-wordlist check --help\".\n" },
        { { "unpack", "a", "b", "c" }, 2, "",
            "lerutapho-wordlist: unpack: expects FILE OUTPUT, got 3 arguments\n"
            "Try \"lerutapho-wordlist unpack --help\".\n" },
        { { "check", "-v", "a" }, 2, "",
            "lerutapho-wordlist: check: unknown option -v\nTry \"lerutapho-wordlist check --help\".\n" },
        { { "check", "--", "--help", "x" }, 2, "",
            "lerutapho-wordlist: check: expects FILE, got 2 arguments\nTry \"lerutapho-wordlist check --help\".\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(outcome.out.empty(), c.outStart.empty());
        EXPECT_EQ(outcome.err, c.err);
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
        { { "pack", path("folder"), path("out.tlo") }, "pack: " + path("folder") + ": File access denied" },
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
