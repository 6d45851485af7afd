/*
 * Builds the PROFIBUS network image: a table with one entry for each of the 128 addresses, then
 * the parameter, configuration and output blocks of the configured slaves. Create_PROFIBUS_Net has
 * Read_Station turn each device element into a Station held in memory, then walks the stations
 * twice, once to give the blocks their addresses and once to write the bytes. Both walks have to
 * agree on order and sizes, or the table would point at the wrong blocks. A value that cannot be
 * used ends the build with a Compile_Error that names the file and, once known, the slave.
 */
#include "compiler/profibus_net_image.h"

#include <array>
#include <map>
#include <optional>
#include <set>

#include "app/int_text.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"
#include "profibus/gsd_file.h"
#include "profibus/slave_list.h"

namespace {

constexpr int Stations = 128;
// With the 7 header bytes, 237 typed bytes make a block of 244, inside the 255 that a length byte
// can state.
constexpr int Manual_Prm_Max = 237;
constexpr int Module_Config_Max = 21;
constexpr size_t Block_Max = 255;              // a block's length byte
constexpr uint8_t Station_Status_Base = 0x88;  // lock request and watchdog on
constexpr uint8_t Station_Status_Sync = 0x20;
constexpr uint8_t Station_Status_Freeze = 0x10;
constexpr uint8_t Min_Station_Delay = 11;
// Status, two watchdog factors, minimum delay, ident number (two bytes) and a closing 0.
// Read_Station writes them over the first seven bytes of prm, so prm has to be at least this long.
constexpr size_t Prm_Header = 7;

// One table entry together with the contents of its blocks. A default Station is an unused
// address, and its 20 table bytes are all zero.
struct Station {
    uint8_t status = 0;
    uint8_t flags = 0;
    uint16_t reset_timeout = 0;
    uint16_t min_interval = 0;
    // Addresses of the parameter, configuration and output blocks, in the order in which the table
    // stores them.
    std::array<uint32_t, 3> block_address{};
    std::vector<uint8_t> prm, cfg;
    uint8_t num_out = 0;
    // The master's entry has a status but no blocks, so it does not count here and its block
    // addresses stay 0.
    bool configured() const { return status == Status_Slave || status == Status_Slave_Read_Config; }
};

// A module as the project saved it. The description and configuration are filled just for
// references from Manual_Module_Reference up; the parameter bytes can belong to either kind.
struct Saved_Module {
    int32_t reference = 0;
    std::string description;
    int32_t config_length = 0;
    std::array<uint8_t, Module_Config_Max> config{};
    int32_t prm_length = 0;
    Prm_Bytes prm{};
};

// Text that is no number gives 0. The cast keeps the low 8 bits, so 300 gives 44.
uint8_t Child_Byte(const platform::XmlNode& node) { return static_cast<uint8_t>(Str_To_Int_Def(node.text_or(""), 0)); }

// Watchdog factors of the master options, 30 and 10 without the file.
std::array<uint8_t, 2> Read_Watchdog(const Compile_State& state) {
    std::array<uint8_t, 2> factors{30, 10};
    const std::string path = state.file("Profi_Opt.xml");
    if (!platform::file_exists(path)) return factors;
    platform::XmlDocument document;
    Load_Project_File(document, path);
    const Setting_Reader wd(document.root().child("WD_Time"), path);
    const char* const names[2] = {"WD_Fact1", "WD_Fact2"};
    for (size_t i = 0; i < factors.size(); ++i) {
        // A factor that is missing or no number keeps its own default, so one factor can be set
        // without the other.
        const int32_t factor = wd.number_or(names[i], factors[i]);
        // The master options take 1 to 255, what the factor's byte holds.
        if (factor < 1 || factor > 255) {
            throw Compile_Error(path + ": the watchdog factor " + names[i] + " " + std::to_string(factor) +
                                " is outside 1 to 255.");
        }
        factors[i] = static_cast<uint8_t>(factor);
    }
    return factors;
}

// The user parameter bytes saved after the 7 header bytes; empty when no byte could be taken.
std::vector<uint8_t> Saved_Prm_Bytes(const platform::XmlNode& list) {
    const std::vector<platform::XmlNode> children = list.elements();
    // Sized for the header and all children, so the length holds even when reading stops early:
    // the children 5, x, 7 give seven header zeros, then 5, 0, 0.
    std::vector<uint8_t> prm(Prm_Header + children.size(), 0);
    size_t taken = 0;
    for (const platform::XmlNode& child : children) {
        const std::optional<int32_t> value = Parse_Int(child.text_or(""));
        if (!value) break;
        prm[Prm_Header + taken++] = static_cast<uint8_t>(*value);
    }
    // An empty result tells Read_Station to turn to its next source of parameter bytes.
    if (taken == 0) return {};
    return prm;
}

// Joins two parallel lists by position: Mod_Sel names the modules, and the element at the same
// position in Mod_Sel_Prm holds that module's parameter bytes.
std::vector<Saved_Module> Read_Saved_Modules(const platform::XmlNode& device, const Setting_Reader& slave,
                                             const std::string& where) {
    slave.require_element("Mod_Sel");
    std::vector<Saved_Module> modules;
    for (const platform::XmlNode& element : device.child("Mod_Sel").elements()) {
        Saved_Module module;
        const std::optional<std::string> own = element.text();
        const std::optional<int32_t> own_number = own ? Parse_Int(*own) : std::nullopt;
        const Setting_Reader fields(element, where);
        // The reference may be the element's own text or, when that is no number, the value of its
        // Refer child.
        module.reference = own_number ? *own_number : fields.number_or("Refer", 0);
        if (module.reference >= Manual_Module_Reference) {
            module.description = fields.text_or("Desc_Mod", "");
            module.config_length = fields.number_or("Len_Conf_Mod", 0);
            const std::vector<platform::XmlNode> bytes = element.child("Data_Conf_Mod").elements();
            // The stated length and the number of saved bytes are checked separately, because each
            // later serves as a loop limit on a fixed array. A length above the byte count is
            // allowed, and the rest stays 0.
            if (module.config_length < 0 || module.config_length > Module_Config_Max ||
                bytes.size() > static_cast<size_t>(Module_Config_Max))
                throw Compile_Error(where + ": a module typed by hand has more than 21 configuration bytes.");
            for (size_t i = 0; i < bytes.size(); ++i) module.config[i] = Child_Byte(bytes[i]);
        }
        modules.push_back(module);
    }
    const std::vector<platform::XmlNode> prm_modules = device.child("Mod_Sel_Prm").elements();
    // Keeps modules[i] below within range. Fewer entries than modules are fine: the remaining
    // modules keep a parameter length of 0.
    if (prm_modules.size() > modules.size())
        throw Compile_Error(where + ": Mod_Sel_Prm holds more modules than Mod_Sel.");
    for (size_t i = 0; i < prm_modules.size(); ++i) {
        const Setting_Reader fields(prm_modules[i], where);
        Saved_Module& module = modules[i];
        module.prm_length = fields.number_or("Len_Data_Prm", 0);
        const std::vector<platform::XmlNode> bytes = prm_modules[i].child("Data_Prm").elements();
        if (module.prm_length < 0 || module.prm_length > GSD_Prm_Bytes || bytes.size() > GSD_Prm_Bytes)
            throw Compile_Error(where + ": a module has more than 245 parameter bytes.");
        for (size_t b = 0; b < bytes.size(); ++b) module.prm[b] = Child_Byte(bytes[b]);
    }
    return modules;
}

// The configured modules appended to the slave's configuration and parameter bytes.
void Add_Modules(TGSD_File& gsd, const std::vector<Saved_Module>& saved, bool add_module_prm, Station& station,
                 const std::string& where) {
    // First every saved module becomes a TModule in gsd.Selected_Modules, then the second loop
    // appends their bytes in that order. The caller passes a copy of the decoded file, so one
    // slave's modules do not reach the next slave.
    for (const Saved_Module& module : saved) {
        TModule copy;
        if (module.reference < Manual_Module_Reference) {
            const std::optional<TModule> found = gsd.Copy_Module(gsd.Get_Index_from_RefNum(module.reference));
            if (!found)
                throw Compile_Error(where + ": the module with reference " + std::to_string(module.reference) +
                                    " is not in the GSD file " + gsd.NameFile_GSD + ".");
            copy = *found;
        } else {
            copy.Mod_Name = module.description;
            copy.Len_Config = module.config_length;
            for (int32_t i = 0; i < module.config_length; ++i) copy.Config[i] = module.config[i];
        }
        // Saved bytes replace the start of the module's parameter bytes; those past prm_length
        // stay as they were in the copy. Read_Saved_Modules has already limited the length.
        for (int32_t i = 0; i < module.prm_length; ++i) copy.Ext_User_Prm_Data_Modify[i] = module.prm[i];
        gsd.Selected_Modules.push_back(copy);
    }
    for (const TModule& module : gsd.Selected_Modules) {
        const int32_t config_length = std::clamp(module.Len_Config, 0, GSD_Config_Bytes);
        station.cfg.insert(station.cfg.end(), module.Config.begin(), module.Config.begin() + config_length);
        if (module.Module_Reference < Manual_Module_Reference && add_module_prm && module.Ext_Module_Prm_Data_Len > 0) {
            // The count comes from the module, not from the number of saved bytes: a module length
            // of 4 with 2 saved bytes appends those 2 and then 2 from the copy.
            const int32_t length = std::min(module.Ext_Module_Prm_Data_Len, GSD_Prm_Bytes);
            station.prm.insert(station.prm.end(), module.Ext_User_Prm_Data_Modify.begin(),
                               module.Ext_User_Prm_Data_Modify.begin() + length);
        }
    }
}

// The GSD files of one compile, each decoded once however many slaves name it.
// A slave works on a copy, since its modules are added to the model.
using Decoded_GSD_Files = std::map<std::string, TGSD_File>;

// Fills the Station of one device element. The order matters for prm: its base bytes are chosen
// first, the header is written over their start, and the module parameters are appended last.
void Read_Station(Compile_State& state, const Net_Image_Options& options, const platform::XmlNode& device,
                  const std::string& path, const std::array<uint8_t, 2>& watchdog, std::set<int>& seen,
                  std::array<Station, Stations>& stations, Decoded_GSD_Files& decoded_files) {
    const int model = state.model;
    // The address is read with the plain path in its errors, since the slave cannot be named
    // before its number is known. Later errors use the longer text in where.
    const int32_t id = Setting_Reader(device, path).required("ID");
    if (id < 0 || id >= Stations)
        throw Compile_Error(path + ": the slave address " + std::to_string(id) + " is outside 0 to 127.");
    if (!seen.insert(id).second)
        throw Compile_Error(path + ": two slaves have the address " + std::to_string(id) + ".");
    const std::string where = path + ", slave " + std::to_string(id);
    const Setting_Reader slave(device, where);
    Station& station = stations[static_cast<size_t>(id)];
    station = Station{};

    const int32_t enable_sync = slave.number_or("Enable_Sync", 0);
    const int32_t enable_freeze = slave.number_or("Enable_Freeze", 0);
    station.flags = static_cast<uint8_t>(slave.number_or("Reset_Data_PROFI", 0));
    // Adds 2 to the reset value in the same byte: Reset_Data_PROFI 1 with broadcast gives 3.
    if (model != 7 && !options.can_variant && slave.flag("Send_in_Broadcast")) station.flags += 2;
    int32_t reset_modbus = slave.number_or("Reset_Data_Modbus", 0);
    // These models do not use the Modbus reset, so the saved time-out is neither checked nor
    // stored and the entry's field stays 0.
    if (Is_CANopen_Model(model) || options.can_variant) reset_modbus = 0;
    if (reset_modbus == 1) {
        const int32_t timeout = slave.number_or("TO_Modbus", 1000);
        if (timeout < Min_Modbus_Timeout || timeout > Max_Modbus_Timeout) {
            throw Compile_Error(where + ": the Modbus time-out " + std::to_string(timeout) + " ms is outside " +
                                std::to_string(Min_Modbus_Timeout) + " to " + std::to_string(Max_Modbus_Timeout) + ".");
        }
        station.reset_timeout = static_cast<uint16_t>(timeout);
    }

    const bool manual = slave.flag("Use_Usr_PRM_Manually");
    const int32_t manual_length = slave.number_or("Len_Usr_PRM_Manually", 0);
    if (manual && (manual_length < 0 || manual_length > Manual_Prm_Max))
        throw Compile_Error(where + ": more than 237 user parameter bytes are typed by hand.");
    Prm_Bytes manual_bytes{};
    const std::vector<platform::XmlNode> manual_children = device.child("Data_Usr_PRM_Manually").elements();
    // Children past the 237th are ignored, and missing ones leave 0, so the array can be copied
    // for any length accepted above.
    for (size_t i = 0; i < manual_children.size() && i < Manual_Prm_Max; ++i)
        manual_bytes[i] = Child_Byte(manual_children[i]);

    // Called just for its check: flag() alone would take a missing element for "not set" and
    // quietly choose Status_Slave.
    slave.required("Mod_Conf_readed_from_Dev");
    station.status = slave.flag("Mod_Conf_readed_from_Dev") ? Status_Slave_Read_Config : Status_Slave;
    const uint16_t ident = static_cast<uint16_t>(slave.required("Index_N"));
    // The value is not used, as the length follows from the saved bytes, but its absence still
    // stops the compile.
    slave.required("Prm_Data_Len");

    // Edited bytes come first, then those of Prm_Data, then zeros in the number of Prm_Data's
    // children. Three children without a number thus give 7 + 3 = 10 zero bytes, and prm always
    // has room for the header.
    station.prm = Saved_Prm_Bytes(device.child("Prm_Data_Modify"));
    if (station.prm.empty()) {
        slave.require_element("Prm_Data");
        const platform::XmlNode saved = device.child("Prm_Data");
        station.prm = Saved_Prm_Bytes(saved);
        if (station.prm.empty()) station.prm.assign(Prm_Header + saved.element_count(), 0);
    }

    const int32_t num_out = slave.required("Num_Out");
    // The output block states its size in one byte, so the count is checked before the cast.
    if (num_out < 0 || static_cast<size_t>(num_out) > Block_Max) {
        throw Compile_Error(where + ": its output byte count " + std::to_string(num_out) + " is outside 0 to " +
                            std::to_string(Block_Max) + ".");
    }
    station.num_out = static_cast<uint8_t>(num_out);
    // Entries follow the order of the devices in the file, not their addresses. Num_Inp is
    // required for these models alone.
    if (Has_Offset_Map(model) && !options.can_variant)
        state.offset_slaves.push_back({static_cast<uint8_t>(id), slave.required("Num_Inp"), station.num_out});

    slave.require_element("Name_GSD");
    const std::string gsd_name = slave.text_or("Name_GSD", "");
    // A slave without its GSD copy would go to the converter with no configuration
    // bytes, so it stops the compile. A name that is not a single file name finds no copy.
    const std::string gsd_folder = GSD_Folder(state.project_dir);
    const std::optional<std::string> gsd_found = platform::find_name_ignoring_case(gsd_folder, gsd_name);
    if (!gsd_found) throw Compile_Error(where + ": the GSD file \"" + gsd_name + "\" is not in " + gsd_folder + ".");
    // Uses the name that the lookup returned rather than the typed one. The path is also the key
    // of decoded_files, so slaves whose names differ just in case share one decoding.
    const std::string gsd_path = platform::join_path(gsd_folder, *gsd_found);
    auto known = decoded_files.find(gsd_path);
    if (known == decoded_files.end()) {
        TGSD_File file;
        file.NameFile_GSD = gsd_path;
        const platform::Status decoded = file.Decode_File();
        if (!decoded) throw Compile_Error(decoded.message());
        known = decoded_files.emplace(gsd_path, std::move(file)).first;
    }
    TGSD_File gsd = known->second;  // Add_Modules works on a copy of its own
    // Typed bytes replace the whole vector, whatever was saved. This has to come before the header
    // is written, or the header would be lost.
    if (manual) {
        station.prm.assign(Prm_Header + static_cast<size_t>(manual_length), 0);
        std::copy_n(manual_bytes.begin(), manual_length, station.prm.begin() + Prm_Header);
    }
    uint8_t status = Station_Status_Base;
    // Sync and freeze need both the project's setting and support in the GSD file. With both
    // granted the status is 0x88 + 0x20 + 0x10 = 0xB8.
    if (enable_sync == 1 && gsd.Sync_Mode_supp) status |= Station_Status_Sync;
    if (enable_freeze == 1 && gsd.Freeze_Mode_supp) status |= Station_Status_Freeze;
    // The ident number goes high byte first, unlike the table's fields: 0x0A1B is written as 0A
    // 1B.
    const uint8_t header[Prm_Header] = {status,
                                        watchdog[0],
                                        watchdog[1],
                                        Min_Station_Delay,
                                        static_cast<uint8_t>(ident >> 8),
                                        static_cast<uint8_t>(ident & 0xFF),
                                        0};
    std::copy(std::begin(header), std::end(header), station.prm.begin());
    const std::vector<Saved_Module> modules = Read_Saved_Modules(device, slave, where);
    // Parameters typed by hand leave out those of the modules, except in the CAN variant.
    // Configuration bytes are appended in either case.
    Add_Modules(gsd, modules, !manual || options.can_variant, station, where);
    station.min_interval = static_cast<uint16_t>(slave.required("Min_Slave_Intervall"));
    // Checked after the modules are added, as they can push a valid base over the limit: 237 typed
    // bytes and the header leave 11 for module parameters.
    if (station.prm.size() > Block_Max || station.cfg.size() > Block_Max)
        throw Compile_Error(where + ": its parameter or configuration data exceed 255 bytes.");
    // Called last, so the callback sees just devices that passed every check above.
    if (options.per_device) options.per_device(device, static_cast<uint8_t>(id));
}

}  // namespace

void Append_U16(std::vector<uint8_t>& image, uint32_t value) {
    image.push_back(static_cast<uint8_t>(value & 0xFF));
    image.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Append_U32(std::vector<uint8_t>& image, uint32_t value) {
    Append_U16(image, value & 0xFFFF);
    Append_U16(image, value >> 16);
}

std::vector<uint8_t> Create_PROFIBUS_Net(Compile_State& state, const Net_Image_Options& options) {
    std::array<Station, Stations> stations{};
    // The bounds test also covers the default address 255, which marks no entry as the master's.
    if (options.master_address < Stations) stations[options.master_address].status = Status_Master;
    // Read_Station appends to this list, so without the reset a second build would hold the slaves
    // twice.
    state.offset_slaves.clear();

    const std::array<uint8_t, 2> watchdog = Read_Watchdog(state);
    const std::string path = state.file("Net_Profi.xml");
    if (platform::file_exists(path)) {
        platform::XmlDocument document;
        Load_Project_File(document, path);
        std::set<int> seen;
        Decoded_GSD_Files decoded_files;
        for (const platform::XmlNode& device : document.root().elements())
            Read_Station(state, options, device, path, watchdog, seen, stations, decoded_files);
    }

    // Addresses count from the first block, not from the table. The 64-bit sum cannot wrap before
    // the capacity check.
    uint64_t address = options.base_address;
    for (Station& station : stations) {
        if (!station.configured()) continue;
        station.block_address[0] = static_cast<uint32_t>(address);
        // The extra 1 is the block's length byte. With 10 parameter, 2 configuration and 4 output
        // bytes, the blocks start at offsets 0, 11 and 14, and the next slave at 19.
        address += station.prm.size() + 1;
        station.block_address[1] = static_cast<uint32_t>(address);
        address += station.cfg.size() + 1;
        station.block_address[2] = static_cast<uint32_t>(address);
        address += station.num_out + 1u;
    }
    const uint64_t size = Station_Table_Size + (address - options.base_address);
    if (size > options.capacity)
        throw Compile_Error("The PROFIBUS network image needs " + std::to_string(size) + " bytes, more than the " +
                            std::to_string(options.capacity) + " the device holds.");

    std::vector<uint8_t> image;
    image.reserve(static_cast<size_t>(size));
    for (const Station& station : stations) {
        image.push_back(station.status);
        image.push_back(station.flags);
        Append_U16(image, station.reset_timeout);
        // Bytes 4 and 5 of the entry are always 0; they keep the interval at offset 6.
        Append_U16(image, 0);
        Append_U16(image, station.min_interval);
        for (uint32_t block : station.block_address) Append_U32(image, block);
    }
    // Has to visit and skip the same stations as the address loop, with the same three blocks in
    // the same order.
    for (const Station& station : stations) {
        if (!station.configured()) continue;
        image.push_back(static_cast<uint8_t>(station.prm.size()));
        image.insert(image.end(), station.prm.begin(), station.prm.end());
        image.push_back(static_cast<uint8_t>(station.cfg.size()));
        image.insert(image.end(), station.cfg.begin(), station.cfg.end());
        image.push_back(station.num_out);
        // The output block starts out as num_out zeros; with a count of 0 just its length byte
        // remains.
        image.insert(image.end(), station.num_out, 0);
    }
    return image;
}
