/*
 * Builds the address proposed for the ping test from the four address parts in the project's
 * pargen.xml, which is read anew at each call.
 */
#include "update/ping_address.h"

#include "app/int_text.h"
#include "comm_settings/pargen_names.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

namespace update {

platform::Result<std::string> Proposed_Ping_Address(const std::string& project_dir) {
    const std::string path = platform::join_path(project_dir, "pargen.xml");
    // A folder name of one character or none counts as no project, so even "/" gets the default.
    if (project_dir.size() <= 1 || !platform::file_exists(path)) return std::string("255.255.255.255");
    platform::XmlDocument document;
    if (platform::Status loaded = document.load_file(path); !loaded) return loaded.error();
    const platform::XmlNode root = document.root();
    std::string address;
    const char* parts[] = {pargen::Eth_IP1, pargen::Eth_IP2, pargen::Eth_IP3, pargen::Eth_IP4};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) address += ".";
        const std::string part = root.child(parts[i]).text().value_or("255");
        // In decimal, as the image holds it: a resolver would read "010" as octal.
        const std::optional<int32_t> octet = Parse_Int(part);
        // A number outside 0 to 255, such as "300", stays as written.
        address += octet && *octet >= 0 && *octet <= 255 ? std::to_string(*octet) : part;
    }
    return address;
}

}  // namespace update
