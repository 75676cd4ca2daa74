#include "FileBytes.h"

#include "wordlist/ByteSource.h"
#include "wordlist/IoError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file until it is renamed into place: closed and removed if anything fails first.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target)
    {
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        m_path = (folder / ('.' + target.filename().string() + ".XXXXXX")).string();
        m_fd = ::mkostemp(m_path.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw IoError::fromErrno(errno);
    }
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlink(m_path.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                throw IoError::fromErrno(errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void renameTo(const std::filesystem::path& target)
    {
        // mkstemp creates the file readable by its owner only; a word list is an ordinary data file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(m_fd, 0666 & ~mask) != 0 || ::fsync(m_fd) != 0)
            throw IoError::fromErrno(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throw IoError::fromErrno(errno);
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            throw IoError::fromErrno(errno);
        m_renamed = true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_renamed = false;
};

}

namespace FileBytes {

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
    PendingFile file(path);
    file.write(bytes);
    file.renameTo(path);
}

}
