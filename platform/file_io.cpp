/*
 * Reads, writes and looks up files through POSIX calls, reporting failures as Error values that
 * name the path. Writing goes through a temporary file in the target's folder, which is flushed
 * with fsync and then renamed over the target. For a set of files the old ones are also kept under
 * second names until all are in place. The name lookups try the exact name first and search the
 * folder only when that fails.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/text_encoding.h"

namespace platform {
namespace fs = std::filesystem;

// Exactly one slash ends up between the parts: "a/" and "/b" give "a/b". With an empty folder the
// name is returned unchanged, so "/b" stays absolute.
std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out += name;
    return out;
}

bool file_exists(const std::string& path) {
    // stat follows symbolic links, so a link counts as what it points to, and a broken link as
    // missing.
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_dir(const std::string& path) {
    if (dir_exists(path)) return true;
    // The second look covers another process creating the folder between the first check and
    // mkdir, which then fails although the folder is there.
    return ::mkdir(path.c_str(), 0777) == 0 || dir_exists(path);
}

Result<std::string> read_file(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Error{"Cannot open file \"" + path + "\": " + std::strerror(errno), path, 0};
    std::string data;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return Error{"Cannot read file \"" + path + "\"", path, 0};
    return data;
}

Result<std::string> read_regular_file(const std::string& path, size_t max_bytes) {
    // Non-blocking, so that opening a pipe without a writer does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Error{"Cannot open file \"" + path + "\": " + std::strerror(errno), path, 0};
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    // Asks the open descriptor and not the path, so the file checked is the one that is read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return Error{"Cannot read file \"" + path + "\": " + std::strerror(errno), path, 0};
    if (!S_ISREG(st.st_mode)) return Error{"\"" + path + "\" is not a regular file.", path, 0};
    auto too_large = [&] {
        return Error{"The file \"" + path + "\" is larger than " + std::to_string(max_bytes) + " bytes.", path, 0};
    };
    if (static_cast<uintmax_t>(st.st_size) > max_bytes) return too_large();
    // One byte more than announced tells a file that grew while it was read.
    const auto announced = static_cast<size_t>(st.st_size);
    std::string data(announced + 1, '\0');
    size_t got = 0;
    // For 10 announced bytes the buffer holds 11; a read that returns 10 ends the loop. If 11
    // arrive, the file has grown and the buffer doubles to 22, but never beyond max_bytes + 1.
    // That one extra byte is enough to prove the file too large. A file that announces 0 bytes yet
    // has content is read the same way, from a buffer of 1.
    while (got < data.size()) {
        const size_t asked = data.size() - got;
        const ssize_t n = ::read(fd, data.data() + got, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Error{"Cannot read file \"" + path + "\": " + std::strerror(errno), path, 0};
        if (n == 0) break;
        got += static_cast<size_t>(n);
        // The announced bytes, and not the one asked beyond: the end, without
        // a further read to be told so.
        if (got == announced && static_cast<size_t>(n) < asked) break;
        if (got == data.size() && got <= max_bytes) data.resize(std::min(max_bytes + 1, data.size() * 2));
    }
    if (got > max_bytes) return too_large();
    // Cuts off the unused rest of the buffer, at least the spare byte when the file did not grow.
    data.resize(got);
    return data;
}

namespace {

// Callers save errno before they clean up, because close and unlink may change it. The message
// names the target, not the temporary file.
Error write_failure(const std::string& path, int err) {
    return Error{"Cannot write file \"" + path + "\": " + std::strerror(err), path, 0};
}

// A name of the target's folder that no other file bears: "." + name + ".tmp" + a number.
std::string sibling_name(const std::string& path, const char* kind) {
    // Staying in the target's folder keeps the later rename within one file system, where it can
    // replace the target in one step. "/a/b.xml" with ".tmp" becomes "/a/.b.xml.tmp" and a number
    // below 1000000; a bare "b.xml" uses the folder ".".
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    static std::mt19937 rng{std::random_device{}()};
    return (folder / ("." + target.filename().string() + kind + std::to_string(rng() % 1000000))).string();
}

// Writes the bytes into a new temporary file beside path and returns its name;
// on a failure nothing is left behind.
Result<std::string> write_temporary(const std::string& path, std::string_view bytes, mode_t mode) {
    const std::string temp = sibling_name(path, ".tmp");
    // O_EXCL makes the open fail if the name is taken, so an existing file is never overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return write_failure(path, errno);
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return write_failure(path, err);
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return write_failure(path, err);
    }
    return temp;
}

mode_t mode_of(FileAccess access) { return access == FileAccess::OwnerOnly ? 0600 : 0666; }

// A second name for the file that stands at path now, so it can come back if a
// later file of the same set cannot be put in place. Empty when there is no
// such file (or a folder stands there, which the rename will refuse anyway).
Result<std::string> keep_old(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::string();
    const std::string kept = sibling_name(path, ".old");
    // A hard link costs no copying. The later rename moves only the name at path to the new file,
    // so the old content stays reachable under the kept name.
    if (::link(path.c_str(), kept.c_str()) == 0) return kept;
    // A file system without hard links: keep a copy instead.
    Result<std::string> old = read_file(path);
    if (!old) return old.error();
    // The copy is created with the permission bits of the old file, less what the umask removes;
    // the mask drops the file type bits of st_mode.
    Result<std::string> copy = write_temporary(path, *old, st.st_mode & 07777);
    if (!copy) return copy.error();
    if (::rename(copy->c_str(), kept.c_str()) != 0) {
        const int err = errno;
        ::unlink(copy->c_str());
        return write_failure(path, err);
    }
    return kept;
}

}  // namespace

Status write_file_atomically(const std::string& path, std::string_view bytes, FileAccess access) {
    Result<std::string> temp = write_temporary(path, bytes, mode_of(access));
    if (!temp) return temp.error();
    // The new file takes over the name together with its own mode, so the permissions follow
    // access and not the file that was replaced.
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp->c_str());
        return write_failure(path, err);
    }
    return {};
}

// Works in three passes: write all temporary files, keep all old files, then rename. Failures such
// as a full disk thus tend to show before any target is touched.
Status write_files_atomically(const std::vector<File_Bytes>& files, FileAccess access) {
    struct Staged {
        // Points into the caller's list, which outlives this call.
        const std::string* path;
        std::string temp;
        std::string kept;  // the old file's second name, empty when there was none
        bool placed = false;
    };
    std::vector<Staged> staged;
    // Whatever happens, no temporary file and no second name stays; after a
    // failure every file placed so far gives way to the one it replaced.
    auto undo = [&staged](const Status& failure) {
        for (Staged& s : staged) {
            if (s.placed) {
                if (!s.kept.empty())
                    ::rename(s.kept.c_str(), s.path->c_str());
                else
                    ::unlink(s.path->c_str());
            }
            // Once placed, the temporary name no longer exists, as the rename turned it into the
            // target.
            if (!s.temp.empty() && !s.placed) ::unlink(s.temp.c_str());
            if (!s.kept.empty() && !s.placed) ::unlink(s.kept.c_str());
        }
        return failure;
    };

    for (const File_Bytes& file : files) {
        Result<std::string> temp = write_temporary(file.path, file.bytes, mode_of(access));
        // The failing file is not in the list yet, and write_temporary removes its own leftovers.
        if (!temp) return undo(temp.error());
        staged.push_back({&file.path, *temp, {}});
    }
    for (Staged& s : staged) {
        Result<std::string> kept = keep_old(*s.path);
        if (!kept) return undo(kept.error());
        s.kept = *kept;
    }
    for (Staged& s : staged) {
        if (::rename(s.temp.c_str(), s.path->c_str()) != 0) return undo(write_failure(*s.path, errno));
        // Must follow the rename at once, since undo relies on it to tell replaced targets from
        // untouched ones.
        s.placed = true;
    }
    for (const Staged& s : staged)
        if (!s.kept.empty()) ::unlink(s.kept.c_str());
    return {};
}

Status copy_file(const std::string& from, const std::string& to) {
    auto data = read_file(from);
    if (!data) return data.error();
    struct stat st{};
    FileAccess access = FileAccess::Normal;
    // A source closed to group and others gives an equally closed copy: 0600 & 077 is 0 and
    // selects OwnerOnly, while 0640 & 077 is 040 and stays Normal.
    if (::stat(from.c_str(), &st) == 0 && (st.st_mode & 077) == 0) access = FileAccess::OwnerOnly;
    return write_file_atomically(to, *data, access);
}

bool is_single_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A zero byte is refused too, since system calls would end the name there and reach another
    // file.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Decoding replaces broken bytes with a substitute character, so two different invalid names
    // could otherwise compare equal.
    if (!is_valid_utf8(a) || !is_valid_utf8(b)) return false;
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

namespace {

bool is_kind(const std::string& path, EntryKind kind) {
    return kind == EntryKind::Folder ? dir_exists(path) : file_exists(path);
}

}  // namespace

std::optional<std::string> find_name_ignoring_case(const std::string& folder, std::string_view name, EntryKind kind) {
    if (!is_single_name(name)) return std::nullopt;
    // An exact match wins over all others and spares the search.
    if (is_kind(join_path(folder, name), kind)) return std::string(name);
    std::optional<std::string> found;
    std::error_code ec;
    // With the error code a folder that cannot be opened ends the loop at once, and nothing is
    // found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // The folder lists its entries in no fixed order, so keeping the smallest makes the answer
        // repeatable: for "data.txt", "DATA.TXT" wins over "Data.txt". Testing this first also
        // spares later names the costlier checks.
        if (found && entry >= *found) continue;
        if (same_name_ignoring_case(entry, name) && is_kind(it->path().string(), kind)) found = std::move(entry);
    }
    return found;
}

std::string path_ignoring_case(const std::string& folder, std::string_view name, EntryKind kind) {
    const std::optional<std::string> found = find_name_ignoring_case(folder, name, kind);
    return join_path(folder, found ? *found : name);
}

}  // namespace platform
