/*
 * Builds the byte-offset map in two layers and writes it back. The slave list comes first and
 * fixes how many entries each slave has; the saved offsets are then laid over those entries by
 * position. That order is required, because the overlay replaces entries but does not add them.
 * Saving writes the slaves in list order, since no slave ID is stored to match them by later.
 */
#include "profibus/def_offset_file.h"

#include <algorithm>

#include "app/int_text.h"
#include "app/model_type.h"
#include "platform/file_io.h"

using platform::Status;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

int32_t number_or_zero(const XmlNode& parent, const char* name) {
    return Str_To_Int_Def(parent.child(name).text_or(""), 0);
}

// Clamped before the cast: 300 gives 244 and -5 gives 0, where a bare cast would turn -5 into
// 65531.
uint16_t byte_count(const XmlNode& parent, const char* name) {
    return static_cast<uint16_t>(std::clamp(number_or_zero(parent, name), int32_t{0}, Max_Slave_Bytes));
}

void overlay(const XmlNode& rows, std::vector<std::string>& offsets, std::vector<std::string>& mnemonics) {
    const std::vector<XmlNode> list = rows.elements();
    // The shortest list sets the limit: three rows for eight bytes replace the first three and
    // leave five as they were.
    const size_t n = std::min({list.size(), offsets.size(), mnemonics.size()});
    for (size_t j = 0; j < n; ++j) {
        // A row without this attribute sets an empty text; it does not keep the earlier "None".
        offsets[j] = list[j].attribute_or("Offset", "");
        mnemonics[j] = list[j].attribute_or("Mnemonic", "");
    }
}

void write_rows(XmlNode section, const std::vector<std::string>& offsets, const std::vector<std::string>& mnemonics) {
    for (size_t i = 0; i < offsets.size(); ++i) {
        XmlNode row = section.add_child("row");
        row.set_attribute("Offset", offsets[i]);
        row.set_attribute("Mnemonic", i < mnemonics.size() ? mnemonics[i] : std::string());
    }
}

}  // namespace

std::vector<TSlave_DN> Load_Slave_DN(const XmlDocument& net_profi) {
    std::vector<TSlave_DN> slaves;
    for (const XmlNode& device : net_profi.root().elements()) {
        TSlave_DN s;
        // Only the low byte is kept, so 300 becomes 44.
        s.ID = static_cast<uint8_t>(number_or_zero(device, "ID") & 0xFF);
        s.ByteIN = byte_count(device, "Num_Inp");
        s.ByteOUT = byte_count(device, "Num_Out");
        s.Model_N = device.child("Model_N").text_or("");
        // The text lists are sized from the clamped counts here, and the overlay relies on those
        // sizes.
        s.SL_ByteIN.assign(s.ByteIN, "None");
        s.SL_ByteIN_M.assign(s.ByteIN, "");
        s.SL_ByteOUT.assign(s.ByteOUT, "None");
        s.SL_ByteOUT_M.assign(s.ByteOUT, "");
        slaves.push_back(std::move(s));
    }
    return slaves;
}

void Load_Offset_Slave_DN(const XmlDocument& def_offset, std::vector<TSlave_DN>& slaves) {
    const std::vector<XmlNode> nodes = def_offset.root().elements();
    for (size_t k = 0; k < nodes.size() && k < slaves.size(); ++k) {
        overlay(nodes[k].child("ByteIN"), slaves[k].SL_ByteIN, slaves[k].SL_ByteIN_M);
        overlay(nodes[k].child("ByteOUT"), slaves[k].SL_ByteOUT, slaves[k].SL_ByteOUT_M);
    }
}

void Save_Offset_Slave_DN(const std::vector<TSlave_DN>& slaves, XmlDocument& doc) {
    doc.clear();
    XmlNode root = doc.add_root("Define_Offset");
    for (const TSlave_DN& s : slaves) {
        XmlNode node = root.add_child("Nodo_DNET");
        write_rows(node.add_child("ByteIN"), s.SL_ByteIN, s.SL_ByteIN_M);
        write_rows(node.add_child("ByteOUT"), s.SL_ByteOUT, s.SL_ByteOUT_M);
    }
}

Offset_Limits Read_Offset_Limits(const XmlDocument* pargen, int model_type) {
    const bool devicenet = Is_DeviceNet_Model(model_type);
    const int32_t fallback = devicenet ? 455 : 500;
    Offset_Limits limits{fallback, fallback};
    if (!pargen) return limits;
    const XmlNode root = pargen->root();
    // The fallback applies to each number separately, so one missing entry does not discard the
    // other.
    auto number = [&](const char* name) { return Str_To_Int_Def(root.child(name).text_or(""), fallback); };
    if (devicenet) {
        limits.Max_Byte_IN = number("DN_Num_Byte_IN");
        limits.Max_Byte_OUT = number("DN_Num_Byte_OUT");
    } else {
        // The EtherNet/IP side's output array receives the PROFIBUS input bytes.
        limits.Max_Byte_IN = number("Num_Byte_OUT");
        limits.Max_Byte_OUT = number("Num_Byte_IN");
    }
    return limits;
}

platform::Result<std::vector<TSlave_DN>> Load_Offset_Map(const std::string& net_profi_file,
                                                         const std::string& def_offset_file) {
    std::vector<TSlave_DN> slaves;
    XmlDocument doc;
    // Without a slave list there is nothing to overlay, so the offset file is not even looked at.
    if (!platform::file_exists(net_profi_file)) return slaves;
    if (Status s = doc.load_file(net_profi_file); !s) return s.error();
    slaves = Load_Slave_DN(doc);
    if (!platform::file_exists(def_offset_file)) return slaves;
    // The same document can be reloaded because the slaves hold copies of its texts. A failure
    // here returns only the error, not the slaves already built.
    if (Status s = doc.load_file(def_offset_file); !s) return s.error();
    Load_Offset_Slave_DN(doc, slaves);
    return slaves;
}

Status Save_Offset_Map(const std::string& def_offset_file, const std::vector<TSlave_DN>& slaves) {
    XmlDocument doc;
    Save_Offset_Slave_DN(slaves, doc);
    return doc.save_file(def_offset_file);
}
