// Exports and writes into folders that others use at the same time: other exports, the user's own
// programs, a killed export's remains, and other users' symbolic links. Whatever happens, no file that
// is not the tool's own is lost or replaced.
#include "ToolProcess.h"

#include "support/TemporaryFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <grp.h>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace ToolProcess;

namespace {

const std::set<std::string> starDictFolderNames[] = {
    { "lerutapho-en-st.dict.dz", "lerutapho-en-st.idx", "lerutapho-en-st.ifo" },
    { "lerutapho-st-en.dict.dz", "lerutapho-st-en.idx", "lerutapho-st-en.ifo" },
};

class SharedFolder : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder() / "out");
        write("small.txt", "H\ndog,ntja\n");
        ASSERT_EQ(runExecutable({ { "pack", path("small.txt"), path("small.tlo") } }).exitStatus, 0);
    }

    // A list whose export takes a while: about `lines` entries.
    std::string packLargeList(std::size_t lines) const
    {
        std::string source = "H\n";
        for (std::size_t i = 0; i < lines; ++i)
            source += "word" + std::to_string(i) + ", term" + std::to_string(i) + ",lentsoe " + std::to_string(i)
                + ", la " + std::to_string(i) + "\n";
        write("large.txt", source);
        EXPECT_EQ(runExecutable({ { "pack", path("large.txt"), path("large.tlo") } }).exitStatus, 0);
        return path("large.tlo");
    }

    // The hidden names in a folder: what an export left of its own.
    [[nodiscard]] std::set<std::string> hiddenNames(const std::string& subfolder) const
    {
        std::set<std::string> hidden;
        for (const std::string& name : names(subfolder)) {
            if (name.starts_with('.'))
                hidden.insert(name);
        }
        return hidden;
    }

    // The files an export named in its "Wrote" lines, by folder.
    [[nodiscard]] static std::map<std::string, std::set<std::string>> wrote(const std::string& report)
    {
        std::map<std::string, std::set<std::string>> files;
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("Wrote "))
                continue;
            const std::filesystem::path file = line.substr(6);
            files[file.parent_path().string()].insert(file.filename().string());
        }
        return files;
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}

// A file of the user's that lands in a dictionary folder while an export of it runs is never removed:
// before the swap it stops the export, which leaves the old dictionary and the file as they were; after
// the swap it stays beside the new dictionary. Tried at several moments of the export.
TEST_F(SharedFolder, FileArrivingDuringAnExportIsKept)
{
    const std::string large = packLargeList(100'000);
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(runExecutable({ { "export", "stardict", large, path("out") } }).exitStatus, 0);
    const double exportSeconds = secondsSince(begun);
    const std::string notes = path("out/lerutapho-en-st/notes.txt");
    for (const double share : { 0.0, 0.2, 0.4, 0.6, 0.8, 0.9, 1.0, 1.1, 1.3 }) {
        SCOPED_TRACE("the file arrives after " + std::to_string(share) + " of an export's time");
        std::filesystem::remove_all(folder() / "out");
        ASSERT_EQ(runExecutable({ { "export", "stardict", path("small.tlo"), path("out") } }).exitStatus, 0);
        std::map<std::string, std::string> old = snapshot(folder() / "out");
        const Started running = start({ { "export", "stardict", large, path("out") } });
        std::this_thread::sleep_for(std::chrono::duration<double>(share * exportSeconds));
        std::ofstream(notes) << "mine";
        const Ending end = finish(running);
        EXPECT_EQ(read("out/lerutapho-en-st/notes.txt"), "mine");
        if (end.exitStatus == 0) {
            std::set<std::string> expected = starDictFolderNames[0];
            expected.insert("notes.txt");
            EXPECT_EQ(names("out/lerutapho-en-st"), expected);
        } else {
            EXPECT_EQ(end.exitStatus, 1);
            EXPECT_EQ(end.err,
                "lerutapho-wordlist: export: " + path("out/lerutapho-en-st")
                    + ": holds \"notes.txt\", which this export does not write: the folder is not replaced\n");
            old["lerutapho-en-st/notes.txt"] = "mine";
            EXPECT_EQ(snapshot(folder() / "out"), old);
        }
        EXPECT_EQ(hiddenNames("out"), std::set<std::string> {});
    }
}

// Exports into one folder at the same moment run one after the other, a waiting one saying so. Ten pairs of StarDict, DICT and
// TSV exports: the first dictionary export to run makes the folders, an export of the other format is
// then refused, and every export that says "Wrote" left exactly the files it named; the user's file in
// the folder stays, and nothing hidden is left.
TEST_F(SharedFolder, ExportsIntoOneFolderRunOneAfterAnother)
{
    const std::string large = packLargeList(20'000);
    write("out/notes.txt", "mine");
    const std::string formats[] = { "stardict", "dictd", "tsv" };
    struct Run {
        std::string format;
        std::string report;
        Started started;
    };
    std::vector<Run> runs;
    for (std::size_t pair = 0; pair < 10; ++pair) {
        for (const std::string& format : { formats[pair % 3], formats[(pair + 1) % 3] }) {
            const std::string report = path("report-" + std::to_string(runs.size()));
            Launch launch { { "export", format, large, path("out") } };
            launch.standardOutput = report;
            runs.push_back({ format, report, start(launch) });
        }
    }
    std::set<std::string> dictionaryFormats;
    std::map<std::string, std::set<std::string>> lastWritten;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.format);
        const Ending end = finish(run.started);
        ASSERT_EQ(end.signalNumber, 0);
        const std::string report = read(std::filesystem::path(run.report).filename().string());
        // An export that had to wait says so.
        const std::string waited = "lerutapho-wordlist: export: " + path("out")
            + ": another export into this folder is running; waiting for it to end\n";
        if (end.exitStatus == 0) {
            EXPECT_TRUE(end.err.empty() || end.err == waited) << end.err;
            for (const auto& [written, files] : wrote(report))
                lastWritten[written] = files;
            if (run.format != "tsv")
                dictionaryFormats.insert(run.format);
        } else {
            EXPECT_EQ(end.exitStatus, 1);
            EXPECT_NE(run.format, "tsv");
            EXPECT_NE(end.err.find("which this export does not write: the folder is not replaced\n"), std::string::npos)
                << end.err;
            EXPECT_EQ(report, "");
        }
    }
    EXPECT_EQ(dictionaryFormats.size(), 1u);
    EXPECT_EQ(lastWritten.size(), 3u);
    for (const auto& [written, files] : lastWritten) {
        if (written != path("out")) {
            EXPECT_EQ(names(std::filesystem::relative(written, folder()).string()), files);
        }
    }
    EXPECT_EQ(read("out/notes.txt"), "mine");
    EXPECT_EQ(names("out"), (std::set<std::string> { "lerutapho-en-st", "lerutapho-st-en", "lerutapho.tsv", "notes.txt" }));
}

// An export killed outright leaves its hidden folder, but never one that a dictionary program would
// read as a dictionary (no .ifo in it), and the next export into the same place removes it.
TEST_F(SharedFolder, KilledExportLeavesNoDictionaryToRead)
{
    const std::string large = packLargeList(50'000);
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(runExecutable({ { "export", "stardict", large, path("out") } }).exitStatus, 0);
    const double exportSeconds = secondsSince(begun);
    for (const double share : { 0.1, 0.3, 0.5, 0.7, 0.8, 0.9, 0.95 }) {
        const Started running = start({ { "export", "stardict", large, path("out") } });
        std::this_thread::sleep_for(std::chrono::duration<double>(share * exportSeconds));
        ::kill(running.pid, SIGKILL);
        finish(running);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder() / "out")) {
        const std::string relative = std::filesystem::relative(entry.path(), folder() / "out").string();
        if (relative.starts_with('.')) {
            EXPECT_NE(entry.path().extension(), ".ifo") << relative;
        }
    }
    ASSERT_EQ(runExecutable({ { "export", "stardict", path("small.tlo"), path("out") } }).exitStatus, 0);
    EXPECT_EQ(names("out"), (std::set<std::string> { "lerutapho-en-st", "lerutapho-st-en" }));
    EXPECT_EQ(names("out/lerutapho-en-st"), starDictFolderNames[0]);
}

// In a sticky folder that anyone may write (such as /tmp), a symbolic link that belongs neither to the
// user nor to the folder's owner is not followed by any writer of the tool, whatever the system's own
// protected links setting: planted by another user, it would lead the tool to replace a file or fill
// a folder of the user's choosing. Tried as root and as another user, with a link to a file and one to
// a folder; a link of the user's own is followed as always.
TEST_F(SharedFolder, OtherUsersLinksInSharedFoldersAreNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can plant another user's links";
    constexpr uid_t nobody = 65534;
    constexpr uid_t planter = 1; // daemon: neither the user, nor the shared folder's owner
    for (const auto& reached : { folder(), folder() / "small.tlo" })
        std::filesystem::permissions(reached, std::filesystem::perms::all);
    const std::filesystem::path shared = folder() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);

    struct User {
        std::string name;
        uid_t uid;
        std::function<void()> inChild;
    };
    const User users[] = {
        { "root", 0, [] {} },
        { "another user", nobody,
            [] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0
                    || ::access(LERUTAPHO_TOOL_EXECUTABLE, X_OK) != 0)
                    ::_exit(skipped);
            } },
    };
    for (const User& user : users) {
        SCOPED_TRACE(user.name);
        // The user's own file and folder, which the links lead to.
        const std::string secret = write("secret-" + std::to_string(user.uid), "the user's own");
        const std::filesystem::path victim = folder() / ("folder-" + std::to_string(user.uid));
        std::filesystem::create_directory(victim);
        write(std::filesystem::relative(victim / "x", folder()).string(), "x");
        for (const auto& owned : { std::filesystem::path(secret), victim, victim / "x" })
            ASSERT_EQ(::chown(owned.c_str(), user.uid, user.uid), 0);
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        const auto plant = [&](const std::string& name, const std::filesystem::path& target, uid_t owner) {
            std::filesystem::remove(shared / name);
            std::filesystem::create_symlink(target, shared / name);
            ASSERT_EQ(::lchown((shared / name).c_str(), owner, owner), 0);
        };
        plant("mantswe.tlo", secret, planter);
        plant("mantswe.txt", secret, planter);
        plant("lerutapho.tsv", secret, planter);
        plant("lerutapho-en-st", victim, planter);
        const std::string refused
            = ": leads through a symbolic link of another user's (owner 1) in a folder that anyone may write: it is "
              "not followed\n";
        struct Case {
            std::vector<std::string> arguments;
            std::string concerned;
        };
        const Case cases[] = {
            { { "pack", path("small.txt"), (shared / "mantswe.tlo").string() }, (shared / "mantswe.tlo").string() },
            { { "unpack", path("small.tlo"), (shared / "mantswe.txt").string() }, (shared / "mantswe.txt").string() },
            { { "export", "tsv", path("small.tlo"), shared.string() }, (shared / "lerutapho.tsv").string() },
            { { "export", "stardict", path("small.tlo"), shared.string() }, (shared / "lerutapho-en-st").string() },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
            const Ending end = runExecutable({ c.arguments, user.inChild });
            if (end.exitStatus == skipped)
                GTEST_SKIP() << "cannot run the tool as another user";
            EXPECT_EQ(end.exitStatus, 1);
            EXPECT_EQ(end.err, "lerutapho-wordlist: " + c.arguments[0] + ": " + c.concerned + refused);
        }
        EXPECT_EQ(read(std::filesystem::path(secret).filename().string()), "the user's own");
        EXPECT_EQ(names(victim.filename().string()), std::set<std::string> { "x" });

        // The user's own link is followed.
        plant("lerutapho.tsv", secret, user.uid);
        const Ending end = runExecutable({ { "export", "tsv", path("small.tlo"), shared.string() }, user.inChild });
        EXPECT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_EQ(read(std::filesystem::path(secret).filename().string()), "English\tSesotho\ndog\tntja\n");
        for (const std::string name : { "mantswe.tlo", "mantswe.txt", "lerutapho.tsv", "lerutapho-en-st" })
            std::filesystem::remove(shared / name);
        EXPECT_EQ(names("shared"), std::set<std::string> {});
    }
}
