#include "ByteSource.h"

#include "IoError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSource::FileSource(const std::filesystem::path& path)
{
    if (path.empty())
        throw IoError::fromErrno(ENOENT);
    // Opened without blocking, so that a FIFO with no writer does not hold the start for ever; what is
    // not a regular file is refused below before anything is read from it.
    do {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        // A socket cannot be opened at all (ENXIO); it is refused like any other file that holds no list.
        throw errno == ENXIO ? IoError::fromErrno(EACCES) : IoError::fromErrno(errno);
    }

    struct stat info { };
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        ::close(m_fd);
        throw IoError::fromErrno(error);
    }
    // A directory, FIFO, socket or device holds no word list: access is denied, as for a directory.
    if (!S_ISREG(info.st_mode)) {
        ::close(m_fd);
        throw IoError::fromErrno(S_ISDIR(info.st_mode) ? EISDIR : EACCES);
    }
    m_size = static_cast<std::size_t>(info.st_size);
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
}

FileSource::~FileSource() { ::close(m_fd); }

std::size_t FileSource::read(std::span<char> buffer)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw IoError::fromErrno(errno);
    }
}

std::size_t MemorySource::read(std::span<char> buffer)
{
    const std::size_t count = std::min({ buffer.size(), m_rest.size(), m_largestRead });
    std::memcpy(buffer.data(), m_rest.data(), count);
    m_rest.remove_prefix(count);
    return count;
}
