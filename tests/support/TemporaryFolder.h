#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh, empty folder of its own under the system's temporary folder, removed with everything in it
// when the object goes, even when a test took away its permissions.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lerutapho-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_folder = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
    [[nodiscard]] std::string path(std::string_view name) const { return (m_folder / name).string(); }

    // Writes the bytes to the named file in the folder; returns its path.
    std::string write(std::string_view name, std::string_view bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path(name);
    }
    [[nodiscard]] std::string read(std::string_view name) const
    {
        std::ifstream file(m_folder / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }
    // The names in the folder, or in the named folder inside it.
    [[nodiscard]] std::set<std::string> names(std::string_view subfolder = {}) const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder / subfolder))
            found.insert(entry.path().filename().string());
        return found;
    }

private:
    std::filesystem::path m_folder;
};
