/*
 * Makes a uniquely named folder, reads and writes files in it byte for byte, and deletes the whole
 * tree when the object goes.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

Temp_Dir::Temp_Dir() {
    // The six X's are replaced in place by mkdtemp, so it needs this writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessiro-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

Temp_Dir::~Temp_Dir() {
    std::error_code ec;
    // Owner rights come back first, since removal fails in a folder without them; errors go to ec
    // rather than out of a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string Temp_Dir::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
}

// A file that cannot be opened reads as an empty string.
std::string Temp_Dir::read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Test_Data_Dir() { return TESSIRO_TESTDATA_DIR; }
