#include "commands/WordListTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return WordListTool::run(arguments, std::cout, std::cerr);
}
