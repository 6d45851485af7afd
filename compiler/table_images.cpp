/*
 * Provides the two steps that make the table part of a compile's image. One runs before pargen.xml
 * is read and serves models 8 and 13; the other needs the values read from it and serves models 7,
 * 14, 15 and 17. Each loads the project files, builds the bytes and leaves them in the
 * Compile_State.
 */
#include "app/conversions.h"
#include "compiler/device_compiler.h"
#include "compiler/image_addresses.h"
#include "compiler/tables/bacnet_image.h"
#include "compiler/tables/canopen_image.h"
#include "compiler/tables/iec61850_image.h"
#include "compiler/tables/lorawan_image.h"
#include "compiler/tables/mqtt_image.h"

namespace {

// Turns a failed Result into the Compile_Error that ends the compile. The Result is taken by
// value, so its content can be moved out instead of copied.
template <class T>
T Required(platform::Result<T> result) {
    if (!result) throw Compile_Error(result.message());
    return std::move(*result);
}

void Keep_Tables(Compile_State& s, std::vector<uint8_t> image) {
    s.tables = std::move(image);
    s.tables_built = true;
}

// Models 8 and 13: the table counts go into General_Record, so the tables are
// built before pargen.xml is read.
void Prepare_Tables(Compile_State& s) {
    if (s.model != 8 && s.model != 13) return;
    const auto input = Required(Load_CANopen_Image_Input(s.file("Net_Profi.xml"), s.file("SDO_Server_Access.xml"),
                                                         s.file("SDO_Client_Access.xml"), s.file("PDO_Access.xml")));
    auto image = Required(Build_CANopen_Tables_Image(input));
    s.CANopen_Counts = image.counts;
    Keep_Tables(s, std::move(image.bytes));
}

void Build_Tables(Compile_State& s) {
    switch (s.model) {
        case 7: {
            // Bit 0 of the record's flags decides whether the broadcast table file is loaded, so
            // the record has to be filled before this step.
            const bool bbmd = (s.BACnet_Record.get_u32(bacnet_layout::Flags) & 1u) != 0;
            const auto input = Required(Load_BACnet_Image_Input(s.file("Net_Profi.xml"), s.file("BACnet_SetAccess.xml"),
                                                                s.file("BACnet_BDT.xml"), bbmd, s.Long_Object_Names));
            auto image = Required(Build_BACnet_Tables_Image(input));
            // The record is sealed when it is copied into bank.bin, after these counts.
            for (size_t i = 0; i < 9; ++i) {
                // The 18 counts are split into two runs of nine 4-byte fields: for i = 3, count 3
                // goes to offset 12 of the first run and count 12 to offset 12 of the second.
                s.BACnet_Record.put_u32(bacnet_layout::Object_Counts_1 + 4 * i, image.object_counts[i]);
                s.BACnet_Record.put_u32(bacnet_layout::Object_Counts_2 + 4 * i, image.object_counts[9 + i]);
            }
            Keep_Tables(s, std::move(image.bytes));
            break;
        }
        case 14: {
            const auto project = Required(tables::Load_IEC61850_Project(
                s.IEC61850, s.NTP_Server_Text, s.file("Net_Profi.xml"), s.file("IEC61850_Variables.xml"),
                s.file("TLS_Known_Cert.xml"), Get_Decimal_Separator()));
            Keep_Tables(s, Required(tables::Build_IEC61850_Image(project, Image_Capacity)));
            break;
        }
        case 15: {
            const auto mqtt =
                Required(tables::Load_MQTT_Project(s.MQTT, s.file("Net_Profi.xml"), s.file("MQTT_Set_Topic.xml")));
            Keep_Tables(s, Required(tables::Write_MQTT_Tables(mqtt, MQTT_Tables_Address, Image_Capacity)));
            break;
        }
        case 17: {
            const auto lora = Required(tables::Load_LoRaWAN_Project(s.LoRaWAN, s.file("LoRaWAN_SetAccess.xml")));
            Keep_Tables(s, Required(tables::Write_LoRaWAN_Tables(lora, LoRaWAN_Tables_Address, Image_Capacity)));
            break;
        }
        // Models 8 and 13 also end here, as Prepare_Tables has already stored their tables.
        default: break;
    }
}

}  // namespace

Table_Images Default_Table_Images() {
    Table_Images images;
    images.prepare = Prepare_Tables;
    images.build = Build_Tables;
    return images;
}
