#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// The per-slave rule files: BACnet_SetAccess.xml (model 7), IEC61850_Variables.xml
// (model 14) and MQTT_Set_Topic.xml (model 15). The rules of all slaves stand in
// one file, one row per rule, slave after slave, with the owning slave's address
// in ID_PROFIBUS; reading gives each row back to the first slave of that address.
// A row that names no slave is kept aside as it stands and written back after
// the slaves' rows of its section.
// Every child element of a section is a row, whatever its name; comments are
// not rows. The other models have no rule file: writing leaves the document empty and
// reading changes nothing.

bool Model_Has_Rule_File(int model_type);

void Write_Rule_File(const std::vector<Device>& devices, int model_type, platform::XmlDocument& doc,
                     const std::vector<Unowned_Rule_Row>& unowned);

// Appends the rows to the lists of their slaves. A row without a valid address,
// or whose address belongs to no slave, goes to unowned as the file holds it.
// A missing section or a missing required attribute of a slave's row stops the
// read with an error naming the file, the row and the attribute; the rules
// read before it stay with their slaves.
platform::Status Read_Rule_File(const platform::XmlDocument& doc, int model_type, std::string_view file_name,
                                std::vector<Device>& devices, std::vector<Unowned_Rule_Row>& unowned);

// The address a row's ID_PROFIBUS stands for, for the slave list's reader and
// the device images alike: decimal in the BACnet file (model 7), as the BACnet
// image reads its numbers, by the shared integer conversion in the others.
// Nothing when the attribute is missing, no number or negative: such a row
// names no slave.
std::optional<int32_t> Rule_Owner_Address(int model_type, const std::optional<std::string>& id_text);

// The warning for the rows that name no slave ("" when there are none): the
// file, the rows (the first few) and that they are kept.
std::string Unowned_Rules_Warning(std::string_view file_name, const std::vector<Unowned_Rule_Row>& unowned);
