#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <string>

// What the tool does when it is ended while writing: SIGINT, SIGTERM, SIGHUP and SIGXFSZ (the file
// size limit) remove every file and folder it has made but not yet put in place, then end the program
// with that signal as usual. A signal handler can reach nothing but globals, so the names to remove
// are kept in a small table of their own.
namespace EndingSignals {

// Holds the ending signals back for its lifetime, so no handler runs between two steps that belong
// together (making a file and recording its name; swapping folders in and removing the old ones).
class HeldBack {
public:
    HeldBack();
    ~HeldBack();
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;

private:
    sigset_t m_previous;
};

// The handler for the ending signals for its lifetime; a signal the program was told to ignore (nohup
// ignores SIGHUP) stays ignored. Nested guards are fine: the outermost one restores the old handlers.
class RemovalOnSignal {
public:
    RemovalOnSignal();
    ~RemovalOnSignal();
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

private:
    bool m_installed = false;
    std::array<struct sigaction, 4> m_previous {};
};

// A file or an empty-once-its-files-are-gone folder to remove on an ending signal, for its lifetime.
// Names are removed newest first, so the files in a folder go before the folder. Made while the
// signals are held back; throws std::length_error when more names are pending than the table holds.
class PendingName {
public:
    explicit PendingName(std::string path);
    // A name in an open folder, which must stay open as long as the name is pending.
    PendingName(int folder, std::string name);
    ~PendingName();
    PendingName(const PendingName&) = delete;
    PendingName& operator=(const PendingName&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::size_t m_slot;
};

}
