#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reading and writing for the tool. Failures throw the core's IoError, so the tool reports
// the same messages the dictionary shows.
struct OutputPlace;

namespace FileBytes {

[[nodiscard]] std::string readAll(const std::filesystem::path& path);

// Writes every byte to the open file, going on after an interrupted write.
void writeAll(int fd, std::string_view bytes);

// Makes a written file last and closes it; `fd` is -1 afterwards, also when this throws.
void syncAndClose(int& fd);

// Makes renames in the folder last. A folder the user may not open for reading is passed over; one that
// cannot be synced throws.
void syncFolder(const std::filesystem::path& folder);
// The same for the folder `name` (by default the folder itself) of an open folder.
void syncFolderAt(int folder, const char* name = ".");

// Writes a temporary file in the target's folder and renames it over the target only once every
// byte is on disk, so a failure never leaves a half-written word list behind or harms the old one.
// The temporary file is also removed when the program is ended by SIGINT, SIGTERM, SIGHUP or SIGXFSZ
// (the file size limit) while writing; the program then ends with that signal as usual.
//
// Only a regular file is replaced, and only one the user owns and could open for writing: anything else
// throws RefusedFile or the IoError for the refusal (e.g. "File access denied"), leaving it untouched.
// A symbolic link is followed, so the file it leads to is replaced and the link stays. A replaced
// file keeps its permissions, and its owner and group where the user may set them; a new file gets
// the usual permissions of the user's umask.
// The folders on the way are followed as OutputPlaces::find does, so a link that another user planted
// in a shared folder is refused (RefusedFile).
void writeReplacing(const std::filesystem::path& path, std::string_view bytes);

// The same for an output whose place was found already.
void writeReplacing(const OutputPlace& place, std::string_view bytes);

}
