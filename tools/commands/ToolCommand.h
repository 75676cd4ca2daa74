#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class CommandContext;

// A command's arguments as given: its operands, and which of its own options were given.
struct Arguments {
    std::vector<std::string> operands;
    std::vector<std::string> flags;

    [[nodiscard]] bool has(std::string_view flag) const
    {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
    // The value of an option given as "--name=VALUE" (`option` is "--name="), or empty; the last one counts.
    [[nodiscard]] std::string value(std::string_view option) const
    {
        std::string found;
        for (const std::string& flag : flags)
            if (flag.starts_with(option))
                found = flag.substr(option.size());
        return found;
    }
};

// One command of lerutapho-wordlist: its help text, the operands it takes, its options and what it does.
// The command line checks the operands and options against it before the action runs; the action
// returns the exit status.
struct ToolCommand {
    std::string_view name;
    std::string help;
    std::vector<std::string_view> operands; // an optional one is written in brackets: "[LIST]"
    int (*action)(const Arguments& arguments, const CommandContext& context);
    std::vector<std::string_view> flags = {}; // an option that takes a value ends in "=": "--licence="
};

// The commands, each in a file of its own (PackCommand.cpp, ...).
namespace ToolCommands {

[[nodiscard]] ToolCommand pack();
[[nodiscard]] ToolCommand unpack();
[[nodiscard]] ToolCommand check();
[[nodiscard]] ToolCommand find();
[[nodiscard]] ToolCommand exportList();

}
