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
    do {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw IoError::fromErrno(errno);

    struct stat info { };
    if (::fstat(m_fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(m_fd);
            throw IoError::fromErrno(EISDIR);
        }
        if (S_ISREG(info.st_mode))
            m_size = static_cast<std::size_t>(info.st_size);
    }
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
