#pragma once

#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// The read-only views of the per-slave rule files (IEC 61850 variables, MQTT
// topics) show every slave's rules without the slave list: the slaves are the
// addresses that the file's rows name, in the order they first appear, and the
// rule file reader hands each row to its slave. A row without a valid address
// belongs to no slave and is not shown.
platform::Result<std::vector<Device>> Slaves_Of_Rule_File(const platform::XmlDocument& doc, int model_type,
                                                          std::string_view file_name);
