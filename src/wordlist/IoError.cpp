#include "IoError.h"

#include <cerrno>
#include <iterator>
#include <string_view>

namespace {

struct NamedKind {
    IoErrorKind kind;
    int code;
    std::string_view message;
};

constexpr NamedKind namedKinds[] = {
    { IoErrorKind::FileNotFound, 2, "File not found" },
    { IoErrorKind::InvalidFilename, 3, "Invalid filename" },
    { IoErrorKind::TooManyOpenFiles, 4, "Too many open files" },
    { IoErrorKind::AccessDenied, 5, "File access denied" },
    { IoErrorKind::ReadBeyondEnd, 100, "Read beyond end of file" },
    { IoErrorKind::DiskFull, 101, "Disk full" },
    { IoErrorKind::InvalidNumericInput, 106, "Invalid numeric input" },
};

const NamedKind* namedKind(IoErrorKind kind)
{
    for (const NamedKind& named : namedKinds)
        if (named.kind == kind)
            return &named;
    return nullptr;
}

const NamedKind* kindWithCode(int code)
{
    for (const NamedKind& named : namedKinds)
        if (named.code == code)
            return &named;
    return nullptr;
}

std::string systemMessage(int errorNumber) { return "I/O error " + std::to_string(errorNumber); }

std::string messageFor(int code)
{
    const NamedKind* named = kindWithCode(code);
    return named ? std::string(named->message) : systemMessage(code);
}

}

IoError::IoError(int code)
    : IoError(kindWithCode(code) ? kindWithCode(code)->kind : IoErrorKind::System, kindWithCode(code) ? 0 : code,
        messageFor(code))
{
}

IoError::IoError(IoErrorKind kind, const std::string& message)
    : IoError(kind, 0, message)
{
}

IoError::IoError(IoErrorKind kind, int systemError, const std::string& message)
    : std::runtime_error(message)
    , m_kind(kind)
    , m_systemError(systemError)
{
}

int IoError::code() const
{
    const NamedKind* named = namedKind(m_kind);
    return named ? named->code : m_systemError;
}

std::string IoError::boxText() const { return withFullStop(what()); }

IoError IoError::fromErrno(int errnoValue)
{
    IoErrorKind kind = IoErrorKind::System;
    switch (errnoValue) {
    case ENOENT:
        kind = IoErrorKind::FileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        kind = IoErrorKind::InvalidFilename;
        break;
    case EMFILE:
    case ENFILE:
        kind = IoErrorKind::TooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EISDIR:
        kind = IoErrorKind::AccessDenied;
        break;
    default:
        return IoError(IoErrorKind::System, errnoValue, systemMessage(errnoValue));
    }
    return IoError(kind, errnoValue, std::string(namedKind(kind)->message));
}

IoError IoError::outOfMemory()
{
    constexpr int outOfMemoryCode = 12;
#ifdef __linux__
    static_assert(ENOMEM == outOfMemoryCode);
#endif
    return IoError(IoErrorKind::System, outOfMemoryCode, systemMessage(outOfMemoryCode));
}

std::string withFullStop(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
