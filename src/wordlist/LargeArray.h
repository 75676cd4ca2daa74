#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

// Memory for a growing array whose allocation the program controls. Small blocks come from malloc;
// from 2 MiB on, blocks are mapped anonymously, aligned to 2 MiB and marked for transparent huge
// pages where the system offers them, so that filling tens of megabytes of fresh memory takes tens
// of page faults rather than thousands (each costs microseconds, far more than writing the page).
// Where huge pages are not offered the mapping works with ordinary pages.
class LargeBlock {
public:
    LargeBlock() = default;
    ~LargeBlock() { release(); }
    LargeBlock(LargeBlock&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_capacity(std::exchange(other.m_capacity, 0))
        , m_mapped(std::exchange(other.m_mapped, false))
    {
    }
    LargeBlock& operator=(LargeBlock&& other) noexcept
    {
        if (this != &other) {
            release();
            m_data = std::exchange(other.m_data, nullptr);
            m_capacity = std::exchange(other.m_capacity, 0);
            m_mapped = std::exchange(other.m_mapped, false);
        }
        return *this;
    }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    [[nodiscard]] std::byte* data() const { return m_data; }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }

    // Makes room for at least `bytes` bytes, keeping the first `keep`. Throws std::bad_alloc, and then
    // leaves the block as it was.
    void grow(std::size_t bytes, std::size_t keep);

private:
    void release() noexcept;

    std::byte* m_data = nullptr;
    std::size_t m_capacity = 0;
    bool m_mapped = false;
};

// A growing array of plain values (bytes, offsets) in a LargeBlock: the few operations the word
// store needs, each of which either succeeds or throws std::bad_alloc and changes nothing.
template <typename T>
class LargeArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LargeArray() = default;
    LargeArray(LargeArray&& other) noexcept
        : m_block(std::move(other.m_block))
        , m_size(std::exchange(other.m_size, 0))
    {
    }
    LargeArray& operator=(LargeArray&& other) noexcept
    {
        m_block = std::move(other.m_block);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }
    LargeArray(const LargeArray& other) { append(other.data(), other.size()); }
    LargeArray& operator=(const LargeArray& other)
    {
        if (this != &other) {
            LargeArray copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] const T* data() const { return reinterpret_cast<const T*>(m_block.data()); }
    [[nodiscard]] const T& operator[](std::size_t index) const { return data()[index]; }
    [[nodiscard]] const T& back() const { return data()[m_size - 1]; }
    [[nodiscard]] std::span<const T> view() const { return { data(), m_size }; }

    void reserve(std::size_t count)
    {
        if (count > m_block.capacity() / sizeof(T)) {
            if (count > std::size_t(-1) / sizeof(T))
                throw std::bad_alloc();
            m_block.grow(count * sizeof(T), m_size * sizeof(T));
        }
    }

    void append(const T* values, std::size_t count)
    {
        if (count == 0)
            return;
        if (count > m_block.capacity() / sizeof(T) - m_size) {
            // Doubling keeps appending linear overall.
            const std::size_t doubled = 2 * m_size;
            reserve(std::max({ m_size + count, doubled, std::size_t { 16 } }));
        }
        std::memcpy(m_block.data() + m_size * sizeof(T), values, count * sizeof(T));
        m_size += count;
    }

    void push_back(T value) { append(&value, 1); }

    // Keeps the first `count` values; never grows.
    void truncate(std::size_t count) { m_size = std::min(m_size, count); }

private:
    LargeBlock m_block;
    std::size_t m_size = 0;
};
