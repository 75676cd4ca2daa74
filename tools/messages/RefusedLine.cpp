#include "RefusedLine.h"

RefusedLine::RefusedLine(std::size_t lineNumber, const std::string& reason)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + reason)
    , m_lineNumber(lineNumber)
    , m_reason(reason)
{
}
