#pragma once

#include <filesystem>

// Where a name leads, as the system follows it.
namespace FileNames {

// The file a name leads to once symbolic links are followed; it may not exist yet (a new file, or the
// missing target of a dangling link).
[[nodiscard]] std::filesystem::path followLinks(const std::filesystem::path& path);

// The folder a name is in: its parent, or "." for a bare name.
[[nodiscard]] std::filesystem::path folderOf(const std::filesystem::path& path);

}
