#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// Joins two path parts with the platform separator; an empty part adds nothing.
std::string join_path(std::string_view folder, std::string_view name);

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);

// Creates one folder level; true when it exists afterwards.
bool make_dir(const std::string& path);

// The whole file as bytes.
Result<std::string> read_file(const std::string& path);

// The whole of a regular file of at most max_bytes, for files a user picks:
// anything else (a folder, a pipe, a device, which could block or never end)
// and a larger file are refused at once, the file named in the message.
Result<std::string> read_regular_file(const std::string& path, size_t max_bytes);

// Writes through a temporary file in the same folder and a rename, so a failed
// write leaves the old file (or none) and never half a file. Files that hold
// passwords or keys are created readable and writable by their owner only.
enum class FileAccess { Normal, OwnerOnly };
Status write_file_atomically(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Normal);

// Writes a set of files as one: every file goes to a temporary file beside its
// target first, and only when all are written are they renamed into place. On
// a failure every target holds what it held before (the old file, or none), no
// temporary file is left, and the error names the file and the system's reason.
struct File_Bytes {
    std::string path;
    std::string_view bytes;
};
Status write_files_atomically(const std::vector<File_Bytes>& files, FileAccess access = FileAccess::Normal);

// Copies a file, replacing the target.
Status copy_file(const std::string& from, const std::string& to);

// True when a name is one file or folder name: not empty, no path separator
// (neither "/" nor "\"), and neither "." nor "..".
bool is_single_name(std::string_view name);

// True when two names are equal ignoring letter case (Unicode case folding).
// A name that is not valid UTF-8 equals only itself.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

// Names the system gives in one letter case are found in any case on a file
// system that tells cases apart. The entry of folder named name, or when there
// is none, the first entry (in byte order) whose name equals it ignoring
// letter case; its real name, or nothing. Only entries of the kind asked for
// count; a name that is not a single name finds nothing.
enum class EntryKind { File, Folder };
std::optional<std::string> find_name_ignoring_case(const std::string& folder, std::string_view name,
                                                   EntryKind kind = EntryKind::File);

// folder joined with the name found there in any letter case, or with name as
// given when nothing matches (so that the caller's "not found" names it).
std::string path_ignoring_case(const std::string& folder, std::string_view name, EntryKind kind = EntryKind::File);

}  // namespace platform
