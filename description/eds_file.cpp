#include "description/eds_file.h"

#include <array>
#include <optional>

#include "access/canopen/canopen_tables.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

namespace {

// The rows of the file's two sections, found as every reader of the table files
// finds them, each attribute as the file holds it or missing, so that a missing
// attribute reaches the writer's own refusal. A section with more rows
// than its window holds is refused: the description never leaves rows out.
template <class Row, class Make_Row>
platform::Status Read_Sections(const std::string& path, const CANopen_Table& table,
                               std::array<std::vector<Row>*, 2> targets, Make_Row make_row) {
    if (!platform::file_exists(path)) return {};
    platform::XmlDocument doc;
    if (platform::Status loaded = doc.load_file(path); !loaded) return loaded;
    for (size_t s = 0; s < targets.size(); ++s) {
        const CANopen_Section& section = table.sections[s];
        const std::vector<platform::XmlNode> rows = CANopen_Row_Elements(section, doc);
        if (rows.size() > static_cast<size_t>(section.data_rows))
            return platform::Error{path + ": " + section.element + " holds " + std::to_string(rows.size()) +
                                       " rows, more than the " + std::to_string(section.data_rows) +
                                       " of its table, so the EDS file is not written.",
                                   path, 0};
        for (const platform::XmlNode& row : rows) targets[s]->push_back(make_row(row));
    }
    return {};
}

}  // namespace

platform::Result<EDS_Project> Read_EDS_Project(const std::string& pdo_access_file,
                                               const std::string& sdo_server_access_file) {
    EDS_Project project;
    platform::Status read = Read_Sections<EDS_PDO_Row>(
        pdo_access_file, PDO_Table(), {&project.Receive_PDO, &project.Transmit_PDO}, [](const platform::XmlNode& row) {
            return EDS_PDO_Row{row.attribute("COB-ID"), row.attribute("Dimension")};
        });
    if (!read) return read.error();
    read = Read_Sections<EDS_SDO_Row>(
        sdo_server_access_file, SDO_Server_Table(), {&project.SDO_Read, &project.SDO_Write},
        [](const platform::XmlNode& row) {
            return EDS_SDO_Row{row.attribute("Index"), row.attribute("SubIndex"), row.attribute("NByte")};
        });
    if (!read) return read.error();
    return project;
}

platform::Status Create_EDS_File(const std::string& FileName) {
    const platform::Result<EDS_Project> project =
        Read_EDS_Project(workspace().PDO_Access_File, workspace().SDO_Server_Access_File);
    if (!project) return project.error();
    return Write_EDS_File(FileName, *project);
}
