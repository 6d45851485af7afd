#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/model_catalogue.h"  // Is_Listed_Model
#include "compiler/device_record.h"
#include "compiler/tables/iec61850_image.h"
#include "compiler/tables/lorawan_image.h"
#include "compiler/tables/mqtt_image.h"

// Thrown inside one compile step when a required value is missing or an image
// would not fit; the driver turns it into the Status it returns, before any
// file is written. The message names the file and the element, never a value.
struct Compile_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One slave of the byte-offset map: its address and byte counts, in the order of Net_Profi.xml.
struct Offset_Slave {
    uint8_t address = 0;
    int32_t num_inp = 0;
    int32_t num_out = 0;
};

// The PROFINET side of models 6, 16 and 1006 as Read_ParGen read it from
// pargen.xml, kept for the second processor's record of models 6 and 1006, so
// that both processors get the very values of the one reading.
struct PROFINET_Settings {
    Ip4 ip{}, mask{}, gateway{};
    uint32_t diagnostics = 0;  // bit 0 diagnostic, bit 1 extended diagnostic
    std::string station_name;
};

// Everything one compile builds. A compiler owns one and rebuilds it at each
// compile; a test creates a fresh one.
struct Compile_State {
    int model = 0;
    std::string project_dir;

    Device_Record General_Record, PROFINET_Record, BACnet_Record, MK64_Record;
    std::array<uint32_t, 6> CANopen_Counts{};  // set by the CANopen tables before the record is read
    std::string NTP_Server_Text;               // model 14
    bool Long_Object_Names = false;            // model 7
    // What the table images take from pargen.xml, filled by its one reading
    // (Read_ParGen); a project without pargen.xml keeps the reset values.
    tables::TIEC61850 IEC61850;                 // model 14
    tables::TMQTT MQTT;                         // model 15
    tables::LoRaWAN_Header LoRaWAN;             // model 17
    std::optional<PROFINET_Settings> PROFINET;  // models 6, 16, 1006; none without pargen.xml

    // The images, each holding exactly the bytes saved.
    std::vector<uint8_t> bank, network_image, tables, offset_map, can, mk64_record, mk64_image;
    bool tables_built = false;  // a tables writer filled `tables` in this compile
    bool compiled = false;      // the last compile ended without an error
    bool mk64_saved = false;    // Save_Bank_Files wrote the MK64 images with the others

    std::vector<Offset_Slave> offset_slaves;  // models 4, 5, 10

    std::string file(const char* name) const { return project_dir + "/" + name; }
};

// Capacities of the image buffers.
inline constexpr size_t Image_Capacity = 100000;
inline constexpr size_t MK64_Image_Capacity = 132000;

// Model families that several steps test.
bool Is_PROFINET_Model(int model);    // 6, 16, 1006
bool Is_MK64_Model(int model);        // 14, 15, 17
bool Has_Offset_Map(int model);       // 4, 5, 10
bool Is_CANopen_Model(int model);     // 8, 13
bool Uses_General_Record(int model);  // every model whose bank.bin starts with General_Record

inline bool One_Of(int model, std::initializer_list<int> models) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

// A settings list index (its low 8 bits) looked up in a table of rates; an index
// beyond the table takes the fallback.
inline uint32_t Rate_From_Index(std::span<const uint32_t> table, int32_t index, uint32_t fallback) {
    const size_t low = static_cast<size_t>(index & 0xFF);
    return low < table.size() ? table[low] : fallback;
}
