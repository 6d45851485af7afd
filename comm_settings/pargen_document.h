#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comm_settings/pargen_common.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// pargen.xml of every model but 15 and 17: the PROFIBUS master and the
// model's other side, as the communication settings window edits them. The
// file carries no model tag, so the built model alone says which elements
// it holds; the compiler and several windows read the same elements.

// Every value as its control holds it, by the control's object name: a box
// its text, a check box "1" or "0", a list its selected position as decimal
// text ("-1": nothing selected).
struct Pargen_Settings {
    std::map<std::string, std::string, std::less<>> values;

    // "" for a control that holds nothing.
    const std::string& text(std::string_view control) const;
    bool flag(std::string_view control) const { return text(control) == "1"; }
    int index(std::string_view control) const;
    void set(std::string_view control, std::string value) { values[std::string(control)] = std::move(value); }
    void set_flag(std::string_view control, bool on) { set(control, on ? "1" : "0"); }

    bool operator==(const Pargen_Settings&) const = default;
};

// Which BACnet type a model-7 element is written for.
inline constexpr int Any_BACnet_Type = -2;

// One element of the file, bound to one control.
struct Pargen_Element {
    std::string name;
    std::string control;
    Value_Form form;                          // Text, Flag, Int_Flag or Index
    std::string default_value;                // shown when the element is missing or unreadable
    std::span<const std::string_view> items;  // the list of an Index element
    int written_for_bacnet_type = Any_BACnet_Type;  // else written only while CB_BACnet_Type has this index
    bool fixed = false;                       // never read; always written as its default
};

// The model's elements in writing order: the PROFIBUS master, the model's own
// block, then the programming port of models 0, 5, 8 and 11. A model outside
// the list has the PROFIBUS master only.
const std::vector<Pargen_Element>& Pargen_Elements(int model);

// The item lists, by stored index. The Modbus parity items stand for texts
// 43, 44 and 45 of the text table.
std::span<const std::string_view> Modbus_Baud_Items();  // also the BACnet MS/TP baud rates
std::span<const std::string_view> Modbus_Parity_Items();
std::span<const std::string_view> BACnet_Parity_Items();
std::span<const std::string_view> DeviceNet_Baud_Items();
std::span<const std::string_view> BACnet_Type_Items();
std::span<const std::string_view> CAN_Baud_Items();        // the CANopen baud rates
std::span<const std::string_view> CAN_Model_Baud_Items();  // the CAN baud rates of models 11 and 12
// The PROFIBUS baud rates of the model's master: those of Profi_Baud_Items,
// but for models 11 and 12, whose last item is 12M.
std::span<const std::string_view> Pargen_Profi_Baud_Items(int model);
inline constexpr int Modbus_Parity_First_Text = 43;

// What the window shows for an element that is missing or unreadable.
Pargen_Settings Pargen_Element_Defaults(int model);
// What it shows for a project without pargen.xml (the Modbus read-input flags
// set, the PROFINET station name in lower case).
Pargen_Settings Pargen_No_File_Defaults(int model);

// Reads the model's elements from a document's root, each on its own; a
// missing or unusable one keeps its default.
Pargen_Settings Read_Pargen(const platform::XmlNode& root, int model);
// Rebuilds the document: root, version comment, the model's elements in order.
void Write_Pargen(const Pargen_Settings& settings, int model, platform::XmlDocument& doc);

// The no-file defaults when the file does not exist; the parser's error when it
// is not well-formed.
platform::Result<Pargen_Settings> Load_Pargen_File(const std::string& path, int model);
// Replaces the file atomically, owner-only: it may hold the IEC 61850 password and the TLS key.
platform::Status Save_Pargen_File(const std::string& path, const Pargen_Settings& settings, int model);
