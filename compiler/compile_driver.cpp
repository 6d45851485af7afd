/*
 * Keeps a non-owning pointer that overrides one project compiler, built on first use; setting null
 * brings that compiler back.
 */
#include "compiler/compile_driver.h"

#include "compiler/device_compiler.h"

namespace {

Device_Image_Compiler* installed = nullptr;

}  // namespace

Device_Image_Compiler& image_compiler() {
    static Device_Compiler project_compiler;
    return installed ? *installed : project_compiler;
}

void set_image_compiler(Device_Image_Compiler* compiler) { installed = compiler; }
