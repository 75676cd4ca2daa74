#include "ExportFolder.h"

#include "files/FileBytes.h"
#include "files/FileNames.h"
#include "files/RefusedFile.h"
#include "files/ReplacementRules.h"
#include "messages/ErrorText.h"
#include "messages/TerminalText.h"

#include "wordlist/IoError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t bufferBytes = 1 << 20;

// The names in a folder, without "." and "..".
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        throw IoError::fromErrno(errno);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throw IoError::fromErrno(error);
    return names;
}

// Removes a folder of regular files; what cannot be removed stays, as it harms nothing.
void removeFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    try {
        names = namesIn(folder);
    } catch (const IoError&) {
    }
    for (const std::string& name : names)
        ::unlink((folder / name).c_str());
    ::rmdir(folder.c_str());
}

}

OutputFile::OutputFile(int fd)
    : m_fd(fd)
{
    m_buffer.reserve(bufferBytes);
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void OutputFile::write(std::string_view bytes)
{
    m_size += bytes.size();
    if (m_buffer.size() + bytes.size() > bufferBytes) {
        flush();
        if (bytes.size() >= bufferBytes) {
            m_buffer = bytes;
            flush();
            m_buffer.shrink_to_fit();
            m_buffer.reserve(bufferBytes);
            return;
        }
    }
    m_buffer += bytes;
}

void OutputFile::flush()
{
    FileBytes::writeAll(m_fd, m_buffer);
    m_buffer.clear();
}

void OutputFile::finish()
{
    flush();
    FileBytes::syncAndClose(m_fd);
}

ExportFolder::ExportFolder(const std::filesystem::path& target, std::vector<std::string> ownNames)
    : m_target(FileNames::followLinks(target))
    , m_ownNames(std::move(ownNames))
{
    struct stat info { };
    if (::lstat(m_target.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw IoError::fromErrno(ENOTDIR);
        ReplacementRules::refuseOtherUsers(info);
        for (const std::string& name : namesIn(m_target)) {
            struct stat fileInfo { };
            const bool own = std::find(m_ownNames.begin(), m_ownNames.end(), name) != m_ownNames.end();
            if (!own || ::lstat((m_target / name).c_str(), &fileInfo) != 0 || !S_ISREG(fileInfo.st_mode))
                throw RefusedFile("holds \"" + TerminalText::fromUtf8(name)
                    + "\", which this export does not write: the folder is not replaced");
        }
        m_replaced = info;
    } else if (errno != ENOENT) {
        throw IoError::fromErrno(errno);
    }

    std::string temporary = (FileNames::folderOf(m_target) / ('.' + m_target.filename().string() + ".XXXXXX")).string();
    const EndingSignals::HeldBack heldBack;
    if (!::mkdtemp(temporary.data()))
        throw IoError::fromErrno(errno);
    try {
        m_temporary.emplace(temporary);
    } catch (...) {
        ::rmdir(temporary.c_str());
        throw;
    }
    const mode_t mode = m_replaced ? (m_replaced->st_mode & 07777) : ReplacementRules::permissionsUnderUmask(0777);
    if (::chmod(temporary.c_str(), mode) != 0) {
        const int error = errno;
        removeTemporary();
        throw IoError::fromErrno(error);
    }
}

ExportFolder::~ExportFolder()
{
    if (!m_swapped)
        removeTemporary();
}

void ExportFolder::removeTemporary()
{
    const EndingSignals::HeldBack heldBack;
    if (m_temporary)
        removeFolder(m_temporary->path());
    m_files.clear();
    m_temporary.reset();
}

OutputFile ExportFolder::create(std::string_view name)
{
    const std::string path = (std::filesystem::path(m_temporary->path()) / name).string();
    const EndingSignals::HeldBack heldBack;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    try {
        m_files.emplace_back(path);
        m_written.emplace_back(name);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    return OutputFile(fd);
}

void ExportFolder::swapIn(std::span<ExportFolder* const> folders)
{
    for (ExportFolder* folder : folders)
        FileBytes::syncFolder(folder->m_temporary->path());

    const EndingSignals::HeldBack heldBack;
    // Each swapped folder, and where its old self went (empty when there was none).
    std::vector<std::pair<ExportFolder*, std::string>> done;
    const auto undo = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const std::string& temporary = it->first->m_temporary->path();
            if (it->second.empty())
                ::rename(it->first->m_target.c_str(), temporary.c_str());
            else if (it->second == temporary)
                ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, it->first->m_target.c_str(), RENAME_EXCHANGE);
            else if (::rename(it->first->m_target.c_str(), temporary.c_str()) == 0)
                ::rename(it->second.c_str(), it->first->m_target.c_str());
        }
    };
    for (ExportFolder* folder : folders) {
        const std::string& temporary = folder->m_temporary->path();
        const char* target = folder->m_target.c_str();
        int result = 0;
        std::string old;
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target, RENAME_EXCHANGE) == 0) {
            old = temporary;
        } else if (errno == ENOENT) {
            result = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target, RENAME_NOREPLACE);
        } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
            // A file system that cannot swap: the old folder steps aside first.
            old = temporary + ".old";
            result = ::rename(target, old.c_str());
            if (result == 0 && ::rename(temporary.c_str(), target) != 0) {
                const int error = errno;
                ::rename(old.c_str(), target);
                errno = error;
                result = -1;
            }
        } else {
            result = -1;
        }
        if (result != 0) {
            const int error = errno;
            undo();
            throw IoError::fromErrno(error);
        }
        done.emplace_back(folder, old);
    }
    for (const auto& [folder, old] : done) {
        folder->m_swapped = true;
        folder->m_files.clear();
        if (!old.empty())
            removeFolder(old);
        folder->m_temporary.reset();
    }
    for (ExportFolder* folder : folders)
        FileBytes::syncFolder(FileNames::folderOf(folder->m_target));
}
