#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

// Where the line reader takes its bytes from: the word list file, or memory in tests and fuzzing.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills up to `buffer.size()` bytes and returns how many; 0 means no bytes remain.
    // Throws IoError when reading fails.
    virtual std::size_t read(std::span<char> buffer) = 0;

    // The number of bytes the source expects to deliver, when it knows; used only to size buffers.
    [[nodiscard]] virtual std::optional<std::size_t> sizeHint() const { return std::nullopt; }
};

// A file opened for reading only. Other programs may read it at the same time; it is closed when
// this object goes.
class FileSource final : public ByteSource {
public:
    // Throws IoError when the file cannot be opened, or is not a regular file (a directory, FIFO,
    // socket or device).
    explicit FileSource(const std::filesystem::path& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(std::span<char> buffer) override;
    [[nodiscard]] std::optional<std::size_t> sizeHint() const override { return m_size; }

private:
    int m_fd = -1;
    std::optional<std::size_t> m_size;
};

class MemorySource final : public ByteSource {
public:
    // `largestRead` caps what one read hands out, so that tests can put line ends on read boundaries.
    explicit MemorySource(std::string_view bytes, std::size_t largestRead = std::numeric_limits<std::size_t>::max())
        : m_rest(bytes)
        , m_largestRead(largestRead)
    {
    }

    std::size_t read(std::span<char> buffer) override;
    [[nodiscard]] std::optional<std::size_t> sizeHint() const override { return m_rest.size(); }

private:
    std::string_view m_rest;
    std::size_t m_largestRead;
};
