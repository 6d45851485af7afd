#include "compiler/compile_driver.h"

namespace {

class Unavailable_Compiler final : public Device_Image_Compiler {
public:
    platform::Status Create_Bank() override { return unavailable(); }
    platform::Status Create_Bank_CAN() override { return unavailable(); }
    platform::Status Create_Bank_MK64() override { return unavailable(); }
    platform::Status Save_Bank_Files() override { return unavailable(); }
    platform::Status Save_Bank_Files_MK64() override { return unavailable(); }

private:
    static platform::Status unavailable() {
        return platform::Status::failure("The device image compiler is not part of this build yet.");
    }
};

Device_Image_Compiler* installed = nullptr;

}  // namespace

Device_Image_Compiler& image_compiler() {
    static Unavailable_Compiler unavailable;
    return installed ? *installed : unavailable;
}

void set_image_compiler(Device_Image_Compiler* compiler) { installed = compiler; }
