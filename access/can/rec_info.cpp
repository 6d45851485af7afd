/*
 * Carries a slave's CAN byte maps between the frame texts in Device and the numeric TRecInfo
 * records, and checks them against the slave's byte count. The Rec_Info_Of functions parse
 * Dimension and Def_Byte into one record per frame; the Store functions write only the positions
 * back as decimal text. Check_Slave_Byte_Maps runs the same reading for both frame lists and hands
 * each result to Check_Byte_Map with the limit from Byte_Choice_Count.
 */
#include "access/can/rec_info.h"

#include <algorithm>

#include "app/int_text.h"
#include "app/text_table.h"

namespace {

constexpr int Bytes_Read_From_Device = 244;

// Entry k - 1 is the member for CAN byte k, so code can loop over the eight fields. The order must
// stay PosB1 to PosB8.
uint16_t TRecInfo::*const Pos_Fields[CAN_Data_Bytes] = {&TRecInfo::PosB1, &TRecInfo::PosB2, &TRecInfo::PosB3,
                                                        &TRecInfo::PosB4, &TRecInfo::PosB5, &TRecInfo::PosB6,
                                                        &TRecInfo::PosB7, &TRecInfo::PosB8};

template <class Frame>
std::vector<TRecInfo> info_of(const std::array<Frame, Max_CAN_Frames>& frames, int count) {
    // A negative count gives an empty list and one above Max_CAN_Frames is cut, which keeps
    // frames[i] inside the array.
    std::vector<TRecInfo> data(static_cast<size_t>(std::clamp(count, 0, Max_CAN_Frames)));
    for (size_t i = 0; i < data.size(); ++i) {
        // Byte and word fields keep the low bits of the number, as the stored texts were typed.
        data[i].Dim = static_cast<uint8_t>(Str_To_Int_Def(frames[i].Dimension, 0));
        for (int k = 1; k <= CAN_Data_Bytes; ++k)
            Set_PosB(data[i], k, static_cast<uint16_t>(Str_To_Int_Def(frames[i].Def_Byte[k - 1], 0)));
    }
    return data;
}

template <class Frame>
void store(const std::vector<TRecInfo>& data, std::array<Frame, Max_CAN_Frames>& frames) {
    // Only frames present on both sides are written; frames past the end of data keep their
    // Def_Byte texts.
    const size_t count = std::min(data.size(), frames.size());
    for (size_t i = 0; i < count; ++i)
        for (int k = 1; k <= CAN_Data_Bytes; ++k) frames[i].Def_Byte[k - 1] = std::to_string(PosB(data[i], k));
}

}  // namespace

uint16_t PosB(const TRecInfo& info, int k) { return k >= 1 && k <= CAN_Data_Bytes ? info.*Pos_Fields[k - 1] : 0; }

void Set_PosB(TRecInfo& info, int k, uint16_t value) {
    if (k >= 1 && k <= CAN_Data_Bytes) info.*Pos_Fields[k - 1] = value;
}

int Byte_Choice_Count(const Device& device, bool receive) {
    if (device.Mod_Conf_readed_from_Slave) return Bytes_Read_From_Device;
    // A negative byte count is taken as 0, which leaves only "None" to choose.
    return std::max(0, receive ? device.Num_Out : device.Num_Inp);
}

std::vector<std::string> Byte_Choice_Items(int count) {
    std::vector<std::string> items = {"None"};
    for (int n = 1; n <= count; ++n) items.push_back(std::to_string(n));
    return items;
}

std::vector<TRecInfo> Rec_Info_Of_Rec_Frames(const Device& device) {
    return info_of(device.Def_Rec_Frame_CAN, device.Num_Rec_Frames_CAN);
}

std::vector<TRecInfo> Rec_Info_Of_Send_Frames(const Device& device) {
    return info_of(device.Def_Send_Frame_CAN, device.Num_Send_Frames_CAN);
}

void Store_Rec_Frames_Info(const std::vector<TRecInfo>& data, Device& device) { store(data, device.Def_Rec_Frame_CAN); }

void Store_Send_Frames_Info(const std::vector<TRecInfo>& data, Device& device) {
    store(data, device.Def_Send_Frame_CAN);
}

std::optional<std::string> Check_Byte_Map(const std::vector<TRecInfo>& data, int count) {
    for (size_t f = 0; f < data.size(); ++f) {
        // Dim can hold up to 255, so it is capped at the eight positions that exist. Positions
        // past Dim are not checked.
        const int used = std::min<int>(data[f].Dim, CAN_Data_Bytes);
        for (int k = 1; k <= used; ++k) {
            const int position = PosB(data[f], k);
            // With count 16, positions 0 (not used) to 16 pass and 17 is reported.
            if (position <= count) continue;
            // No text number exists for this message; it is worded like the frame windows' own.
            return "Error row " + std::to_string(f + 1) + "!! CAN byte " + std::to_string(k) + " uses PROFIBUS byte " +
                   std::to_string(position) + ", but the slave has only " + std::to_string(std::max(count, 0)) +
                   " bytes";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Check_Slave_Byte_Maps(const Device& device) {
    const auto check = [&](bool receive) -> std::optional<std::string> {
        const auto data = receive ? Rec_Info_Of_Rec_Frames(device) : Rec_Info_Of_Send_Frames(device);
        auto error = Check_Byte_Map(data, Byte_Choice_Count(device, receive));
        if (!error) return std::nullopt;
        return Lang_String(receive ? 1015 : 1060) + std::to_string(device.ID) + "\n" + *error;
    };
    // The receive maps go first, so a send map error shows only when they pass.
    if (auto error = check(true)) return error;
    return check(false);
}
