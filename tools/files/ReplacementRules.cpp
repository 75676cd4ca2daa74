#include "ReplacementRules.h"

#include "FileNames.h"
#include "RefusedFile.h"

#include "wordlist/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string kindOfFile(mode_t mode)
{
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a FIFO (named pipe)";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

}

namespace ReplacementRules {

std::optional<struct stat> replaceableFile(const std::filesystem::path& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw IoError::fromErrno(errno);
    }
    if (S_ISDIR(info.st_mode))
        throw IoError::fromErrno(EISDIR);
    if (!S_ISREG(info.st_mode))
        throw RefusedFile(kindOfFile(info.st_mode) + ", not a regular file: it is not replaced");
    refuseOtherUsers(info);

    // Opening a regular file changes nothing in it; O_NONBLOCK keeps a file swapped for a FIFO in the
    // meantime from blocking, and fstat tells what was opened.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    const int statResult = ::fstat(fd, &info);
    const int statError = errno;
    ::close(fd);
    if (statResult != 0)
        throw IoError::fromErrno(statError);
    if (!S_ISREG(info.st_mode))
        throw RefusedFile(kindOfFile(info.st_mode) + ", not a regular file: it is not replaced");
    return info;
}

std::optional<struct stat> replaceableFileAt(int folder, const std::string& name)
{
    struct stat info { };
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw IoError::fromErrno(errno);
    }
    if (S_ISLNK(info.st_mode))
        throw IoError::fromErrno(ELOOP);
    if (S_ISDIR(info.st_mode))
        throw IoError::fromErrno(EISDIR);
    if (!S_ISREG(info.st_mode))
        throw RefusedFile(kindOfFile(info.st_mode) + ", not a regular file: it is not replaced");
    refuseOtherUsers(info);
    int fd = -1;
    do {
        fd = ::openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    const int statResult = ::fstat(fd, &info);
    const int statError = errno;
    ::close(fd);
    if (statResult != 0)
        throw IoError::fromErrno(statError);
    if (!S_ISREG(info.st_mode))
        throw RefusedFile(kindOfFile(info.st_mode) + ", not a regular file: it is not replaced");
    return info;
}

void refuseOtherUsers(const struct stat& info)
{
    if (info.st_uid != ::geteuid())
        throw RefusedFile("another user's " + std::string(S_ISDIR(info.st_mode) ? "folder" : "file") + " (owner "
            + std::to_string(info.st_uid) + "): it is not replaced, though you may write to it");
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    struct stat folderInfo { };
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return false;
    std::error_code error;
    std::filesystem::path at = std::filesystem::absolute(FileNames::followLinks(path), error);
    if (error)
        return false;
    // Each folder on the way up, as the system finds it: ".." and links inside the name are followed.
    for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
        struct stat info { };
        if (::stat(at.c_str(), &info) == 0 && info.st_dev == folderInfo.st_dev && info.st_ino == folderInfo.st_ino)
            return true;
        if (at == at.root_path())
            break;
    }
    return false;
}

bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second)
{
    struct stat firstInfo { };
    struct stat secondInfo { };
    return ::stat(first.c_str(), &firstInfo) == 0 && ::stat(second.c_str(), &secondInfo) == 0
        && firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

mode_t permissionsUnderUmask(mode_t requested)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return requested & ~mask;
}

}
