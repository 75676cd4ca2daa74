#include "FileBytes.h"

#include "EndingSignals.h"
#include "OutputPlace.h"
#include "ReplacementRules.h"

#include "wordlist/ByteSource.h"
#include "wordlist/IoError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view temporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary file until it is renamed into place: closed and removed if anything fails first, or
// when an ending signal arrives. It is made in the target's folder, open, under ".NAME.XXXXXX".
class PendingFile {
public:
    explicit PendingFile(const OutputPlace& target)
        : m_folder(target.folder.get())
    {
        static std::mt19937_64 random { std::random_device {}() };
        const EndingSignals::HeldBack heldBack;
        for (int tries = 0;; ++tries) {
            m_name = '.' + target.name + '.';
            for (int i = 0; i < 6; ++i)
                m_name += temporaryLetters[random() % temporaryLetters.size()];
            m_fd = ::openat(m_folder, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                break;
            if (errno != EEXIST || tries == 100)
                throw IoError::fromErrno(errno);
        }
        try {
            m_pending.emplace(m_folder, m_name);
        } catch (...) {
            ::close(m_fd);
            ::unlinkat(m_folder, m_name.c_str(), 0);
            throw;
        }
    }
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void write(std::string_view bytes) { FileBytes::writeAll(m_fd, bytes); }

    // The replaced file's permissions, owner and group, or a new file's usual permissions in place of
    // the private ones it is created with. The owner goes first: changing it clears set-ID bits.
    void takeAttributes(const std::optional<struct stat>& replaced)
    {
        if (!replaced) {
            if (::fchmod(m_fd, ReplacementRules::permissionsUnderUmask(0666)) != 0)
                throw IoError::fromErrno(errno);
            return;
        }
        if (::fchown(m_fd, replaced->st_uid, replaced->st_gid) != 0) {
            if (errno != EPERM)
                throw IoError::fromErrno(errno);
            // A user may give a file any group they belong to, though not another owner.
            if (::fchown(m_fd, static_cast<uid_t>(-1), replaced->st_gid) != 0 && errno != EPERM)
                throw IoError::fromErrno(errno);
        }
        if (::fchmod(m_fd, replaced->st_mode & 07777) != 0)
            throw IoError::fromErrno(errno);
    }

    void renameTo(const OutputPlace& target)
    {
        FileBytes::syncAndClose(m_fd);
        if (::renameat(m_folder, m_name.c_str(), target.folder.get(), target.name.c_str()) != 0)
            throw IoError::fromErrno(errno);
        m_renamed = true;
    }

private:
    int m_folder;
    std::string m_name;
    std::optional<EndingSignals::PendingName> m_pending;
    int m_fd = -1;
    bool m_renamed = false;
};

}

namespace FileBytes {

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::fromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void syncAndClose(int& fd)
{
    const int closing = fd;
    fd = -1;
    const int synced = ::fsync(closing);
    const int syncError = errno;
    if (::close(closing) != 0 && synced == 0)
        throw IoError::fromErrno(errno);
    if (synced != 0)
        throw IoError::fromErrno(syncError);
}

// What was renamed is in place already, so a folder the user may not open for reading is no reason to
// call the write failed; a folder that cannot be synced is.
void syncFolder(const std::filesystem::path& folder) { syncFolderAt(AT_FDCWD, folder.c_str()); }

void syncFolderAt(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL)
        throw IoError::fromErrno(error);
}

std::string readAll(const std::filesystem::path& path)
{
    FileSource file(path);
    std::string bytes;
    bytes.resize(file.sizeHint().value_or(0) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(2 * bytes.size());
        const std::size_t got = file.read(std::span<char>(bytes.data() + filled, bytes.size() - filled));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void writeReplacing(const std::filesystem::path& path, std::string_view bytes)
{
    if (path.empty())
        throw IoError::fromErrno(ENOENT);
    // The tool follows the links itself to the folder where the file is renamed into place, and checks
    // what it finds there; the name as given is also checked as the system follows it, as a name under
    // /dev/fd or /proc/self/fd leads to the open file itself (a pipe, a terminal).
    const OutputPlace place = OutputPlaces::find(path);
    (void)ReplacementRules::replaceableFile(path);
    writeReplacing(place, bytes);
}

void writeReplacing(const OutputPlace& place, std::string_view bytes)
{
    const std::optional<struct stat> replaced = ReplacementRules::replaceableFileAt(place.folder.get(), place.name);
    const EndingSignals::RemovalOnSignal removalOnSignal;
    PendingFile file(place);
    file.write(bytes);
    file.takeAttributes(replaced);
    file.renameTo(place);
    // Makes the rename itself last.
    FileBytes::syncFolderAt(place.folder.get());
}

}
