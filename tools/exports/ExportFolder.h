#pragma once

#include "files/EndingSignals.h"
#include "files/OutputPlace.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

// One file being written into an ExportFolder, through a buffer of its own. Failures throw IoError.
class OutputFile {
public:
    explicit OutputFile(int fd);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Bytes written so far.
    [[nodiscard]] std::size_t size() const { return m_size; }
    // Writes what is buffered and makes the file last; no writes after this.
    void finish();

private:
    void flush();

    int m_fd;
    std::string m_buffer;
    std::size_t m_size = 0;
};

// Exclusive locks on the folders exports write into, held until destroyed; the system releases them
// when the program ends in any way, so a killed export leaves none behind. Exports into one folder run
// one after the other: the second waits, saying so, then sees what the first left.
class FolderLocks {
public:
    FolderLocks() = default;
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // Locks each folder once, in one order for every export, so that two exports never wait for each
    // other. `waiting` is told the folder's path before a wait. A folder the user may not read cannot be
    // locked and is passed over: the checks at the swap still keep every file that is not the export's.
    void lock(std::span<const OutputPlace* const> places, const std::function<void(const std::filesystem::path&)>& waiting);

private:
    std::vector<UniqueFd> m_held;
};

// The files a dictionary folder may hold besides the export's own: the caches that StarDict programs
// (sdcv, StarDict, QStarDict) write beside an index they have read. They are removed with the old
// dictionary. `stem` is the dictionary's file name without its extension.
[[nodiscard]] bool isClientCache(std::string_view name, std::string_view stem);

// A dictionary's folder, written all or nothing: its files are made in a hidden folder beside it, open
// to the user alone, and only once all of them are on disk is that folder swapped with the old one by
// one rename, so an export that fails or is ended (Ctrl-C, SIGTERM, SIGHUP, the file size limit) leaves
// the old dictionary exactly as it was and nothing of its own behind. The file by which programs
// recognise a dictionary (a StarDict .ifo) gets its name only at the swap, so a hidden folder left by an
// export killed outright is never read as a dictionary; the next export into the same place removes it.
//
// An existing folder is replaced only when it is the user's own and holds nothing but regular files of
// the user's that this export would write itself (`ownNames`) or that dictionary programs write
// (isClientCache), so a folder of other files, or a dictionary of the other format, is never thrown
// away. That is checked when the export starts and again at the moment of the swap: a file that
// arrived meanwhile stops the export, which then leaves the old folder as it was. A symbolic link is
// followed (see OutputPlace): the folder it leads to is replaced. The caller holds the lock on the
// folder the dictionary's folder is in (FolderLocks).
class ExportFolder {
public:
    // Throws IoError or RefusedFile when the folder in place may not be replaced. `shown` is the folder's
    // name as the user gave it, for messages; `staleNames` are the names a hidden folder of an earlier
    // export of any format may hold.
    ExportFolder(OutputPlace place, std::filesystem::path shown, std::vector<std::string> ownNames,
        const std::vector<std::string>& staleNames);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    // A new file in the hidden folder; `name` must be one of the ownNames. A file that marks the folder
    // as a dictionary is created with `Marker::AtSwap`: it gets its name only at the swap.
    enum class Marker { No, AtSwap };
    [[nodiscard]] OutputFile create(const std::string& name, Marker marker = Marker::No);

    // The folder the files end up in (links followed), and their names there once swapped in.
    [[nodiscard]] const OutputPlace& place() const { return m_place; }
    [[nodiscard]] const std::filesystem::path& shown() const { return m_shown; }
    [[nodiscard]] const std::vector<std::string>& written() const { return m_written; }

    // Puts every folder in place, each with one rename (or, where the file system cannot swap two
    // folders at once, two renames with no moment where the folder holds a mix), then removes the old
    // folders. The signals are held back meanwhile, so either every folder is swapped in or none is.
    // What is in place is checked again first, and the old folder again once swapped out: a file that
    // is not the export's own sends every folder back and throws RefusedFile. `concerned` is set to the
    // folder a failure concerns.
    static void swapIn(std::span<ExportFolder* const> folders, std::filesystem::path& concerned);

private:
    void removeStaging();
    // Throws RefusedFile when the folder `name` in the place's folder holds anything but the export's
    // own files and client caches.
    void checkReplaceable(const std::string& name) const;
    [[nodiscard]] bool mayRemove(const std::string& name) const;

    OutputPlace m_place;
    std::filesystem::path m_shown;
    std::vector<std::string> m_ownNames;
    std::vector<std::string> m_written;
    std::vector<std::string> m_markers; // written under a hidden name until the swap
    std::optional<struct stat> m_replaced;
    std::string m_stagingName;
    UniqueFd m_staging;
    std::optional<EndingSignals::PendingName> m_pendingStaging;
    std::deque<EndingSignals::PendingName> m_files; // removed on an ending signal before the folder
    bool m_swapped = false;
};
