#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/text_encoding.h"

namespace platform {
namespace fs = std::filesystem;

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
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_dir(const std::string& path) {
    if (dir_exists(path)) return true;
    return ::mkdir(path.c_str(), 0777) == 0 || dir_exists(path);
}

Result<std::string> read_file(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Error{"Cannot open file \"" + path + "\": " + std::strerror(errno), path, 0};
    std::string data;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return Error{"Cannot read file \"" + path + "\"", path, 0};
    return data;
}

Status write_file_atomically(const std::string& path, std::string_view bytes, FileAccess access) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".tmp")).string();
    static std::mt19937 rng{std::random_device{}()};
    temp += std::to_string(rng() % 1000000);

    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return Status::failure("Cannot write file \"" + path + "\": " + std::strerror(errno));
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return Status::failure("Cannot write file \"" + path + "\": " + std::strerror(err));
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Status::failure("Cannot write file \"" + path + "\": " + std::strerror(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Status::failure("Cannot write file \"" + path + "\": " + std::strerror(err));
    }
    return {};
}

Status copy_file(const std::string& from, const std::string& to) {
    auto data = read_file(from);
    if (!data) return data.error();
    struct stat st{};
    FileAccess access = FileAccess::Normal;
    if (::stat(from.c_str(), &st) == 0 && (st.st_mode & 077) == 0) access = FileAccess::OwnerOnly;
    return write_file_atomically(to, *data, access);
}

bool is_single_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a == b) return true;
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
    if (is_kind(join_path(folder, name), kind)) return std::string(name);
    std::optional<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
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
