#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// An open file descriptor, closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }
    void reset();

private:
    int m_fd = -1;
};

// Where an output goes: the folder that holds it, open, and its name there. The tool follows symbolic
// links itself, one step at a time relative to the folder reached so far, so that no name is looked up
// again between finding the place and writing there, and so that a link is never followed into another
// user's place: a link in a sticky folder that anyone may write (such as /tmp) is followed only when it
// belongs to the user or to the folder's owner, as the system itself does where its protected links
// setting is on. That rule holds here whatever the setting, as the tool resolves the links itself.
struct OutputPlace {
    UniqueFd folder; // opened with O_PATH: for the *at calls, not for reading
    std::string name; // never "", "." or ".."; not a symbolic link when it was found
    std::filesystem::path path; // the file's path with the links followed, for messages
};

namespace OutputPlaces {

// The place a path leads to. The last name may be missing (a new file, or the missing target of a
// dangling link); every folder on the way must exist. Throws IoError, or RefusedFile for a link that is
// not followed.
[[nodiscard]] OutputPlace find(const std::filesystem::path& path);

// A folder a path leads to, open for reading (listing, locking) where the user may read it, else only
// for the *at calls; and its path with the links followed.
struct OpenFolder {
    UniqueFd fd;
    std::filesystem::path path;
};
// With Missing::Make, every missing folder on the way is made (as "mkdir -p" does).
enum class Missing { Refuse, Make };
[[nodiscard]] OpenFolder openFolder(const std::filesystem::path& path, Missing missing = Missing::Refuse);

// The place a name in an open folder leads to, as find() does; `shown` is the folder's path.
[[nodiscard]] OutputPlace findIn(int folder, const std::filesystem::path& shown, const std::string& name);

// The status of the name at a place without following a link; false when it does not exist.
[[nodiscard]] bool statusOf(const OutputPlace& place, struct stat& info);

// The names in an open folder, without "." and "..".
[[nodiscard]] std::vector<std::string> namesIn(int folder);

}
