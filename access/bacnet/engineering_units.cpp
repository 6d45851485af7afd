/*
 * Maps unit numbers to the texts that name them, with one list of units per picker type as the
 * single source. The order of that list fixes the text numbers: they are counted up from
 * First_Unit_Name_Text across all types. Both tables are built on first use and kept for the rest
 * of the run, the second from the first.
 */
#include "access/bacnet/engineering_units.h"

#include <array>
#include <vector>

#include "app/text_table.h"

namespace {

// The picker's unit types in order, each with its units in list order.
const std::array<std::vector<int>, Unit_Type_Count>& unit_types() {
    // Adding, removing or moving a unit shifts the text number of the units after it, so the
    // language texts must be changed in step.
    static const std::array<std::vector<int>, Unit_Type_Count> types = [] {
        std::array<std::vector<int>, Unit_Type_Count> t = {{
            {166},                                                      // Acceleration
            {0, 116, 1, 115},                                           // Area
            {105, 106, 107, 108, 109, 110, 111, 112, 113, 114},         // Currency
            {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4, 172,  // Electrical
             145, 122, 123, 190, 202, 173, 174, 175, 5,   124, 6, 7,   8, 9, 10, 11, 12, 13, 176, 177, 14, 15, 178},
            {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22},    // Energy
            {23, 149, 150, 24, 117},                                                 // Enthalpy
            {127, 151, 152, 128},                                                    // Entropy
            {153},                                                                   // Force
            {25, 26, 27, 129, 130, 131},                                             // Frequency
            {28, 29},                                                                // Humidity
            {194, 30, 118, 193, 31, 32, 33},                                         // Length
            {179, 180, 34, 35, 36, 37, 38},                                          // Light
            {196, 195, 39, 40, 41},                                                  // Mass
            {154, 155, 42, 43, 44, 119, 45, 46, 156},                                // Mass Flow
            {132, 47, 48, 49, 50, 157, 51, 52},                                      // Power
            {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61},                     // Pressure
            {62, 63, 181, 182, 64, 65, 66, 120, 121},                                // Temperature
            {67, 68, 69, 70, 71, 72, 73, 158, 159},                                  // Time
            {160},                                                                   // Torque
            {161, 162, 74, 163, 164, 75, 76, 77, 78},                                // Velocity
            {79, 80, 81, 197, 82, 83},                                               // Volume
            {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192},             // Volumetric Flow
            {90, 91, 92,  93,  94, 183, 186, 137, 138, 139, 140, 95,  187, 188, 96,  // Other
             97, 98, 143, 144, 99, 100, 101, 102, 103, 184, 104, 185, 189, 141},
        }};
        // Appends 207 to 236 to the last type, so those 30 numbers take the final name texts.
        for (int n = 207; n <= Highest_Known_Unit; ++n) t[Unit_Type_Count - 1].push_back(n);
        return t;
    }();
    return types;
}

// Text number of every known unit number, from the table above.
const std::array<int, Highest_Known_Unit + 1>& text_of_unit() {
    static const std::array<int, Highest_Known_Unit + 1> texts = [] {
        // Starts at zero, so a number left out of the lists would keep text 0. A number listed
        // twice would keep its later text and push the following ones up by one.
        std::array<int, Highest_Known_Unit + 1> t{};
        int text = First_Unit_Name_Text;
        for (const auto& units : unit_types())
            for (int unit : units) t[static_cast<size_t>(unit)] = text++;
        return t;
    }();
    return texts;
}

}  // namespace

// The span points into the static table, so it stays valid after the call.
std::span<const int> Units_Of_Type(int type) {
    if (type < 0 || type >= Unit_Type_Count) return {};
    return unit_types()[static_cast<size_t>(type)];
}

// Goes from position to unit number to text: type 1, position 2 is unit 1, which gives 476. A bad
// type yields an empty list, so the position test catches it too.
int Unit_Text_Number(int type, int position) {
    const std::span<const int> units = Units_Of_Type(type);
    if (position < 0 || position >= static_cast<int>(units.size())) return -1;
    return text_of_unit()[static_cast<size_t>(units[static_cast<size_t>(position)])];
}

std::string Desc_Unit(int Num_Unit) {
    // The range test must precede the lookup, because the array ends at index 236.
    if (Num_Unit < 0 || Num_Unit > Highest_Known_Unit) return Lang_String(Unknown_Unit_Text);
    return Lang_String(text_of_unit()[static_cast<size_t>(Num_Unit)]);
}
