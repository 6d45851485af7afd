#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profibus/slave_model.h"

// A CAN frame's byte map: for CAN data byte k (1 to 8), the slave byte it uses,
// counted from 1, or 0 when the byte is not used. Dim is the frame's data length.
struct TRecInfo {
    uint8_t Dim = 0;
    uint16_t PosB1 = 0;
    uint16_t PosB2 = 0;
    uint16_t PosB3 = 0;
    uint16_t PosB4 = 0;
    uint16_t PosB5 = 0;
    uint16_t PosB6 = 0;
    uint16_t PosB7 = 0;
    uint16_t PosB8 = 0;

    bool operator==(const TRecInfo&) const = default;
};

constexpr int CAN_Data_Bytes = 8;

// Field PosB<k> of the map, k from 1 to 8.
uint16_t PosB(const TRecInfo& info, int k);
void Set_PosB(TRecInfo& info, int k, uint16_t value);

// How many slave bytes the choice boxes offer: the slave's output bytes for a
// receive frame, its input bytes for a send frame, 244 when the configuration
// is read from the device.
int Byte_Choice_Count(const Device& device, bool receive);
// "None", then "1" to count.
std::vector<std::string> Byte_Choice_Items(int count);

// The slave list window's hand-off of the byte maps: one entry per frame of the
// slave (Dim from the frame's Dimension, the positions from its Def_Byte, 0
// where a text is no number), and back into the frames' Def_Byte as decimal text.
std::vector<TRecInfo> Rec_Info_Of_Rec_Frames(const Device& device);
std::vector<TRecInfo> Rec_Info_Of_Send_Frames(const Device& device);
void Store_Rec_Frames_Info(const std::vector<TRecInfo>& data, Device& device);
void Store_Send_Frames_Info(const std::vector<TRecInfo>& data, Device& device);

// The check of OK: the first CAN data byte in use (1 to the frame's Dim) that
// names a slave byte past `count`, as "Error row " + the frame's row (from 1)
// + which byte it is; nothing when every byte in use fits. A modify of the
// slave that lowered its byte count leaves such maps behind, and the choice
// boxes cannot show them.
std::optional<std::string> Check_Byte_Map(const std::vector<TRecInfo>& data, int count);

// Check_Byte_Map over both frame lists of a slave, each against the bytes its
// byte map window offers (Byte_Choice_Count); the error starts with that
// window's caption and the slave's address. For the places that save frames
// without showing their byte maps.
std::optional<std::string> Check_Slave_Byte_Maps(const Device& device);
