/*
 * Converts the slaves of a PROFIBUS network, and separately the two watchdog factors, to and from
 * XML documents held in memory. Writing walks the device list and emits each field as a child
 * element. Reading looks the same elements up by name, fills in defaults for optional ones and
 * stops at the first required or oversized one with an error that names the slave. Writer and
 * reader share the CAN name tables, but the other element names stand once in each half and must
 * be changed together. Both halves take the model type, which decides whether CAN frames are part
 * of a slave.
 */
#include "profibus/net_profi_file.h"

#include <algorithm>
#include <optional>
#include <span>

#include "app/int_text.h"
#include "platform/file_io.h"

using platform::Error;
using platform::Status;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

std::string decimal(int32_t n) { return std::to_string(n); }
std::string flag(bool set) { return set ? "1" : "0"; }

// A count read from a file or held in memory, as an index bound of an array.
int32_t bounded(int32_t count, int32_t capacity) { return std::clamp(count, int32_t{0}, capacity); }

std::optional<int32_t> number_of(const XmlNode& node) {
    auto text = node.text();
    if (!text) return std::nullopt;
    return Parse_Int(*text);
}

// A missing element and one that holds no number are not told apart: both give the default. Fields
// that must be present go through Slave_Reader::required_number instead.
int32_t number_or(const XmlNode& node, int32_t default_value) { return number_of(node).value_or(default_value); }

// Only the low eight bits are kept, so 256 reads as 0 and -1 as 255; a missing or unreadable
// number reads as 0.
uint8_t byte_of(const XmlNode& node) { return static_cast<uint8_t>(number_or(node, 0) & 0xFF); }

// Only the exact text "1" is true; a missing element or other text such as "true" reads as false.
bool flag_of(const XmlNode& node) { return node.text() == "1"; }

// ---- writing -------------------------------------------------------------

template <size_t N>
void write_bytes(XmlNode parent, const char* name, const std::array<uint8_t, N>& bytes, int32_t count) {
    // A negative count writes no children, and one above N stops at the last array element, so the
    // loop cannot index outside the array.
    const int32_t n = bounded(count, static_cast<int32_t>(N));
    for (int32_t i = 0; i < n; ++i) parent.add_child(name, decimal(bytes[static_cast<size_t>(i)]));
}

// The values are told apart by position alone: read_list takes the children in order and does not
// look at their names.
void write_list(XmlNode parent, const std::vector<int32_t>& values) {
    for (int32_t v : values) parent.add_child("Prm", decimal(v));
}

// Only a module typed by hand carries its own name and configuration bytes. For a module of the
// GSD file the reference is enough, so the other elements are written empty or as 0, and
// read_module does not look at them.
void write_module(XmlNode mod_sel, const TModulo& m) {
    XmlNode module = mod_sel.add_child("Module");
    module.add_child("Refer", decimal(m.Riferimanto));
    if (Is_Manual_Module(m.Riferimanto)) {
        module.add_child("Desc_Mod", m.Desc_Mod);
        module.add_child("Len_Conf_Mod", decimal(m.Len_Conf_Mod));
        write_bytes(module.add_child("Data_Conf_Mod"), "Byte_Conf", m.Data_Conf_Mod, m.Len_Conf_Mod);
    } else {
        module.add_child("Desc_Mod");
        module.add_child("Len_Conf_Mod", "0");
        module.add_child("Data_Conf_Mod");
    }
}

// The texts of one CAN frame element in writing order; a missing one reads as
// the given text. The eight byte maps follow as DefByte1 to DefByte8.
template <class Frame>
struct Frame_Text {
    // The element name, the member that holds its text, and the text used when the element is
    // absent. One table serves write_frames and read_frames, so a row added here is both saved and
    // loaded.
    const char* name;
    std::string Frame::*field;
    const char* missing;
};

const Frame_Text<TCAN_Rec_Frame> kRecTexts[] = {
    {"Cob_ID", &TCAN_Rec_Frame::Cob_ID, ""},       {"Type_Cob", &TCAN_Rec_Frame::Type_Cob, ""},
    {"Dimension", &TCAN_Rec_Frame::Dimension, ""}, {"TimeOut", &TCAN_Rec_Frame::TimeOut, ""},
    {"Menmonic", &TCAN_Rec_Frame::Menmonic, ""},
};

// The first string of a row is the file's spelling and need not match the member, as with SendType
// and TypeSend. Changing it would make existing files lose that text on reading.
const Frame_Text<TCAN_Send_Frame> kSendTexts[] = {
    {"Cob_ID", &TCAN_Send_Frame::Cob_ID, ""},       {"Type_Cob", &TCAN_Send_Frame::Type_Cob, ""},
    {"Dimension", &TCAN_Send_Frame::Dimension, ""}, {"SendType", &TCAN_Send_Frame::TypeSend, "On Data Change"},
    {"SendFrame", &TCAN_Send_Frame::SendFrame, ""}, {"Menmonic", &TCAN_Send_Frame::Menmonic, ""},
};

// k counts from 0 and the element names from 1, so k = 0 gives DefByte1 and k = 7 gives DefByte8.
std::string def_byte_name(size_t k) { return "DefByte" + std::to_string(k + 1); }

// The count element, then the list element with the frames in use.
struct Frame_List {
    const char* count;
    const char* list;
    const char* frame;
};
// The list and its frames differ by a single letter: Def_Rec_Frames_CAN encloses the
// Def_Rec_Frame_CAN elements.
constexpr Frame_List kRecList{"Num_Rec_Frames_CAN", "Def_Rec_Frames_CAN", "Def_Rec_Frame_CAN"};
constexpr Frame_List kSendList{"Num_Send_Frames_CAN", "Def_Send_Frames_CAN", "Def_Send_Frame_CAN"};

// Only frames below the count are written: with a count of 3, frames 0 to 2 go out and the later
// ones are dropped, to come back empty from read_frames. The Frame type is given explicitly by the
// callers because it cannot be deduced through the conversion from a table array to a span.
template <class Frame, size_t N>
void write_frames(XmlNode device, const Frame_List& names, int32_t count, const std::array<Frame, N>& frames,
                  std::span<const Frame_Text<Frame>> texts) {
    device.add_child(names.count, decimal(count));
    XmlNode list = device.add_child(names.list);
    const int32_t n = bounded(count, static_cast<int32_t>(N));
    for (int32_t i = 0; i < n; ++i) {
        const Frame& f = frames[static_cast<size_t>(i)];
        XmlNode x = list.add_child(names.frame);
        for (const auto& t : texts) x.add_child(t.name, f.*(t.field));
        for (size_t k = 0; k < f.Def_Byte.size(); ++k) x.add_child(def_byte_name(k), f.Def_Byte[k]);
    }
}

void write_device(XmlNode root, const Device& d, int model_type) {
    XmlNode x = root.add_child("Device");
    x.add_child("ID", decimal(d.ID));
    x.add_child("ID_Modbus", decimal(d.ID_Modbus));
    x.add_child("Enable_Sync", decimal(d.Ena_Sync));
    x.add_child("Enable_Freeze", decimal(d.Ena_Freeze));
    x.add_child("Reset_Data_PROFI", decimal(d.Reset_Data_PROFI));
    x.add_child("Reset_Data_Modbus", decimal(d.Reset_Data_Modbus));
    x.add_child("TO_Modbus", decimal(d.TO_Modbus));
    x.add_child("Use_Usr_PRM_Manually", flag(d.Use_Usr_PRM_Manually));
    x.add_child("Len_Usr_PRM_Manually", decimal(d.Len_Usr_PRM_Manually));
    write_bytes(x.add_child("Data_Usr_PRM_Manually"), "Byte_PRM", d.Data_Usr_PRM_Manually, d.Len_Usr_PRM_Manually);
    // Several element names differ from the members they store, here Name_GSD for Nome_GDS and
    // below Mod_Conf_readed_from_Dev for Mod_Conf_readed_from_Slave. The element name is what
    // read_device searches for.
    x.add_child("Name_GSD", d.Nome_GDS);
    x.add_child("Model_N", d.Model_N);
    x.add_child("Vendor_N", d.Vendor_N);
    x.add_child("Index_N", decimal(d.Index_N));
    x.add_child("Prm_Data_Len", decimal(d.Prm_Data_Len));
    write_list(x.add_child("Prm_Data"), d.Prm_Data);
    write_list(x.add_child("Prm_Data_Modify"), d.Prm_Data_Modify);
    x.add_child("Num_Inp", decimal(d.Num_Inp));
    x.add_child("Num_Out", decimal(d.Num_Out));
    XmlNode mod_sel = x.add_child("Mod_Sel");
    for (const TModulo& m : d.Mod_Sel) write_module(mod_sel, m);
    XmlNode mod_sel_prm = x.add_child("Mod_Sel_Prm");
    // The parameter blocks form a list of their own beside Mod_Sel rather than children of its
    // modules, so a block belongs to a module only by its position.
    for (const TModulo_Prm_Data& block : d.Prm_Data_Module) {
        XmlNode module = mod_sel_prm.add_child("Module");
        module.add_child("Len_Data_Prm", decimal(block.Len_User_Prm_Data));
        write_bytes(module.add_child("Data_Prm"), "Data", block.User_Prm_Data, block.Len_User_Prm_Data);
    }
    x.add_child("Min_Slave_Intervall", decimal(d.Min_Slave_Intervall));
    x.add_child("Mod_Conf_readed_from_Dev", flag(d.Mod_Conf_readed_from_Slave));
    x.add_child("Send_in_Broadcast", flag(d.Send_in_Broadcast));
    // For other models the frame elements are left out altogether. If such a file is later read
    // for a model with CAN frames, the missing counts read as 0 and all frames come out empty.
    if (Model_Has_CAN_Frames(model_type)) {
        write_frames<TCAN_Rec_Frame>(x, kRecList, d.Num_Rec_Frames_CAN, d.Def_Rec_Frame_CAN, kRecTexts);
        write_frames<TCAN_Send_Frame>(x, kSendList, d.Num_Send_Frames_CAN, d.Def_Send_Frame_CAN, kSendTexts);
    }
}

// ---- reading -------------------------------------------------------------

// Reads the values of one slave element and names the slave in its errors.
class Slave_Reader {
public:
    // The index is the slave's position in the file, counted from 0; error() shows it counted from
    // 1.
    Slave_Reader(XmlNode node, std::string_view file_name, size_t index)
        : node_(node), file_(file_name), index_(index) {}

    XmlNode operator[](std::string_view name) const { return node_.child(name); }
    const XmlNode& node() const { return node_; }

    // The output is assigned only on success, so after an error it still holds its earlier value.
    Status required_number(std::string_view name, int32_t& out) const {
        auto n = number_of(node_.child(name));
        if (!n) return error(name, "is missing or not a number");
        out = *n;
        return {};
    }

    Status required_text(std::string_view name, std::string& out) const {
        auto t = node_.child(name).text();
        if (!t) return error(name, "is missing or holds no text");
        out = *t;
        return {};
    }

    // Called as soon as the ID is read. An error about the ID itself can therefore name only the
    // slave's position, while later ones show both.
    void set_id(int32_t id) { id_ = id; }

    // The second slave with ID 5 and no Num_Inp gives: slave 2 (ID 5): the element "Num_Inp" is
    // missing or not a number. The file name stands in front.
    Status error(std::string_view name, std::string_view what) const {
        std::string slave = "slave " + std::to_string(index_ + 1);
        if (id_) slave += " (ID " + std::to_string(*id_) + ")";
        return Error{"The file \"" + file_ + "\", " + slave + ": the element \"" + std::string(name) + "\" " +
                         std::string(what) + ".",
                     file_, 0};
    }

private:
    XmlNode node_;
    std::string file_;
    size_t index_;
    std::optional<int32_t> id_;
};

// Every child a number, or the whole list empty.
std::vector<int32_t> read_list(const XmlNode& list) {
    std::vector<int32_t> out;
    for (const XmlNode& child : list.elements()) {
        auto n = number_of(child);
        // Skipping just the bad entry would move the later values to wrong positions, so the
        // numbers collected so far are dropped too.
        if (!n) return {};
        out.push_back(*n);
    }
    return out;
}

// Where a count or a list of one slave is found: the slave's own element or
// one of its modules. A value past its array is refused rather than cut, as
// the next save would otherwise write the shorter list without a word.
struct Array_Place {
    // Held by reference, so the reader must outlive this object; read_device keeps its reader for
    // the whole call.
    const Slave_Reader& reader;
    std::string module;  // "" for the slave's own elements, else "of module " + its number + " "

    // The parts join into one sentence: ten children against a capacity of 8 in the second module
    // read as the element "Data_Conf_Mod" of module 2 holds 10 bytes, more than the 8 a slave can
    // keep.
    Status too_many(std::string_view name, size_t count, int32_t capacity, std::string_view what) const {
        return reader.error(name, module + "holds " + std::to_string(count) + " " + std::string(what) +
                                      ", more than the " + std::to_string(capacity) + " a slave can keep");
    }

    // A count element: missing or no number reads as 0, outside 0..capacity is an error.
    Status count(const XmlNode& node, std::string_view name, int32_t capacity, int32_t& out) const {
        // The value is stored before the range test, so on an error the output holds the refused
        // number, which must not be used as an index bound.
        out = number_or(node, 0);
        if (out >= 0 && out <= capacity) return {};
        return reader.error(name,
                            module + "holds " + std::to_string(out) + ", outside 0 to " + std::to_string(capacity));
    }

    // Children in order, as bytes; more children than `limit` is an error.
    template <size_t N>
    Status bytes(const XmlNode& parent, std::string_view name, std::array<uint8_t, N>& out, size_t limit = N) const {
        // Cleared first, so bytes without a child are 0. The number of children is not compared
        // with the separate length element. A caller may pass a limit below N, but never above it,
        // as the children are then stored without a further check.
        out.fill(0);
        const std::vector<XmlNode> children = parent.elements();
        if (children.size() > limit) return too_many(name, children.size(), static_cast<int32_t>(limit), "bytes");
        for (size_t i = 0; i < children.size(); ++i) out[i] = byte_of(children[i]);
        return {};
    }
};

// The closing space matters, as the messages append "holds" directly.
Array_Place module_place(const Slave_Reader& r, size_t index) {
    return {r, "of module " + std::to_string(index + 1) + " "};
}

Status read_module(const Array_Place& at, const XmlNode& module, TModulo& m) {
    // An older form of the element held the reference as its own text.
    auto own = number_of(module);
    // The element's own number wins over a Refer child. With neither, the reference is 0, which is
    // below the manual range, so the module counts as one of the GSD file and its remaining
    // members keep their initial values.
    m.Riferimanto = own ? *own : number_or(module.child("Refer"), 0);
    if (!Is_Manual_Module(m.Riferimanto)) return {};
    m.Desc_Mod = module.child("Desc_Mod").text_or("");
    if (Status s = at.count(module.child("Len_Conf_Mod"), "Len_Conf_Mod", Conf_Mod_Bytes, m.Len_Conf_Mod); !s) return s;
    return at.bytes(module.child("Data_Conf_Mod"), "Data_Conf_Mod", m.Data_Conf_Mod);
}

// The blocks are taken all or none. If the list is missing or one child lacks its length or data
// element, everything read so far is replaced by one default block per module: with three modules
// and a second child lacking Data_Prm, three default blocks result. A length out of range or too
// many bytes is still an error if met before that child.
Status read_module_blocks(const Slave_Reader& r, const XmlNode& mod_sel_prm, size_t module_count,
                          std::vector<TModulo_Prm_Data>& blocks) {
    // A list that is present but has no children counts as complete and leaves the blocks empty.
    bool complete = mod_sel_prm.valid();
    for (const XmlNode& child : mod_sel_prm.elements()) {
        XmlNode len = child.child("Len_Data_Prm");
        XmlNode data = child.child("Data_Prm");
        if (!len || !data) {
            complete = false;
            break;
        }
        // Each earlier child has added one block, so the size is the index of the current one.
        const Array_Place at = module_place(r, blocks.size());
        TModulo_Prm_Data block;
        if (Status s = at.count(len, "Len_Data_Prm", User_Prm_Bytes, block.Len_User_Prm_Data); !s) return s;
        if (Status s = at.bytes(data, "Data_Prm", block.User_Prm_Data); !s) return s;
        blocks.push_back(block);
    }
    if (!complete) blocks.assign(module_count, TModulo_Prm_Data{});
    return {};
}

// Frame k is the k-th child of the list element; the frames from the count on
// are empty. Without the list element every frame is empty and the count stays.
template <class Frame, size_t N>
Status read_frames(const Array_Place& at, const Frame_List& names, std::array<Frame, N>& frames,
                   std::span<const Frame_Text<Frame>> texts, int32_t& count) {
    const XmlNode device = at.reader.node();
    if (Status s = at.count(device.child(names.count), names.count, static_cast<int32_t>(N), count); !s) return s;
    frames.fill(Frame{});
    const XmlNode list = device.child(names.list);
    // The limit is the array size, not the count. With a count of 2 and five frame elements in an
    // array that holds them, the first two are read and the others ignored.
    if (const size_t n = list.elements().size(); n > N)
        return at.too_many(names.list, n, static_cast<int32_t>(N), "frames");
    for (int32_t i = 0; list && i < count; ++i) {
        const XmlNode x = list.element_at(static_cast<size_t>(i));
        // A count larger than the number of frame elements is accepted; the frames without an
        // element stay empty.
        if (!x) continue;
        Frame& f = frames[static_cast<size_t>(i)];
        // The table's substitute applies only inside an existing frame element. A frame with no
        // element stays as Frame{} and does not get "On Data Change".
        for (const auto& t : texts) f.*(t.field) = x.child(t.name).text_or(t.missing);
        for (size_t k = 0; k < f.Def_Byte.size(); ++k) f.Def_Byte[k] = x.child(def_byte_name(k)).text_or("");
    }
    return {};
}

// Expects a freshly constructed Device, since the modules and their parameter blocks are appended
// to its lists. The first failing element ends the reading, and the members after it keep their
// initial values.
Status read_device(Slave_Reader r, int model_type, Device& d) {
    if (Status s = r.required_number("ID", d.ID); !s) return s;
    r.set_id(d.ID);
    // Without an element of its own the Modbus ID equals the PROFIBUS ID, so the required ID has
    // to be read first.
    d.ID_Modbus = number_or(r["ID_Modbus"], d.ID);
    d.Ena_Sync = number_or(r["Enable_Sync"], 0);
    d.Ena_Freeze = number_or(r["Enable_Freeze"], 0);
    d.Reset_Data_PROFI = static_cast<uint8_t>(number_or(r["Reset_Data_PROFI"], 0) & 0xFF);
    d.Reset_Data_Modbus = static_cast<uint8_t>(number_or(r["Reset_Data_Modbus"], 0) & 0xFF);
    d.TO_Modbus = number_or(r["TO_Modbus"], 1000);
    d.Use_Usr_PRM_Manually = flag_of(r["Use_Usr_PRM_Manually"]);
    const Array_Place slave{r, ""};
    if (Status s = slave.count(r["Len_Usr_PRM_Manually"], "Len_Usr_PRM_Manually", Max_Usr_PRM_Manually,
                               d.Len_Usr_PRM_Manually);
        !s)
        return s;
    // The limit is passed explicitly so that the children are held to the same maximum as the
    // length read just above, whatever the size of the array.
    if (Status s = slave.bytes(r["Data_Usr_PRM_Manually"], "Data_Usr_PRM_Manually", d.Data_Usr_PRM_Manually,
                               Max_Usr_PRM_Manually);
        !s)
        return s;

    // The name becomes part of a path into the project's GSD_File folder, so
    // only a bare file name is taken; anything else counts as missing.
    if (Status s = r.required_text("Name_GSD", d.Nome_GDS); !s) return s;
    if (!d.Nome_GDS.empty() && !platform::is_single_name(d.Nome_GDS))
        return r.error("Name_GSD", "is not a single file name");
    if (Status s = r.required_text("Model_N", d.Model_N); !s) return s;
    if (Status s = r.required_text("Vendor_N", d.Vendor_N); !s) return s;
    if (Status s = r.required_number("Index_N", d.Index_N); !s) return s;
    d.Prm_Data_Len = number_or(r["Prm_Data_Len"], 0);
    d.Prm_Data = read_list(r["Prm_Data"]);
    d.Prm_Data_Modify = read_list(r["Prm_Data_Modify"]);
    if (Status s = r.required_number("Num_Inp", d.Num_Inp); !s) return s;
    if (Status s = r.required_number("Num_Out", d.Num_Out); !s) return s;

    XmlNode mod_sel = r["Mod_Sel"];
    // Unlike Mod_Sel_Prm, this list is required; it may be empty, but without the element the
    // slave is refused.
    if (!mod_sel) return r.error("Mod_Sel", "is missing");
    for (const XmlNode& module : mod_sel.elements()) {
        TModulo m;
        if (Status s = read_module(module_place(r, d.Mod_Sel.size()), module, m); !s) return s;
        d.Mod_Sel.push_back(std::move(m));
    }
    // Has to follow the module loop, because the number of modules decides how many default blocks
    // are made.
    if (Status s = read_module_blocks(r, r["Mod_Sel_Prm"], d.Mod_Sel.size(), d.Prm_Data_Module); !s) return s;

    d.Min_Slave_Intervall = number_or(r["Min_Slave_Intervall"], 0);
    d.Mod_Conf_readed_from_Slave = flag_of(r["Mod_Conf_readed_from_Dev"]);
    d.Send_in_Broadcast = flag_of(r["Send_in_Broadcast"]);
    Create_Rule_Lists(d, model_type);
    if (Model_Has_CAN_Frames(model_type)) {
        if (Status s =
                read_frames<TCAN_Rec_Frame>(slave, kRecList, d.Def_Rec_Frame_CAN, kRecTexts, d.Num_Rec_Frames_CAN);
            !s)
            return s;
        if (Status s =
                read_frames<TCAN_Send_Frame>(slave, kSendList, d.Def_Send_Frame_CAN, kSendTexts, d.Num_Send_Frames_CAN);
            !s)
            return s;
    }
    return {};
}

}  // namespace

// Whatever the document held before is discarded. The slaves follow in vector order, which is also
// the order in which Read_Net_Profi returns them.
void Write_Net_Profi(const std::vector<Device>& devices, int model_type, XmlDocument& doc) {
    doc.clear();
    XmlNode root = doc.add_root("NETWORK_PROFIBUS");
    for (const Device& d : devices) write_device(root, d, model_type);
}

// Every child element of the root is taken as a slave, whatever its name. The slaves are added
// behind those already in the vector: with two present and three in the file, entries 2 to 4 are
// filled. After an error the added entries remain, the failing one partly filled and those behind
// it untouched, so the caller must not use them as a loaded network.
Status Read_Net_Profi(const XmlDocument& doc, int model_type, std::string_view file_name,
                      std::vector<Device>& devices) {
    const std::vector<XmlNode> slaves = doc.root().elements();
    const size_t first = devices.size();
    devices.resize(first + slaves.size());
    for (size_t i = 0; i < slaves.size(); ++i) {
        // The reader gets the position in the file, not in the vector, so its messages count the
        // slaves of this file only.
        if (Status s = read_device(Slave_Reader(slaves[i], file_name, i), model_type, devices[first + i]); !s) return s;
    }
    return {};
}

// The factors are stored as the texts given, without a check of number or range.
void Write_Profi_Opt(const std::string& wd_fact1, const std::string& wd_fact2, XmlDocument& doc) {
    doc.clear();
    XmlNode wd_time = doc.add_root("PROFIBUS_OPTIONS").add_child("WD_Time");
    wd_time.add_child("WD_Fact1", wd_fact1);
    wd_time.add_child("WD_Fact2", wd_fact2);
}

Status Read_Profi_Opt(const XmlDocument& doc, std::string_view file_name, std::string& wd_fact1,
                      std::string& wd_fact2) {
    auto missing = [&](std::string_view name) {
        return Status(Error{"The file \"" + std::string(file_name) + "\": the element \"" + std::string(name) +
                                "\" is missing or holds no text.",
                            std::string(file_name), 0});
    };
    XmlNode wd_time = doc.root().child("WD_Time");
    if (!wd_time) return missing("WD_Time");
    auto f1 = wd_time.child("WD_Fact1").text();
    if (!f1) return missing("WD_Fact1");
    auto f2 = wd_time.child("WD_Fact2").text();
    if (!f2) return missing("WD_Fact2");
    // Assigned only after both factors are found, so an error leaves the caller's two texts as
    // they were.
    wd_fact1 = *f1;
    wd_fact2 = *f2;
    return {};
}
