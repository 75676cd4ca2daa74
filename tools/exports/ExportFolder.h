#pragma once

#include "files/EndingSignals.h"

#include <deque>
#include <filesystem>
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

// A dictionary's folder, written all or nothing: its files are made in a hidden temporary folder beside
// it, and only once all of them are on disk is that folder swapped with the old one by one rename, so
// an export that fails or is ended (Ctrl-C, SIGTERM, SIGHUP, the file size limit) leaves the old
// dictionary exactly as it was and nothing of its own behind.
//
// An existing folder is replaced only when it is the user's own and holds nothing but regular files
// this export would write itself (`ownNames`), so a folder of other files, or a dictionary of the other
// format, is never thrown away. A symbolic link is followed: the folder it leads to is replaced.
class ExportFolder {
public:
    // Throws IoError or RefusedFile when the folder in place may not be replaced.
    ExportFolder(const std::filesystem::path& target, std::vector<std::string> ownNames);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    // A new file in the temporary folder; `name` must be one of the ownNames.
    [[nodiscard]] OutputFile create(std::string_view name);

    // The folder the files end up in, and their names there once swapped in.
    [[nodiscard]] const std::filesystem::path& target() const { return m_target; }
    [[nodiscard]] const std::vector<std::string>& written() const { return m_written; }

    // Puts every folder in place, each with one rename (or, where the file system cannot swap two
    // folders at once, two renames with no moment where the folder holds a mix), then removes the old
    // folders. The signals are held back meanwhile, so either every folder is swapped in or none is.
    static void swapIn(std::span<ExportFolder* const> folders);

private:
    void removeTemporary();

    std::filesystem::path m_target;
    std::vector<std::string> m_ownNames;
    std::vector<std::string> m_written;
    std::optional<struct stat> m_replaced;
    std::optional<EndingSignals::PendingName> m_temporary;
    std::deque<EndingSignals::PendingName> m_files; // removed on an ending signal before the folder
    bool m_swapped = false;
};
