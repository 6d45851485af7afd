#include "compiler/device_compiler.h"

#include "app/model_type.h"
#include "app/workspace.h"
#include "compiler/can_image.h"
#include "compiler/offset_map.h"
#include "compiler/pargen_reader.h"
#include "compiler/profibus_net_image.h"
#include "platform/file_io.h"

namespace {

struct Image_File {
    const char* name;
    const std::vector<uint8_t>* bytes;
};

// One compile's images go into bin together or not at all, so bin never holds
// images of two compiles side by side.
platform::Status Write_Images(const std::string& project_dir, const std::vector<Image_File>& files) {
    const std::string bin = platform::join_path(project_dir, "bin");
    // The project's creation makes the bin folder; a project without it gets no images.
    if (!platform::dir_exists(bin))
        return platform::Status::failure("The folder " + bin + " does not exist: the device images cannot be written.");
    std::vector<platform::File_Bytes> set;
    for (const Image_File& file : files)
        set.push_back({platform::join_path(bin, file.name),
                       std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size())});
    // The images carry the converter's passwords and keys.
    const platform::Status written = platform::write_files_atomically(set, platform::FileAccess::OwnerOnly);
    if (!written)
        return platform::Status::failure(written.message() +
                                         " No device image was replaced: bin keeps the images of the earlier compile.");
    return {};
}

}  // namespace

platform::Status Device_Compiler::run(const std::function<void()>& step) {
    try {
        step();
        return {};
    } catch (const Compile_Error& error) {
        state_.compiled = false;
        return platform::Status::failure(error.what());
    } catch (const std::exception& error) {
        // A fault of the compiler itself: still no image leaves a failed compile.
        state_.compiled = false;
        return platform::Status::failure(std::string("The device images could not be compiled: ") + error.what());
    }
}

void Device_Compiler::start_compile() {
    const int model = fixed_ ? fixed_->model : Model_Type();
    const std::string project_dir = fixed_ ? fixed_->project_dir : workspace().Project_Dir;
    // Nothing of an earlier compile may reach this one's images (General_Record included,
    // so a project without pargen.xml never carries another project's settings).
    state_ = Compile_State{};
    state_.model = model;
    state_.project_dir = project_dir;
}

platform::Status Device_Compiler::Create_Bank() {
    start_compile();
    return run([this] {
        build_bank();
        state_.compiled = true;
    });
}

void Device_Compiler::build_bank() {
    Compile_State& s = state_;
    const int model = s.model;
    Init_MK64_Record(s.MK64_Record);
    Init_PROFINET_Record(s.PROFINET_Record);
    if (model == 7) Init_BACnet_Record(s.BACnet_Record);
    s.CANopen_Counts.fill(0);
    if (Is_CANopen_Model(model) && tables_.prepare) tables_.prepare(s);

    const int read = Read_ParGen(s);
    const uint8_t master = static_cast<uint8_t>(read);  // -1 gives 255: no entry is the master's

    Device_Record& mk64 = s.MK64_Record;
    if (model == 7) s.BACnet_Record.put_u32(bacnet_layout::Tables_Address, BACnet_Tables_Address);
    if (model == 14) {
        mk64.put_u32(mk64_layout::NTP_Text_Address, s.NTP_Server_Text.empty() ? 0 : NTP_Text_Address);
        mk64.put_u32(mk64_layout::IEC61850_Tables_Address, IEC61850_Tables_Address);
    }
    if (model == 15) mk64.put_u32(mk64_layout::MQTT_Tables_Address, MQTT_Tables_Address);
    if (model == 17) mk64.put_u32(mk64_layout::LoRaWAN_Tables_Address, LoRaWAN_Tables_Address);
    if (Is_MK64_Model(model)) mk64.put_u32(mk64_layout::PROFIBUS_Image_Address, PROFIBUS_Image_Address);
    // The table images of these models join here; the records above already hold their addresses.
    if ((model == 7 || Is_CANopen_Model(model) || Is_MK64_Model(model)) && tables_.build) tables_.build(s);

    Net_Image_Options options;
    options.master_address = master;
    options.base_address = Is_MK64_Model(model) ? Image_Blocks_Address : Bank_Blocks_Address;
    options.capacity = Image_Capacity;
    s.network_image = Create_PROFIBUS_Net(s, options);
    if (Has_Offset_Map(model)) s.offset_map = Create_Offset_Map(s);

    s.bank.clear();
    if (Is_MK64_Model(model)) {
        Copy_Record(mk64, s.bank);
        return;
    }
    if (model == 7)
        Copy_Record(s.BACnet_Record, s.bank);
    else if (Is_PROFINET_Model(model))
        Copy_Record(s.PROFINET_Record, s.bank);
    else
        s.bank = s.General_Record.bytes();  // sealed when it was written
    s.bank.insert(s.bank.end(), s.network_image.begin(), s.network_image.end());
}

platform::Status Device_Compiler::Create_Bank_CAN() {
    start_compile();
    return run([this] {
        ::Create_Bank_CAN(state_);
        state_.compiled = true;
    });
}

platform::Status Device_Compiler::Create_Bank_MK64() {
    if (state_.model != 6 && state_.model != 1006) return {};
    if (!state_.compiled) return platform::Status::failure("The device images have not been compiled.");
    return run([this] {
        Compile_State& s = state_;
        Read_ParGen_MK64(s);
        s.MK64_Record.put_u32(mk64_layout::PROFIBUS_Image_Address, PROFIBUS_Image_Address);
        s.MK64_Record.put_u16(mk64_layout::Fixed_10000, 10000);
        s.mk64_saved = false;  // these images are new: Save_Bank_Files_MK64 must write them
        s.mk64_record.clear();
        Copy_Record(s.MK64_Record, s.mk64_record);
        Net_Image_Options options;
        options.master_address = s.MK64_Record.get_u8(mk64_layout::Master_Address);
        options.base_address = Image_Blocks_Address;
        options.capacity = MK64_Image_Capacity;
        s.mk64_image = Create_PROFIBUS_Net(s, options);
    });
}

platform::Status Device_Compiler::Save_Bank_Files() {
    if (!state_.compiled) return platform::Status::failure("The device images have not been compiled.");
    const int model = state_.model;
    std::vector<Image_File> files{{"bank.bin", &state_.bank}};
    if (Has_Offset_Map(model)) files.push_back({"bank2.bin", &state_.offset_map});
    if ((model == 7 || Is_CANopen_Model(model)) && state_.tables_built) files.push_back({"bank2.bin", &state_.tables});
    if (model == 11 || model == 12) files.push_back({"bank_can.bin", &state_.can});
    if (Is_MK64_Model(model)) {
        files.push_back({"bank1.bin", &state_.network_image});
        if (state_.tables_built) files.push_back({"bank2.bin", &state_.tables});
    }
    // The MK64 images, when Create_Bank_MK64 has built them, join the same set.
    const bool with_mk64 = !state_.mk64_record.empty();
    if (with_mk64) {
        files.push_back({"bank1_MK64.bin", &state_.mk64_record});
        files.push_back({"bank2_MK64.bin", &state_.mk64_image});
    }
    platform::Status written = Write_Images(state_.project_dir, files);
    state_.mk64_saved = written.ok() && with_mk64;
    return written;
}

platform::Status Device_Compiler::Save_Bank_Files_MK64() {
    if (state_.model != 6 && state_.model != 1006) return {};
    if (!state_.compiled || state_.mk64_record.empty())
        return platform::Status::failure("The device images have not been compiled.");
    if (state_.mk64_saved) return {};  // written with the other images of this compile
    return Write_Images(state_.project_dir,
                        {{"bank1_MK64.bin", &state_.mk64_record}, {"bank2_MK64.bin", &state_.mk64_image}});
}
