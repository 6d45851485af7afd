#pragma once

#include "platform/result.h"

// The device image compiler as Update Device drives it: compile the active
// project (Create_Bank, or Create_Bank_CAN for the CAN models), build the MK64
// images, then write the images into the project's bin folder. Every step
// returns its first error, so a failed compile ends Update Device before any
// image is written or the update window opens. Tests install their own.
class Device_Image_Compiler {
public:
    virtual ~Device_Image_Compiler() = default;
    virtual platform::Status Create_Bank() = 0;
    virtual platform::Status Create_Bank_CAN() = 0;
    virtual platform::Status Create_Bank_MK64() = 0;
    virtual platform::Status Save_Bank_Files() = 0;
    virtual platform::Status Save_Bank_Files_MK64() = 0;
};

// The compiler Update Device uses: the project compiler of the open project,
// unless a test has installed its own.
Device_Image_Compiler& image_compiler();
void set_image_compiler(Device_Image_Compiler* compiler);
