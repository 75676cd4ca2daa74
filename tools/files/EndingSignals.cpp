#include "EndingSignals.h"

#include <atomic>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr std::array<int, 4> endingSignals { SIGINT, SIGTERM, SIGHUP, SIGXFSZ };

// An export makes two folders of up to five files each; a plain write makes one file.
constexpr std::size_t mostPendingNames = 32;
std::array<std::atomic<const char*>, mostPendingNames> pendingNames {};
// The folder each pending name is in (AT_FDCWD for a path); set before the name.
std::array<std::atomic<int>, mostPendingNames> pendingFolders {};
int installedGuards = 0;

extern "C" void removePendingNamesAndEnd(int signalNumber)
{
    // Only async-signal-safe calls here. The signal stays blocked until the handler returns, so the
    // raised one is then handled by the default action and ends the program with the usual status.
    for (std::size_t slot = mostPendingNames; slot-- > 0;) {
        if (const char* name = pendingNames[slot].load()) {
            const int folder = pendingFolders[slot].load();
            if (::unlinkat(folder, name, 0) != 0)
                ::unlinkat(folder, name, AT_REMOVEDIR);
        }
    }
    struct sigaction defaultAction { };
    defaultAction.sa_handler = SIG_DFL;
    ::sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
}

sigset_t endingSignalSet()
{
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signalNumber : endingSignals)
        ::sigaddset(&set, signalNumber);
    return set;
}

}

namespace EndingSignals {

HeldBack::HeldBack()
{
    const sigset_t set = endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &m_previous);
}

HeldBack::~HeldBack() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

RemovalOnSignal::RemovalOnSignal()
{
    if (installedGuards++ > 0)
        return;
    m_installed = true;
    struct sigaction action { };
    action.sa_handler = removePendingNamesAndEnd;
    action.sa_mask = endingSignalSet();
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        ::sigaction(endingSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(endingSignals[i], &action, nullptr);
    }
}

RemovalOnSignal::~RemovalOnSignal()
{
    --installedGuards;
    if (!m_installed)
        return;
    for (std::size_t i = 0; i < endingSignals.size(); ++i)
        ::sigaction(endingSignals[i], &m_previous[i], nullptr);
}

PendingName::PendingName(std::string path)
    : PendingName(AT_FDCWD, std::move(path))
{
}

PendingName::PendingName(int folder, std::string name)
    : m_path(std::move(name))
{
    for (m_slot = 0; m_slot < mostPendingNames; ++m_slot) {
        const char* expected = nullptr;
        // The newest name takes the highest free slot after every name still pending, so it goes first.
        bool laterTaken = false;
        for (std::size_t later = m_slot + 1; later < mostPendingNames; ++later)
            laterTaken = laterTaken || pendingNames[later].load() != nullptr;
        if (laterTaken || pendingNames[m_slot].load() != nullptr)
            continue;
        // The signals are held back here, so no handler reads the slot between the two stores.
        pendingFolders[m_slot].store(folder);
        if (pendingNames[m_slot].compare_exchange_strong(expected, m_path.c_str()))
            return;
    }
    throw std::length_error("too many files pending at once");
}

PendingName::~PendingName() { pendingNames[m_slot].store(nullptr); }

}
