#include "OutputPlace.h"

#include "RefusedFile.h"

#include "wordlist/IoError.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system's own limit on links followed in one lookup.
constexpr int mostLinks = 40;

// A path's names, without empty ones and ".".
std::deque<std::string> namesOfPath(const std::string& text)
{
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        std::string name = text.substr(start, slash - start);
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
        start = slash + 1;
    }
    return names;
}

UniqueFd openPathOnly(int at, const char* name)
{
    const int fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    return UniqueFd(fd);
}

// Whether the system would follow the link with its protected links setting on: in a sticky folder that
// anyone may write, only a link of the user's own or of the folder's owner.
bool followAllowed(const struct stat& folder, const struct stat& link)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string linkTarget(int folder, const std::string& name, const struct stat& info)
{
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0)
        throw IoError::fromErrno(errno);
    if (static_cast<std::size_t>(length) == target.size())
        throw IoError::fromErrno(ENAMETOOLONG);
    if (length == 0)
        throw IoError::fromErrno(ENOENT);
    target.resize(static_cast<std::size_t>(length));
    return target;
}

enum class Last { Name, Folder };

// Follows `names` from `place.folder`. With Last::Name, returns with the last name, which need not
// exist, or with `place.name` empty when the names end at a folder itself ("/", "..", a link to ".").
// With Last::Folder, enters the last name as a folder too; `make` then makes each missing folder.
void walk(OutputPlace& place, std::deque<std::string> names, Last last, OutputPlaces::Missing missing)
{
    int links = 0;
    while (!names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        if (name == "..") {
            place.folder = openPathOnly(place.folder.get(), "..");
            place.path = place.path.empty() ? std::filesystem::path("..") : place.path / "..";
            continue;
        }
        struct stat info { };
        if (::fstatat(place.folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && missing == OutputPlaces::Missing::Make) {
                if (::mkdirat(place.folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST)
                    throw IoError::fromErrno(errno);
                names.push_front(std::move(name));
                continue;
            }
            if (errno == ENOENT && names.empty() && last == Last::Name) {
                place.name = std::move(name);
                return;
            }
            throw IoError::fromErrno(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > mostLinks)
                throw IoError::fromErrno(ELOOP);
            struct stat folderInfo { };
            if (::fstat(place.folder.get(), &folderInfo) != 0)
                throw IoError::fromErrno(errno);
            if (!followAllowed(folderInfo, info))
                throw RefusedFile("leads through a symbolic link of another user's (owner "
                    + std::to_string(info.st_uid) + ") in a folder that anyone may write: it is not followed");
            const std::string target = linkTarget(place.folder.get(), name, info);
            std::deque<std::string> more = namesOfPath(target);
            names.insert(names.begin(), more.begin(), more.end());
            if (target.front() == '/') {
                place.folder = openPathOnly(AT_FDCWD, "/");
                place.path = "/";
            }
            continue;
        }
        if (names.empty() && last == Last::Name) {
            place.name = std::move(name);
            return;
        }
        if (!S_ISDIR(info.st_mode))
            throw IoError::fromErrno(ENOTDIR);
        place.folder = openPathOnly(place.folder.get(), name.c_str());
        place.path /= name;
    }
    place.name.clear();
}

}

void UniqueFd::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

namespace OutputPlaces {

OutputPlace find(const std::filesystem::path& path)
{
    if (path.empty())
        throw IoError::fromErrno(ENOENT);
    const bool absolute = path.native().front() == '/';
    OutputPlace place { openPathOnly(AT_FDCWD, absolute ? "/" : "."), {}, absolute ? "/" : "" };
    walk(place, namesOfPath(path.native()), Last::Name, Missing::Refuse);
    if (place.name.empty())
        throw IoError::fromErrno(EISDIR);
    place.path /= place.name;
    return place;
}

OpenFolder openFolder(const std::filesystem::path& path, Missing missing)
{
    if (path.empty())
        throw IoError::fromErrno(ENOENT);
    const bool absolute = path.native().front() == '/';
    OutputPlace place { openPathOnly(AT_FDCWD, absolute ? "/" : "."), {}, absolute ? "/" : "" };
    walk(place, namesOfPath(path.native()), Last::Folder, missing);
    int fd = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(place.folder.get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    return { UniqueFd(fd), place.path.empty() ? std::filesystem::path(".") : place.path };
}

OutputPlace findIn(int folder, const std::filesystem::path& shown, const std::string& name)
{
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        throw IoError::fromErrno(errno);
    OutputPlace place { UniqueFd(copy), {}, shown };
    walk(place, namesOfPath(name), Last::Name, Missing::Refuse);
    if (place.name.empty())
        throw IoError::fromErrno(EISDIR);
    place.path /= place.name;
    return place;
}

bool statusOf(const OutputPlace& place, struct stat& info)
{
    if (::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        throw IoError::fromErrno(errno);
    return false;
}

std::vector<std::string> namesIn(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        throw IoError::fromErrno(error);
    }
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

}
