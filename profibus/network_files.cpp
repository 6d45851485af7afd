/*
 * Moves the whole slave network between memory and its XML files, one file after another through a
 * single document object that is reused for each. A load starts from a fresh network and fills the
 * devices first, because the rules are then attached to those devices by address. A save hands the
 * network to the writers in the same order. Both return at the first failed status.
 */
#include "profibus/network_files.h"

#include "platform/file_io.h"
#include "platform/xml_document.h"
#include "profibus/net_profi_file.h"
#include "profibus/rule_files.h"

using platform::Status;
using platform::XmlDocument;

namespace {

// The cases have to match Model_Has_Rule_File: a model added there alone would get an empty path
// here, so it would load no rules and fail to save.
std::string rule_file_of(const Workspace& ws, int model_type) {
    switch (model_type) {
        case 7: return ws.BACnet_SetAccess_File;
        case 14: return ws.IEC61850_Variables_File;
        case 15: return ws.MQTT_Set_Topic_File;
        default: return {};
    }
}

}  // namespace

Network_Files Network_Files_Of(const Workspace& ws, int model_type) {
    return Network_Files{ws.Net_Profi_File, ws.Profi_Opt_File, rule_file_of(ws, model_type)};
}

Status Carica_XML(const Network_Files& files, int model_type, Profibus_Network& network) {
    // Read_Net_Profi appends, so devices left from an earlier load would stay in front of the new
    // ones.
    network = Profibus_Network{};
    XmlDocument doc;
    if (platform::file_exists(files.Net_Profi_File)) {
        if (Status s = doc.load_file(files.Net_Profi_File); !s) return s;
        if (Status s = Read_Net_Profi(doc, model_type, files.Net_Profi_File, network.Devices); !s) return s;
    }
    if (platform::file_exists(files.Profi_Opt_File)) {
        if (Status s = doc.load_file(files.Profi_Opt_File); !s) return s;
        if (Status s = Read_Profi_Opt(doc, files.Profi_Opt_File, network.WD_Fact1, network.WD_Fact2); !s) return s;
    }
    // Has to follow Read_Net_Profi: with no devices in the list yet, every rule row would count as
    // unowned.
    if (Model_Has_Rule_File(model_type) && !files.Rule_File.empty() && platform::file_exists(files.Rule_File)) {
        if (Status s = doc.load_file(files.Rule_File); !s) return s;
        if (Status s = Read_Rule_File(doc, model_type, files.Rule_File, network.Devices, network.Unowned_Rules); !s)
            return s;
    }
    return {};
}

Status Salva_XML(const Network_Files& files, int model_type, const Profibus_Network& network) {
    XmlDocument doc;
    Write_Net_Profi(network.Devices, model_type, doc);
    if (Status s = doc.save_file(files.Net_Profi_File); !s) return s;
    Write_Profi_Opt(network.WD_Fact1, network.WD_Fact2, doc);
    if (Status s = doc.save_file(files.Profi_Opt_File); !s) return s;
    if (Model_Has_Rule_File(model_type)) {
        if (files.Rule_File.empty()) return Status::failure("No path is set for the rule file of this model.");
        Write_Rule_File(network.Devices, model_type, doc, network.Unowned_Rules);
        if (Status s = doc.save_file(files.Rule_File); !s) return s;
    }
    return {};
}
