/*
 * Turns BACnet_SetAccess.xml into a semicolon-separated list of objects with their instance
 * numbers and unit names. Control runs from the export through loading the read section, then the
 * write section, to building the text and writing the file. Instance numbers are not stored in the
 * XML; they come from counting rows, so the order of sections and rows determines them. The first
 * missing section or attribute, or unit that is no number, ends the export with an error before
 * anything is written.
 */
#include "access/bacnet/objects_map_export.h"

#include <array>
#include <cctype>

#include "access/bacnet/engineering_units.h"
#include "access/bacnet/grid_xml.h"
#include "access/bacnet/object_types.h"
#include "app/int_text.h"
#include "app/model_type.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

using platform::Status;
using platform::XmlNode;

namespace {

constexpr size_t Name_Characters = 16;
constexpr const char* Header_Line = "Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write";

// The first `count` characters of a UTF-8 text (all of it when shorter); a
// character is never cut in two.
std::string first_characters(const std::string& text, size_t count) {
    size_t end = 0;
    // Each pass takes one lead byte and then its continuation bytes, those of the form 10xxxxxx. A
    // two-byte letter such as "é" therefore counts as one character.
    for (size_t taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

Status missing(const char* what, const std::string& where) {
    return Status::failure("BACnet_SetAccess.xml: " + where + " has no " + what + ".");
}

Status load_section(const XmlNode& root, const char* name, const char* read_write,
                    std::array<int, BACnet_Object_Type_Names.size()>& instances,
                    std::vector<TBACnet_Obj_108>& objects) {
    const XmlNode section = root.child(name);
    if (!section) return missing(("element \"" + std::string(name) + "\"").c_str(), "the file");
    const std::vector<XmlNode> rows = section.elements();
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string where = "row " + std::to_string(r + 1) + " of \"" + name + "\"";
        TBACnet_Obj_108 object;
        const std::optional<std::string> data_type = rows[r].attribute("Data_Type");
        if (!data_type) return missing("attribute \"Data_Type\"", where);
        object.Type_Var = *data_type;
        // The counter advances just for a type in the list; an unknown type is still exported but
        // takes no number.
        if (int type = BACnet_Object_Type_Index(*data_type); type >= 0)
            object.Instance = std::to_string(instances[static_cast<size_t>(type)]++);

        const std::optional<std::string> unit_text = rows[r].attribute("Eng_Unit");
        if (!unit_text) return missing("attribute \"Eng_Unit\"", where);
        const std::optional<int32_t> unit = Parse_Int(*unit_text);
        if (!unit)
            return Status::failure("BACnet_SetAccess.xml: the Eng_Unit \"" + *unit_text + "\" of " + where +
                                   " is not a number.");
        object.Unit_Var = Desc_Unit(*unit);
        // Adds the number so that different unknown units can be told apart: 300 becomes "unknown
        // (300)". The test compares the displayed text, so it takes effect only where the current
        // language gives exactly "unknown".
        if (object.Unit_Var == "unknown") object.Unit_Var += " (" + std::to_string(*unit) + ")";

        object.Read_Write = read_write;
        const std::optional<std::string> mnemonic = rows[r].attribute("Mnemonic");
        if (!mnemonic) return missing("attribute \"Mnemonic\"", where);
        object.Name_Var_BACnet = first_characters(*mnemonic, Name_Characters);
        objects.push_back(std::move(object));
    }
    return {};
}

}  // namespace

Status Export_BACnet_Objects_Map(const std::string& FileName) {
    // Other models report success and write no file.
    if (Model_Type() != 7) return {};
    return Create_BACnet_Objects_Map(FileName);
}

Status Create_BACnet_Objects_Map(const std::string& FileName) {
    std::vector<TBACnet_Obj_108> objects;
    const std::string& set_access = workspace().BACnet_SetAccess_File;
    // Without the file the list stays empty and the CSV holds just its header line; a file that
    // exists but does not load is an error.
    if (platform::file_exists(set_access)) {
        platform::XmlDocument XML1;
        if (Status loaded = XML1.load_file(set_access); !loaded) return loaded;
        auto loaded_objects = Load_BACnet_Objects(XML1);
        if (!loaded_objects) return loaded_objects.error();
        objects = std::move(*loaded_objects);
    }
    return Save_BACnet_Objects_CSV(objects, FileName);
}

platform::Result<std::vector<TBACnet_Obj_108>> Load_BACnet_Objects(const platform::XmlDocument& doc) {
    std::vector<TBACnet_Obj_108> objects;
    // The read and the write objects of one type share a counter.
    std::array<int, BACnet_Object_Type_Names.size()> instances{};
    const XmlNode root = doc.root();
    // This order sets the numbers: two ANALOG INPUT rows in the read section get 0 and 1, and the
    // first one in the write section gets 2.
    if (Status s = load_section(root, "BACnet_in_Read", "Read", instances, objects); !s) return s.error();
    if (Status s = load_section(root, "BACnet_in_Write", "Write", instances, objects); !s) return s.error();
    return objects;
}

std::string BACnet_Objects_CSV(const std::vector<TBACnet_Obj_108>& objects) {
    std::string text = std::string(Header_Line) + "\r\n";
    for (const TBACnet_Obj_108& o : objects)
        text += o.Name_Var_BACnet + "; " + o.Instance + "; " + o.Type_Var + "; " + o.Unit_Var + ";" + o.Read_Write +
                ";\r\n";
    // Converted once at the end, because the names were cut to 16 characters while still in UTF-8.
    return platform::utf8_to_windows1252(text);
}

Status Save_BACnet_Objects_CSV(const std::vector<TBACnet_Obj_108>& objects, const std::string& FileName) {
    return platform::write_file_atomically(FileName, BACnet_Objects_CSV(objects));
}

std::string BACnet_Map_File_Name(const std::string& chosen) {
    // Names shorter than four characters are compared whole, as size() - 4 would wrap around.
    // "map.CSV" stays as it is, and "map.txt" becomes "map.txt.csv".
    const std::string last_four = Upper_Case(chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : chosen);
    return last_four == ".CSV" ? chosen : chosen + ".csv";
}
