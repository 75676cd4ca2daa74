#include "ExportFolder.h"

#include "files/FileBytes.h"
#include "files/RefusedFile.h"
#include "files/ReplacementRules.h"
#include "messages/TerminalText.h"

#include "wordlist/IoError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr std::size_t bufferBytes = 1 << 20;
// What a marker file is called until the swap: StarDict programs look for names ending in ".ifo".
constexpr std::string_view markerSuffix = ".part";
// Where the old folder steps aside on a file system that cannot swap two folders at once.
constexpr std::string_view asideSuffix = ".old";
constexpr std::string_view stagingLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t stagingLetterCount = 6;

// ".lerutapho-en-st.Ab3dE9" for the dictionary folder "lerutapho-en-st", or that with ".old".
bool isStagingName(std::string_view name, std::string_view folderName)
{
    if (name.size() < folderName.size() + 2 || name[0] != '.' || name.substr(1, folderName.size()) != folderName
        || name[folderName.size() + 1] != '.')
        return false;
    std::string_view rest = name.substr(folderName.size() + 2);
    if (rest.ends_with(asideSuffix))
        rest.remove_suffix(asideSuffix.size());
    return rest.size() == stagingLetterCount && std::all_of(rest.begin(), rest.end(), [](char c) {
        return stagingLetters.find(c) != std::string_view::npos;
    });
}

std::string stagingNameFor(const std::string& folderName)
{
    static std::mt19937_64 random { std::random_device {}() };
    std::string name = '.' + folderName + '.';
    for (std::size_t i = 0; i < stagingLetterCount; ++i)
        name += stagingLetters[random() % stagingLetters.size()];
    return name;
}

bool isRegularFileOfUser(int folder, const std::string& name)
{
    struct stat info { };
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid();
}

// Removes the files a folder may lose (regular files of the user's that `mayRemove` names), then the
// folder if that left it empty; a file of anyone else's keeps the folder, as it harms nothing there.
template <typename MayRemove> void removeFolder(int parent, const std::string& name, MayRemove mayRemove)
{
    const int fd = ::openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const UniqueFd folder(fd);
    std::vector<std::string> names;
    try {
        names = OutputPlaces::namesIn(folder.get());
    } catch (const IoError&) {
        return;
    }
    for (const std::string& each : names) {
        if (mayRemove(each) && isRegularFileOfUser(folder.get(), each))
            ::unlinkat(folder.get(), each.c_str(), 0);
    }
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}

OutputFile::OutputFile(int fd)
    : m_fd(fd)
{
    m_buffer.reserve(bufferBytes);
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void OutputFile::write(std::string_view bytes)
{
    m_size += bytes.size();
    if (m_buffer.size() + bytes.size() > bufferBytes) {
        flush();
        if (bytes.size() >= bufferBytes) {
            FileBytes::writeAll(m_fd, bytes);
            return;
        }
    }
    m_buffer += bytes;
}

void OutputFile::flush()
{
    FileBytes::writeAll(m_fd, m_buffer);
    m_buffer.clear();
}

void OutputFile::finish()
{
    flush();
    FileBytes::syncAndClose(m_fd);
}

void FolderLocks::lock(
    std::span<const OutputPlace* const> places, const std::function<void(const std::filesystem::path&)>& waiting)
{
    struct Folder {
        dev_t device;
        ino_t inode;
        const OutputPlace* place;
    };
    std::vector<Folder> folders;
    for (const OutputPlace* place : places) {
        struct stat info { };
        if (::fstat(place->folder.get(), &info) != 0)
            throw IoError::fromErrno(errno);
        folders.push_back({ info.st_dev, info.st_ino, place });
    }
    std::sort(folders.begin(), folders.end(),
        [](const Folder& a, const Folder& b) { return std::tie(a.device, a.inode) < std::tie(b.device, b.inode); });
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0 && folders[i].device == folders[i - 1].device && folders[i].inode == folders[i - 1].inode)
            continue;
        UniqueFd fd(::openat(folders[i].place->folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.get() < 0)
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                continue;
            waiting(folders[i].place->path.parent_path());
            while (::flock(fd.get(), LOCK_EX) != 0) {
                if (errno != EINTR)
                    throw IoError::fromErrno(errno);
            }
        }
        m_held.push_back(std::move(fd));
    }
}

bool isClientCache(std::string_view name, std::string_view stem)
{
    if (!name.starts_with(stem))
        return false;
    name.remove_prefix(stem.size());
    // An offset cache ".idx.oft", a collation cache ".idx.clt" or ".idx.N.clt", and the same for ".syn".
    if (!name.starts_with(".idx.") && !name.starts_with(".syn."))
        return false;
    name.remove_prefix(5);
    if (name == "oft" || name == "clt")
        return true;
    if (!name.ends_with(".clt"))
        return false;
    name.remove_suffix(4);
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ExportFolder::ExportFolder(OutputPlace place, std::filesystem::path shown, std::vector<std::string> ownNames,
    const std::vector<std::string>& staleNames)
    : m_place(std::move(place))
    , m_shown(std::move(shown))
    , m_ownNames(std::move(ownNames))
{
    struct stat info { };
    if (OutputPlaces::statusOf(m_place, info)) {
        if (!S_ISDIR(info.st_mode))
            throw RefusedFile("Not a directory (I/O error " + std::to_string(ENOTDIR) + ")");
        ReplacementRules::refuseOtherUsers(info);
        checkReplaceable(m_place.name);
        m_replaced = info;
    }

    // Hidden folders of exports that are no longer running: no export into this folder runs while the
    // caller holds its lock.
    const int parent = m_place.folder.get();
    for (const std::string& name : OutputPlaces::namesIn(parent)) {
        if (isStagingName(name, m_place.name))
            removeFolder(parent, name, [&](const std::string& each) {
                const std::string_view plain = std::string_view(each).ends_with(markerSuffix)
                    ? std::string_view(each).substr(0, each.size() - markerSuffix.size())
                    : std::string_view(each);
                return std::find(staleNames.begin(), staleNames.end(), plain) != staleNames.end()
                    || isClientCache(each, m_place.name);
            });
    }

    const EndingSignals::HeldBack heldBack;
    for (int tries = 0;; ++tries) {
        m_stagingName = stagingNameFor(m_place.name);
        // Open to the user alone until the swap: no one else can put a file into it.
        if (::mkdirat(parent, m_stagingName.c_str(), 0700) == 0)
            break;
        if (errno != EEXIST || tries == 100)
            throw IoError::fromErrno(errno);
    }
    try {
        m_pendingStaging.emplace(parent, m_stagingName);
    } catch (...) {
        ::unlinkat(parent, m_stagingName.c_str(), AT_REMOVEDIR);
        throw;
    }
    m_staging = UniqueFd(::openat(parent, m_stagingName.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (m_staging.get() < 0) {
        const int error = errno;
        removeStaging();
        throw IoError::fromErrno(error);
    }
}

ExportFolder::~ExportFolder()
{
    if (!m_swapped)
        removeStaging();
}

bool ExportFolder::mayRemove(const std::string& name) const
{
    return std::find(m_ownNames.begin(), m_ownNames.end(), name) != m_ownNames.end()
        || isClientCache(name, m_place.name)
        || (name.ends_with(markerSuffix)
            && std::find(m_markers.begin(), m_markers.end(), name.substr(0, name.size() - markerSuffix.size()))
                != m_markers.end());
}

void ExportFolder::removeStaging()
{
    const EndingSignals::HeldBack heldBack;
    if (m_pendingStaging)
        removeFolder(m_place.folder.get(), m_stagingName, [this](const std::string& name) { return mayRemove(name); });
    m_files.clear();
    m_pendingStaging.reset();
    m_staging.reset();
}

void ExportFolder::checkReplaceable(const std::string& name) const
{
    const int fd = ::openat(m_place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(errno == ELOOP ? ENOTDIR : errno);
    const UniqueFd folder(fd);
    for (const std::string& each : OutputPlaces::namesIn(folder.get())) {
        struct stat info { };
        const bool known = mayRemove(each);
        if (!known || ::fstatat(folder.get(), each.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            throw RefusedFile("holds \"" + TerminalText::fromUtf8(each)
                + "\", which this export does not write: the folder is not replaced");
        if (info.st_uid != ::geteuid())
            throw RefusedFile("holds \"" + TerminalText::fromUtf8(each) + "\", another user's file (owner "
                + std::to_string(info.st_uid) + "): the folder is not replaced");
    }
}

OutputFile ExportFolder::create(const std::string& name, Marker marker)
{
    const std::string fileName = marker == Marker::AtSwap ? name + std::string(markerSuffix) : name;
    const EndingSignals::HeldBack heldBack;
    const int fd
        = ::openat(m_staging.get(), fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw IoError::fromErrno(errno);
    try {
        m_files.emplace_back(m_staging.get(), fileName);
        m_written.emplace_back(name);
        if (marker == Marker::AtSwap)
            m_markers.push_back(name);
    } catch (...) {
        ::close(fd);
        ::unlinkat(m_staging.get(), fileName.c_str(), 0);
        throw;
    }
    return OutputFile(fd);
}

void ExportFolder::swapIn(std::span<ExportFolder* const> folders, std::filesystem::path& concerned)
{
    for (ExportFolder* folder : folders) {
        concerned = folder->m_shown;
        FileBytes::syncFolderAt(folder->m_staging.get());
    }

    const EndingSignals::HeldBack heldBack;
    // Each swapped folder, and the name its old self went to (empty when there was none).
    std::vector<std::pair<ExportFolder*, std::string>> done;
    // The markers of the dictionary in a folder beside the target: hidden (".part") in a folder out of
    // place, so that an export killed outright leaves no hidden folder a program reads as a dictionary,
    // and shown again before it goes back.
    const auto renameMarkers = [](const ExportFolder& folder, const std::string& name, bool hide) {
        const UniqueFd fd(
            ::openat(folder.m_place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        for (const std::string& marker : folder.m_markers) {
            const std::string part = marker + std::string(markerSuffix);
            if (hide)
                ::renameat(fd.get(), marker.c_str(), fd.get(), part.c_str());
            else
                ::renameat(fd.get(), part.c_str(), fd.get(), marker.c_str());
        }
    };
    const auto undo = [&done, &renameMarkers] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            ExportFolder& folder = *it->first;
            const int parent = folder.m_place.folder.get();
            const char* target = folder.m_place.name.c_str();
            const char* staging = folder.m_stagingName.c_str();
            if (it->second.empty()) {
                ::renameat(parent, target, parent, staging);
            } else if (it->second == folder.m_stagingName) {
                renameMarkers(folder, it->second, false);
                ::renameat2(parent, staging, parent, target, RENAME_EXCHANGE);
            } else if (::renameat(parent, target, parent, staging) == 0) {
                renameMarkers(folder, it->second, false);
                ::renameat(parent, it->second.c_str(), parent, target);
            }
            renameMarkers(folder, folder.m_stagingName, true);
        }
    };
    try {
        for (ExportFolder* folder : folders) {
            concerned = folder->m_shown;
            const int parent = folder->m_place.folder.get();
            const int staging = folder->m_staging.get();
            // The folder gets its permissions only now.
            const mode_t mode = folder->m_replaced ? (folder->m_replaced->st_mode & 07777)
                                                   : ReplacementRules::permissionsUnderUmask(0777);
            if (::fchmodat(parent, folder->m_stagingName.c_str(), mode, 0) != 0)
                throw IoError::fromErrno(errno);

            const std::string& name = folder->m_place.name;
            const std::string& stagingName = folder->m_stagingName;
            struct stat info { };
            const bool exists = OutputPlaces::statusOf(folder->m_place, info);
            if (exists) {
                // What is there now, not what was there when the export started.
                if (!S_ISDIR(info.st_mode))
                    throw RefusedFile("Not a directory (I/O error " + std::to_string(ENOTDIR) + ")");
                ReplacementRules::refuseOtherUsers(info);
                folder->checkReplaceable(name);
            }
            // The markers get their names last, right before the swap.
            for (const std::string& marker : folder->m_markers) {
                if (::renameat(staging, (marker + std::string(markerSuffix)).c_str(), staging, marker.c_str()) != 0)
                    throw IoError::fromErrno(errno);
            }
            std::string old;
            if (!exists) {
                if (::renameat2(parent, stagingName.c_str(), parent, name.c_str(), RENAME_NOREPLACE) != 0)
                    throw IoError::fromErrno(errno);
            } else if (::renameat2(parent, stagingName.c_str(), parent, name.c_str(), RENAME_EXCHANGE) == 0) {
                old = stagingName;
            } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
                // A file system that cannot swap: the old folder steps aside first.
                old = stagingName + std::string(asideSuffix);
                if (::renameat(parent, name.c_str(), parent, old.c_str()) != 0)
                    throw IoError::fromErrno(errno);
                try {
                    folder->checkReplaceable(old);
                } catch (...) {
                    ::renameat(parent, old.c_str(), parent, name.c_str());
                    throw;
                }
                if (::renameat(parent, stagingName.c_str(), parent, name.c_str()) != 0) {
                    const int error = errno;
                    ::renameat(parent, old.c_str(), parent, name.c_str());
                    throw IoError::fromErrno(error);
                }
            } else {
                throw IoError::fromErrno(errno);
            }
            done.emplace_back(folder, old);
            if (!old.empty()) {
                renameMarkers(*folder, old, true);
                // A file that reached the old folder between the check and the swap sends it back.
                folder->checkReplaceable(old);
            }
        }
    } catch (...) {
        undo();
        throw;
    }
    for (const auto& [folder, old] : done) {
        folder->m_swapped = true;
        folder->m_files.clear();
        folder->m_pendingStaging.reset();
        if (!old.empty())
            removeFolder(folder->m_place.folder.get(), old,
                [exported = folder](const std::string& name) { return exported->mayRemove(name); });
    }
    for (ExportFolder* folder : folders) {
        concerned = folder->m_shown;
        FileBytes::syncFolderAt(folder->m_place.folder.get());
    }
}
