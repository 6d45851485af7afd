#include "description/ui/create_profinet_xml.h"

#include "description/ui/TFProfinetFileName.h"

// The GSDML writer is not part of this build yet: the command asks for the file name and stops there.
platform::Status Create_PROFINET_XML() {
    if (FProfinetFileName) FProfinetFileName->ShowModal();
    return {};
}
