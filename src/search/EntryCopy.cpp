#include "EntryCopy.h"

namespace {

constexpr std::string_view attribution = "   {From: Lerutapho, 2004}";

}

std::string entryPairLine(std::string_view english, std::string_view sesotho)
{
    std::string line(english);
    line += " - ";
    line += sesotho;
    return line;
}

std::string entryCopyLine(std::string_view english, std::string_view sesotho)
{
    return entryPairLine(english, sesotho) + std::string(attribution);
}
