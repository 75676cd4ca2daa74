#pragma once

#include "wordlist/IoError.h"

#include <string>

// A file the tool declines to touch although the system would let it, such as a device given as the
// output. It is an IoError of the access-denied kind, so every caller that reports input/output
// errors reports it too, with this message in place of "File access denied".
class RefusedFile : public IoError {
public:
    explicit RefusedFile(const std::string& reason)
        : IoError(IoErrorKind::AccessDenied, reason)
    {
    }
};
