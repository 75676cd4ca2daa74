#include "IoError.h"

#include <cerrno>

IoError::IoError(int code)
    : IoError(code, messageFor(code))
{
}

IoError::IoError(int code, const std::string& message)
    : std::runtime_error(message)
    , m_code(code)
{
}

std::string IoError::boxText() const { return withFullStop(what()); }

IoError IoError::fromErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return IoError(2);
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return IoError(3);
    case EMFILE:
    case ENFILE:
        return IoError(4);
    case EACCES:
    case EPERM:
    case EISDIR:
        return IoError(5);
    default:
        return IoError(errnoValue, "I/O error " + std::to_string(errnoValue));
    }
}

std::string IoError::messageFor(int code)
{
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

std::string withFullStop(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
