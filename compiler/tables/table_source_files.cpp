/*
 * Loads the XML sources of the table images and builds the errors that name a file and a row.
 * Failures travel as result values; the exceptions of Setting_Reader are caught in
 * Load_Table_Slaves and turned into the same kind of error. That function relies on Load_If_Exists
 * to tell a missing file, which is allowed, from one that cannot be loaded.
 */
#include "compiler/tables/table_source_files.h"

#include "compiler/compile_state.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"

namespace tables {

platform::Result<bool> Load_If_Exists(platform::XmlDocument& doc, const std::string& path) {
    if (!platform::file_exists(path)) return false;
    if (platform::Status loaded = doc.load_file(path); !loaded) return loaded.error();
    return true;
}

platform::Error Row_Failure(std::string_view file_name, size_t row, std::string_view what) {
    // The file and row are stored twice, in the message and as separate fields of the error.
    return platform::Error{std::string(file_name) + ", row " + std::to_string(row) + ": " + std::string(what),
                           std::string(file_name), static_cast<int>(row)};
}

platform::Error Missing_Attribute(std::string_view file_name, size_t row, std::string_view attribute) {
    return Row_Failure(file_name, row, "the attribute " + std::string(attribute) + " is missing.");
}

platform::Error Not_An_Integer(std::string_view file_name, size_t row, std::string_view attribute) {
    return Row_Failure(file_name, row, "the attribute " + std::string(attribute) + " is no integer.");
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // Only a to z change, whatever the locale; the bytes of other UTF-8 characters stay as they
    // are.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace tables

// With duplicate addresses the earlier entry wins.
int Find_PROFI_Dev(const std::vector<PROFI_Dev>& slaves, int32_t id) {
    for (size_t i = 0; i < slaves.size(); ++i)
        if (slaves[i].ID == id) return static_cast<int>(i);
    return -1;
}

platform::Result<std::vector<PROFI_Dev>> Load_Table_Slaves(const std::string& net_profi_file) {
    std::vector<PROFI_Dev> slaves;
    platform::XmlDocument doc;
    auto found = tables::Load_If_Exists(doc, net_profi_file);
    if (!found) return found.error();
    if (!*found) return slaves;
    try {
        for (const platform::XmlNode& device : doc.root().elements()) {
            PROFI_Dev slave;
            // The ID is read first with the file name alone as context; once known, it goes into
            // the context of the next reader, so that an error about the byte counts names the
            // slave.
            slave.ID = Setting_Reader(device, net_profi_file).required("ID");
            const Setting_Reader fields(device, net_profi_file + ", slave " + std::to_string(slave.ID));
            slave.Num_Inp = fields.required("Num_Inp");
            slave.Num_Out = fields.required("Num_Out");
            slaves.push_back(slave);
        }
    } catch (const Compile_Error& error) {
        // The slaves read before the failure are dropped, so a caller never gets a partial list.
        return platform::Error{error.what(), net_profi_file, 0};
    }
    return slaves;
}
