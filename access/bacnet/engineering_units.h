#pragma once

#include <span>
#include <string>

// BACnet engineering units: the numbers of the BACnetEngineeringUnits
// enumeration (0 to 236 are known here), grouped into the 23 unit types of the
// unit picker. Type k is named by text First_Unit_Type_Text + k; the units of
// all types, read in type order, are named by consecutive texts from
// First_Unit_Name_Text on, and Unknown_Unit_Text names every other number.

inline constexpr int Unit_Type_Count = 23;
inline constexpr int First_Unit_Type_Text = 450;
inline constexpr int First_Unit_Name_Text = 473;
inline constexpr int Unknown_Unit_Text = 710;
inline constexpr int Highest_Known_Unit = 236;

// The unit numbers of type k in the picker's order; empty for a k out of range.
std::span<const int> Units_Of_Type(int type);
// The text number that names the unit in position `position` of type k's list; -1 out of range.
int Unit_Text_Number(int type, int position);

// The unit's name in the current language: its own text for 0 to 236, text
// 710 ("unknown") for any other number.
std::string Desc_Unit(int Num_Unit);
