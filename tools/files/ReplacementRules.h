#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

// Which files and folders the tool may replace, and what a new one gets. Refusals throw RefusedFile
// (an IoError of the access-denied kind) or the IoError the system gave.
namespace ReplacementRules {

// The status of the regular file about to be replaced, or nothing for a new file. Throws for anything
// that is not a regular file, for another user's file, and for a file the user could not open for
// writing: renaming over it would succeed in a folder the user may write, yet replace a file that was
// not theirs to change.
[[nodiscard]] std::optional<struct stat> replaceableFile(const std::filesystem::path& path);

// The same for the name in an open folder, without following a link (a link found there throws: it
// came after the links were followed).
[[nodiscard]] std::optional<struct stat> replaceableFileAt(int folder, const std::string& name);

// Throws RefusedFile for a file or folder that belongs to another user. Replacing one would make the
// running user its owner, even where its permissions let anyone write it.
void refuseOtherUsers(const struct stat& info);

// Whether the file a name leads to would lie in the folder or any folder below it.
[[nodiscard]] bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether both names lead to one existing file, through symbolic links or as hard links.
[[nodiscard]] bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// The permissions a new file (0666) or folder (0777) gets under the user's umask.
[[nodiscard]] mode_t permissionsUnderUmask(mode_t requested);

}
