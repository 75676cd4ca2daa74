#include "FileNames.h"

#include "wordlist/IoError.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNames {

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::filesystem::path followLinks(const std::filesystem::path& name)
{
    std::filesystem::path path = name;
    // The system's own limit on links followed in one lookup.
    constexpr int mostLinks = 40;
    for (int followed = 0; followed <= mostLinks; ++followed) {
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return path;
            throw IoError::fromErrno(errno);
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0)
            throw IoError::fromErrno(errno);
        if (static_cast<std::size_t>(length) == link.size())
            throw IoError::fromErrno(ENAMETOOLONG);
        link.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(link);
        path = next.is_absolute() ? next : folderOf(path) / next;
    }
    throw IoError::fromErrno(ELOOP);
}

}
