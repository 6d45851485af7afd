#include "description/eds_file.h"

#include <optional>

#include "access/canopen/canopen_tables.h"
#include "app/workspace.h"

namespace {

// The text of the row's cell under the section's column of that attribute.
std::optional<std::string> Cell(const CANopen_Section& section, const CANopen_Row& row, const char* attribute) {
    for (size_t c = 1; c < section.columns.size(); ++c) {
        const char* name = section.columns[c].attribute;
        if (name && std::string(name) == attribute && c - 1 < row.size()) return row[c - 1];
    }
    return std::nullopt;
}

std::vector<EDS_PDO_Row> PDO_Rows(const CANopen_Section& section, const CANopen_Rows& rows) {
    std::vector<EDS_PDO_Row> out;
    for (const CANopen_Row& row : rows) out.push_back({Cell(section, row, "COB-ID"), Cell(section, row, "Dimension")});
    return out;
}

std::vector<EDS_SDO_Row> SDO_Rows(const CANopen_Section& section, const CANopen_Rows& rows) {
    std::vector<EDS_SDO_Row> out;
    for (const CANopen_Row& row : rows)
        out.push_back({Cell(section, row, "Index"), Cell(section, row, "SubIndex"), Cell(section, row, "NByte")});
    return out;
}

}  // namespace

platform::Result<EDS_Project> Read_EDS_Project(const std::string& pdo_access_file,
                                               const std::string& sdo_server_access_file) {
    EDS_Project project;
    const CANopen_Table& pdo = PDO_Table();
    const platform::Result<CANopen_Tables> pdo_rows = Load_CANopen_File(pdo, pdo_access_file);
    if (!pdo_rows) return pdo_rows.error();
    project.Receive_PDO = PDO_Rows(pdo.sections[0], (*pdo_rows)[0]);
    project.Transmit_PDO = PDO_Rows(pdo.sections[1], (*pdo_rows)[1]);

    const CANopen_Table& sdo = SDO_Server_Table();
    const platform::Result<CANopen_Tables> sdo_rows = Load_CANopen_File(sdo, sdo_server_access_file);
    if (!sdo_rows) return sdo_rows.error();
    project.SDO_Read = SDO_Rows(sdo.sections[0], (*sdo_rows)[0]);
    project.SDO_Write = SDO_Rows(sdo.sections[1], (*sdo_rows)[1]);
    return project;
}

platform::Status Create_EDS_File(const std::string& FileName) {
    const platform::Result<EDS_Project> project =
        Read_EDS_Project(workspace().PDO_Access_File, workspace().SDO_Server_Access_File);
    if (!project) return project.error();
    return Write_EDS_File(FileName, *project);
}
