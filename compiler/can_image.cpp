#include "compiler/can_image.h"

#include <string>

#include "access/can/can_frame_table.h"
#include "app/int_text.h"
#include "app/trim.h"
#include "comm_settings/pargen_names.h"
#include "compiler/profibus_net_image.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"

namespace {

// The CAN models' own tables: Profi_Baud 10 is 12 Mbit/s here.
constexpr uint32_t Profi_Bauds[] = {9600,   19200,   31250,   45450,   93750,   187500,
                                    500000, 1500000, 3000000, 6000000, 12000000};
constexpr uint32_t CAN_Bauds[] = {20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000, 250000, 250000};

void Put_U32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

// Fills the frame table entry by entry, refusing more frames than it holds.
class CAN_Frame_Image {
public:
    CAN_Frame_Image() : bytes_(CAN_Frame_Entries * CAN_Frame_Entry_Size, 0) {}

    void add_slave_frames(const platform::XmlNode& device, uint8_t address, const std::string& where) {
        add_frames(device, "Num_Rec_Frames_CAN", "Def_Rec_Frames_CAN", false, address, where);
        add_frames(device, "Num_Send_Frames_CAN", "Def_Send_Frames_CAN", true, address, where);
    }
    uint32_t count() const { return static_cast<uint32_t>(filled_); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void add_frames(const platform::XmlNode& device, const char* count_name, const char* list_name, bool send,
                    uint8_t address, const std::string& where) {
        const int32_t count = Setting_Reader(device, where).number_or(count_name, 0);
        const platform::XmlNode list = device.child(list_name);
        for (int32_t j = 0; j < count; ++j) {
            const platform::XmlNode frame = list.element_at(static_cast<size_t>(j));
            if (!frame) continue;
            add_frame(Setting_Reader(frame, where), send, address, where);
        }
    }

    void add_frame(const Setting_Reader& frame, bool send, uint8_t address, const std::string& where) {
        using namespace can_frame_layout;
        const std::optional<int32_t> cob_id = frame.number("Cob_ID");
        const std::optional<int32_t> dimension = frame.number("Dimension");
        const std::optional<int32_t> timing = frame.number(send ? "SendFrame" : "TimeOut");
        // A frame without a usable identifier, length or timing is left out.
        if (!cob_id || !dimension || !timing) return;
        if (filled_ == CAN_Frame_Entries) throw Compile_Error(where + ": the project holds more than 1024 CAN frames.");
        const bool extended = CAN_Frame_Format_Of(frame.text_or("Type_Cob", "")) == CAN_Frame_Format::Extended_29_Bits;
        const size_t entry = filled_++ * CAN_Frame_Entry_Size;
        Put_U32(bytes_, entry + Cob_ID, static_cast<uint32_t>(*cob_id) | (extended ? CAN_Extended_Frame_Bit : 0));
        if (send) {
            std::string type(Trim(frame.text_or("SendType", "")));
            for (char& c : type)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            const bool on_change = frame.text("SendType") && type == "ON DATA CHANGE";
            Put_U32(bytes_, entry + Send_Period, on_change ? 0 : static_cast<uint32_t>(*timing));
        } else {
            Put_U32(bytes_, entry + Timeout, static_cast<uint32_t>(*timing));
        }
        bytes_[entry + Slave_Address] = address;
        bytes_[entry + Direction] = send ? 1 : 0;
        bytes_[entry + Dimension] = static_cast<uint8_t>(*dimension);
        for (size_t k = 0; k < 8; ++k) {
            const int32_t slave_byte = frame.number_or("DefByte" + std::to_string(k + 1), 0);
            bytes_[entry + Slave_Bytes + k] = slave_byte == 0 ? 0xFF : static_cast<uint8_t>(slave_byte - 1);
        }
    }

    std::vector<uint8_t> bytes_;
    size_t filled_ = 0;
};

// The record from the settings of pargen.xml, loaded once by the caller; returns the master address.
int Read_ParGen_CAN(Compile_State& state, const Setting_Reader& reader, uint32_t frame_count) {
    using namespace general_layout;
    const uint8_t master = static_cast<uint8_t>(reader.required(pargen::Profi_ID));
    const uint32_t profi_baud = Rate_From_Index(Profi_Bauds, reader.required(pargen::Profi_Baud), 1500000);
    const uint32_t can_baud = Rate_From_Index(CAN_Bauds, reader.required(pargen::CAN_Baud), 250000);
    Ip4 ip{192, 168, 2, 205}, mask{255, 255, 255, 0};
    if (state.model == 11) {
        for (size_t i = 0; i < 4; ++i)
            ip[i] = static_cast<uint8_t>(reader.required(pargen::Eth_IP + std::to_string(i + 1)));
        for (size_t i = 0; i < 4; ++i)
            mask[i] = static_cast<uint8_t>(reader.required(pargen::Eth_SM + std::to_string(i + 1)));
    }
    Device_Record& record = state.General_Record;
    record.clear();
    record.put_u32(Second_Side_Baud, can_baud);
    record.put_u32(Reserved_4, can_baud);
    record.put_u32(CAN_Frame_Count, frame_count);
    record.put_ip(IP_Address, ip);
    record.put_ip(Subnet_Mask, mask);
    record.put_ip(Gateway, {255, 255, 255, 255});
    record.put_u16(Fixed_10000, 10000);
    record.put_u16(Data_Port, 2007);
    record.put_u16(Second_Data_Port, 2007);
    record.put_u8(Master_Address, master);
    record.put_u8(Model_Code, 8);
    record.put_u32(PROFIBUS_Baud, profi_baud);
    record.put_u32(Fixed_2, 2);
    record.seal();
    return master;
}

}  // namespace

uint32_t CAN_Profi_Baud_Rate(int32_t index) { return Rate_From_Index(Profi_Bauds, index, 1500000); }
uint32_t CAN_Baud_Rate(int32_t index) { return Rate_From_Index(CAN_Bauds, index, 250000); }

void Create_Bank_CAN(Compile_State& state) {
    // The frame count in the record is the number of entries written, so the
    // converter never reads an empty entry as a frame. The table is built with
    // the network image, which needs the master address from pargen.xml, so the
    // image is built first with the master found in a first reading.
    CAN_Frame_Image table;
    Net_Image_Options options;
    options.can_variant = true;
    options.base_address = Bank_Blocks_Address;
    options.capacity = Image_Capacity;
    const std::string net_path = state.file("Net_Profi.xml");
    options.per_device = [&](const platform::XmlNode& device, uint8_t address) {
        table.add_slave_frames(device, address, net_path + ", slave " + std::to_string(address));
    };
    // pargen.xml is read once: the master address for the station table first,
    // the record once the frames are counted. Without the file the record stays as it is.
    const std::string path = state.file("pargen.xml");
    platform::XmlDocument pargen;
    const bool has_pargen = platform::file_exists(path);
    if (has_pargen) Load_Project_File(pargen, path);
    const Setting_Reader reader(pargen.root(), path);
    const int master = has_pargen ? reader.required(pargen::Profi_ID) : -1;
    options.master_address = static_cast<uint8_t>(master);
    state.network_image = Create_PROFIBUS_Net(state, options);
    if (has_pargen) Read_ParGen_CAN(state, reader, table.count());

    state.bank.clear();
    state.bank.insert(state.bank.end(), state.General_Record.bytes().begin(), state.General_Record.bytes().end());
    state.bank.insert(state.bank.end(), state.network_image.begin(), state.network_image.end());
    state.can = table.bytes();
}
