#pragma once

#include <string>

#include "app/workspace.h"
#include "platform/result.h"
#include "profibus/slave_model.h"

// The slave list window's persistence on disk: Net_Profi.xml, Profi_Opt.xml
// and the model's rule file, always together and in this order.

struct Network_Files {
    std::string Net_Profi_File;
    std::string Profi_Opt_File;
    std::string Rule_File;  // empty for a model without a rule file
};

// The three paths of the active project, for this model.
Network_Files Network_Files_Of(const Workspace& ws, int model_type);

// Empties the network, sets the watchdog defaults and reads the files that
// exist (a missing file leaves its part as it is). The first error stops the
// load: nothing after it is read, and what was read before it stays. Rules
// that name no slave are kept in the network's Unowned_Rules.
platform::Status Carica_XML(const Network_Files& files, int model_type, Profibus_Network& network);

// Rewrites the three files from the network. Each file is replaced whole or
// not at all; after an error the files after it are not written.
platform::Status Salva_XML(const Network_Files& files, int model_type, const Profibus_Network& network);
