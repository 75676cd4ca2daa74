#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reading and writing for the tool. Failures throw the core's IoError, so the tool reports
// the same messages the dictionary shows.
namespace FileBytes {

[[nodiscard]] std::string readAll(const std::filesystem::path& path);

// Writes a temporary file in the target's folder and renames it over the target only once every
// byte is on disk, so a failure never leaves a half-written word list behind or harms the old one.
void writeReplacing(const std::filesystem::path& path, std::string_view bytes);

}
