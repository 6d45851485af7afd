/*
 * Finds the language files in a folder, cuts the sorted list into pages and picks a flag picture
 * for each language. Paging is plain arithmetic on a count and a page number, so it needs no
 * access to the folder.
 */
#include "app/language_list.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <filesystem>

#include "platform/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".lng";

// The nearest the folder's entries come to files with only the hidden, system,
// archive, normal, sparse and not-indexed attributes: a plain file (no link)
// that its owner may write.
bool plain_writable_file(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a plain file is not taken for one.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) return false;
    return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

std::vector<std::string> List_Language_Files(const std::string& language_dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms report failure without throwing. A folder that cannot be opened gives
    // an empty list; an error midway keeps the names found so far.
    for (fs::directory_iterator it(language_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= kExtension.size() && name.ends_with(kExtension) && plain_writable_file(*it))
            names.push_back(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
    return names;
}

std::string Language_Of_File(const std::string& file_name) {
    // A name shorter than four characters gives an empty text instead of a wrapped length.
    return file_name.substr(0, file_name.size() >= 4 ? file_name.size() - 4 : 0);
}

Language_Page Language_Page_Of(int count, int page_number) {
    Language_Page page;
    // Rounds up: 14 languages make 19 / 6 = 3 pages. Page 3 then starts at index 12 and shows 2,
    // with only the previous button visible.
    page.pages = (count + Language_Slots - 1) / Language_Slots;
    page.first = (page_number - 1) * Language_Slots;
    page.shown = std::clamp(count - page.first, 0, Language_Slots);
    page.prev_shown = page.pages > 0 && page_number != 1;
    page.next_shown = page.pages > 0 && page_number != page.pages;
    return page;
}

std::string Flag_Picture_File(const std::string& language_dir, const std::string& language) {
    for (const std::string& name : {language + ".bmp", std::string("DefaultFlag.bmp")}) {
        const std::string path = platform::join_path(language_dir, name);
        if (platform::file_exists(path)) return path;
    }
    return "";
}
