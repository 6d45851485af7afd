/*
 * Turns the settings of pargen.xml and the rows of MQTT_Set_Topic.xml into one flat binary image
 * whose pointers are absolute flash addresses. The readers fill a TMQTT, and Read_MQTT_ParGen has
 * to run first because the Mode it sets decides whether Read_MQTT_Set_Topic fills the data type,
 * length and position of the rules. Write_MQTT_Tables then works in two passes: Lay_Out gives each
 * text and table its offset, and the writer emits the bytes in the same order. Nothing compares
 * the offsets with the bytes emitted, so a change to a field, its width or its place has to be
 * made in both passes.
 */
#include "compiler/tables/mqtt_image.h"

#include "access/mqtt/mqtt_topics.h"
#include "app/int_text.h"
#include "app/trim.h"
#include "comm_settings/pargen_names.h"
#include "compiler/image_bytes.h"
#include "compiler/setting_reader.h"
#include "compiler/tables/table_source_files.h"
#include "profibus/rule_files.h"

namespace tables {

namespace {

// The sum of the widths Write_MQTT_Tables emits from Mode through the common empty text. A field
// added there must raise this and Empty_Text by its width, or the addresses of the texts and
// tables no longer match their bytes.
constexpr uint32_t Fixed_Part_Size = 174;
// Byte 173 of the fixed part is always 0: plain address fields of empty texts point at it.
constexpr uint32_t Empty_Text = 173;
constexpr uint32_t Descriptor_Size = 12;
constexpr uint32_t QoS_Size = 4;
// Six 32-bit fields, one 16-bit and one 8-bit field: 24 + 2 + 1 = 27. There is no padding, so the
// entries are not kept word-aligned.
constexpr uint32_t Subscribe_Entry_Size = 27;
// Description address 4, topic descriptor 12, Retained 1, five 32-bit fields 20, two 16-bit fields
// 4, Timer and Options 8: 49 in all.
constexpr uint32_t Publish_Entry_Size = 49;
constexpr const char* Default_Template = "$VALUE$";

// Where one text lands: its offset in the image (or the empty rule's value) and its UTF-8 length.
struct Placed {
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct Subscribe_Layout {
    Placed filter, input, output;
};
struct Publish_Layout {
    Placed description, topic, input, output;
};

// Offsets of every text and table, assigned in the order the writer emits
// them, so that every address points at its own text.
struct Layout {
    Placed broker, client_id, will_topic, will_message, username, password;
    Placed server_cert, client_cert, client_key, key_password, ntp_server;
    // These stay 0 when there are no rules of their kind. Writer::address then emits the base
    // itself, so only the zero count written beside them shows that there is no table.
    uint32_t filters = 0, filter_qos = 0, subscribe_entries = 0, publish_entries = 0;
    std::vector<Subscribe_Layout> subscribe;
    std::vector<Publish_Layout> publish;
    size_t size = Fixed_Part_Size;
};

// Hands out consecutive offsets starting right after the fixed part, so the order of the calls is
// the order of the bytes in the image.
class Placer {
public:
    // An empty text takes no room and gets empty_offset: 0 for a text written as a descriptor,
    // which turns it into zero bytes, and Empty_Text for one written as a plain address, where 0
    // would point at the start of the image. Other texts take their length plus one terminating
    // zero: a 3-byte text at 174 moves next to 178.
    Placed text(std::string_view t, uint32_t empty_offset) {
        if (t.empty()) return Placed{empty_offset, 0};
        const Placed p{static_cast<uint32_t>(next), static_cast<uint32_t>(t.size())};
        next += t.size() + 1;
        return p;
    }
    // Reserves room for a whole table in one piece; the caller multiplies the entry size by the
    // count.
    uint32_t table(size_t bytes) {
        const auto offset = static_cast<uint32_t>(next);
        next += bytes;
        return offset;
    }
    size_t next = Fixed_Part_Size;
};

// The calls below must follow the order in which Write_MQTT_Tables emits the texts and tables.
// With all settings empty and one publish rule of description "T", topic "a/b", no input template
// and output "$VALUE$", the entry lies at 174, the description at 223, the topic at 225 and the
// output at 229; the input template points at 173 and the size is 237.
Layout Lay_Out(const TMQTT& m) {
    Layout l;
    Placer p;
    const TMQTTPacket_ConnectData& c = m.Connect_Data;
    l.broker = p.text(m.Server_Address, Empty_Text);
    l.client_id = p.text(c.ClientID, 0);
    l.will_topic = p.text(c.Will.TopicName, 0);
    l.will_message = p.text(c.Will.WillMessage, 0);
    l.username = p.text(c.Username, 0);
    l.password = p.text(c.Password, 0);
    l.server_cert = p.text(m.TLS_Server_Cert, Empty_Text);
    l.client_cert = p.text(m.TLS_Client_Cert, Empty_Text);
    l.client_key = p.text(m.TLS_Client_Key, Empty_Text);
    l.key_password = p.text(m.TLS_Client_Key_Pass, Empty_Text);
    l.ntp_server = p.text(m.NTP_Server_Address, Empty_Text);
    const size_t subscribe_count = m.Subscribe_Data.size();
    // The order is descriptors, filter texts, QoS values, entries, templates. With all settings
    // empty and the filters "a/b" and "c", the descriptors start at 174, the texts lie at 198 and
    // 202, the QoS values at 204, the entries at 212 and the first template at 266.
    if (subscribe_count > 0) {
        l.filters = p.table(Descriptor_Size * subscribe_count);
        l.subscribe.resize(subscribe_count);
        for (size_t i = 0; i < subscribe_count; ++i)
            l.subscribe[i].filter = p.text(m.Subscribe_Data[i].Topic_Filter, 0);
        l.filter_qos = p.table(QoS_Size * subscribe_count);
        l.subscribe_entries = p.table(Subscribe_Entry_Size * subscribe_count);
        // A second loop, because the templates of all rules come after the whole entry table and
        // not beside their filters.
        for (size_t i = 0; i < subscribe_count; ++i) {
            l.subscribe[i].input = p.text(m.Subscribe_Data[i].Input_Template, Empty_Text);
            l.subscribe[i].output = p.text(m.Subscribe_Data[i].Output_Template, Empty_Text);
        }
    }
    if (!m.Publish_Data.empty()) {
        l.publish_entries = p.table(Publish_Entry_Size * m.Publish_Data.size());
        // The entries form one table, followed by the four texts of each rule, rule by rule.
        for (const TMQTT_Publish_Data& pub : m.Publish_Data) {
            Publish_Layout pl;
            pl.description = p.text(pub.Description, Empty_Text);
            pl.topic = p.text(pub.Publish_Topic, 0);
            pl.input = p.text(pub.Input_Template, Empty_Text);
            pl.output = p.text(pub.Output_Template, Empty_Text);
            l.publish.push_back(pl);
        }
    }
    l.size = p.next;
    return l;
}

// Appends to one buffer and turns image offsets into flash addresses by adding the base; it keeps
// no position of its own to compare with the layout.
class Writer {
public:
    explicit Writer(uint32_t base) : base_(base) {}
    // A plain address: every offset becomes a flash address, 0 included.
    void address(uint32_t offset) { out.u32(base_ + offset); }
    // A descriptor: address, length, address again; an empty text is 12 zero bytes.
    void descriptor(const Placed& p) {
        // Offset 0 can stand for "empty" because real texts start at 174 or later. The base must
        // not be added to it, or an empty text would get a non-null address.
        const uint32_t a = p.offset == 0 ? 0 : base_ + p.offset;
        out.u32(a);
        out.u32(p.length);
        out.u32(a);
    }
    Image_Bytes out;

private:
    uint32_t base_;
};

// Drops the line break characters without putting a space in their place: "a", CR, LF, "b" becomes
// "ab".
std::string Strip_CR_LF(std::string_view text) {
    std::string stripped;
    for (char ch : text)
        if (ch != '\r' && ch != '\n') stripped.push_back(ch);
    return stripped;
}

// Surrounding blanks and letter case do not matter, so " Float " gives 2. Any other text, a
// missing attribute included, counts as a string (0) and is not an error.
uint16_t MQTT_Data_Type_Code(std::string_view text) {
    const std::string type = Upper(Trim(text));
    if (type == "INT") return 1;
    if (type == "FLOAT") return 2;
    if (type == "BASE64") return 3;
    return 0;
}

// The fallback serves both a missing attribute and a text that the conversion does not accept, so
// unlike QoS these attributes never stop the compile.
int32_t Int_Attribute(const platform::XmlNode& row, std::string_view name, int32_t fallback) {
    const auto value = row.attribute(name);
    return value ? Str_To_Int_Def(*value, fallback) : fallback;
}

// Data type, byte count and position, which only a project with pargen.xml fills.
struct Rule_Data {
    uint32_t type = 0, length = 0, position = 0;
};

// The slave a row belongs to, as the slave list reads it; an error naming the
// row when the address names no slave.
platform::Result<int32_t> Row_Owner(const platform::XmlNode& row, const std::vector<PROFI_Dev>& slaves,
                                    std::string_view file, size_t row_number) {
    // The optional is passed on as it is, so that Rule_Owner_Address can tell a missing attribute
    // from an empty one.
    const std::optional<std::string> id_text = row.attribute("ID_PROFIBUS");
    const std::optional<int32_t> owner = Rule_Owner_Address(15, id_text);
    // An address that parses is not enough: it must also belong to a loaded slave, so with an
    // empty slave list every row fails here.
    if (!owner || Find_PROFI_Dev(slaves, *owner) < 0) {
        return Row_Failure(file, row_number,
                           "ID_PROFIBUS \"" + id_text.value_or("") + "\" names no slave of Net_Profi.xml.");
    }
    return *owner;
}

Rule_Data Read_Rule_Data(const platform::XmlNode& row, int32_t owner, uint32_t mode) {
    if (mode == 0) return {};
    Rule_Data d;
    d.type = MQTT_Data_Type_Code(row.attribute_or("DataType", ""));
    d.length = static_cast<uint32_t>(Int_Attribute(row, "Dimension", 4));
    // The owner goes into the upper 16 bits and the position into the lower ones: slave 5 with
    // position 12 gives 5 * 65536 + 12 = 327692. The sum is unsigned, so it cannot overflow as a
    // signed one could.
    d.position = static_cast<uint32_t>(Int_Attribute(row, "Position", 0)) + 65536u * static_cast<uint32_t>(owner);
    return d;
}

// The attributes that a row must have, in the order they are looked at.
platform::Status Require(const platform::XmlNode& row, std::initializer_list<const char*> names, std::string_view file,
                         size_t row_number) {
    // Stops at the first missing name, so the order of the list decides which attribute the error
    // names.
    for (const char* name : names)
        if (!row.attribute(name)) return Missing_Attribute(file, row_number, name);
    return {};
}

// Call it only after Require has found QoS, because the attribute is dereferenced without a test.
platform::Result<uint32_t> Required_QoS(const platform::XmlNode& row, std::string_view file, size_t row_number) {
    const std::optional<int32_t> qos = Parse_Int(*row.attribute("QoS"));
    if (!qos) return Not_An_Integer(file, row_number, "QoS");
    return static_cast<uint32_t>(*qos);
}

}  // namespace

void Read_MQTT_ParGen(const platform::XmlNode& root, TMQTT& m) {
    // The variable shares its name with the scope of the setting names. A name before :: is looked
    // up only among namespaces and types, so pargen::MQTT_Server_URL still means the constant.
    const Setting_Reader pargen(root, "pargen.xml");
    TMQTTPacket_ConnectData& c = m.Connect_Data;
    // Marks the settings as read from pargen.xml; with Mode left at 0, Read_Rule_Data returns
    // zeros for every rule.
    m.Mode = 2;
    m.Time_Poll = static_cast<uint32_t>(pargen.number_or(pargen::MQTT_ASync_Send_Time, 10));
    m.Server_Address = pargen.text_or(pargen::MQTT_Server_URL, "");
    // 1883 is the standard port of MQTT without TLS, and it stays the default even when TLS_Enable
    // is set.
    m.Server_Port = static_cast<uint16_t>(pargen.number_or(pargen::MQTT_Server_Port, 1883));
    c.ClientID = pargen.text_or(pargen::MQTT_Client_ID, "");
    c.KeepAliveInterval = static_cast<uint16_t>(pargen.number_or(pargen::MQTT_Keep_Alive, 0));
    c.CleanSession = static_cast<uint8_t>(pargen.number_or(pargen::MQTT_Clean_Session, 0));
    c.WillFlag = static_cast<uint8_t>(pargen.number_or(pargen::MQTT_WillFlag, 0));
    c.Will.TopicName = pargen.text_or(pargen::MQTT_Will_Topic_Name, "");
    c.Will.WillMessage = pargen.text_or(pargen::MQTT_Will_Message, "");
    c.Will.Retained = static_cast<uint8_t>(pargen.number_or(pargen::MQTT_Will_Retained, 0));
    c.Will.QoS = static_cast<uint8_t>(pargen.number_or(pargen::MQTT_Will_QoS, 0));
    c.Username = pargen.text_or(pargen::MQTT_Username, "");
    c.Password = pargen.text_or(pargen::MQTT_Password, "");
    m.TLS_Flag = static_cast<uint32_t>(pargen.number_or(pargen::TLS_Enable, 0));
    m.TLS_Server_Authentication = static_cast<uint32_t>(pargen.number_or(pargen::TLS_En_Server_Auth, 0));
    m.TLS_Server_Cert = pargen.text_or(pargen::TLS_Server_Auth_Certificate, "");
    m.TLS_Client_Authentication = static_cast<uint32_t>(pargen.number_or(pargen::TLS_En_Client_Auth, 0));
    m.TLS_Client_Cert = pargen.text_or(pargen::TLS_Client_Auth_Certificate, "");
    m.TLS_Client_Key = pargen.text_or(pargen::TLS_Client_Auth_Key, "");
    m.TLS_Client_Key_Pass = pargen.text_or(pargen::TLS_Client_Auth_Key_Password, "");
    m.NTP_Server_Address = pargen.text_or(pargen::NTP_Server_URL, "");
    m.NTP_Server_Poll = static_cast<uint32_t>(pargen.number_or(pargen::NTP_Poll_Time, 1000));
}

platform::Status Read_MQTT_Set_Topic(const platform::XmlDocument& doc, std::string_view file_name,
                                     const std::vector<PROFI_Dev>& slaves, TMQTT& m) {
    const platform::XmlNode root = doc.root();
    // Both lists start empty, so reading again replaces the rules instead of adding to them. An
    // error further down leaves the rows read so far in m.
    m.Publish_Data.clear();
    m.Subscribe_Data.clear();
    const std::string publish_file = std::string(file_name) + ", MQTT_Publish";
    const std::vector<platform::XmlNode> publish_rows = root.child("MQTT_Publish").elements();
    for (size_t i = 0; i < publish_rows.size(); ++i) {
        const platform::XmlNode& row = publish_rows[i];
        // This check comes first because the code below dereferences these four attributes without
        // testing them. The rows are numbered from 1 in errors, hence i + 1.
        if (auto s = Require(row, {"Topic", "Retained", "QoS", "Mnemonic"}, publish_file, i + 1); !s) return s;
        auto qos = Required_QoS(row, publish_file, i + 1);
        if (!qos) return qos.error();
        auto owner = Row_Owner(row, slaves, publish_file, i + 1);
        if (!owner) return owner.error();
        TMQTT_Publish_Data p;
        p.Publish_Topic = Strip_CR_LF(*row.attribute("Topic"));
        // The flags as the window shows and checks them.
        p.Retained = MQTT_Flag_Set(*row.attribute("Retained")) ? 1 : 0;
        p.QoS = *qos;
        p.Description = *row.attribute("Mnemonic");
        // A missing attribute is judged as an empty text, so the three send flags are optional,
        // unlike Retained.
        auto flag = [&row](const char* name) { return MQTT_Flag_Set(row.attribute_or(name, "")); };
        if (flag("OnChange")) p.Options |= 1;
        if (flag("OnCMD")) p.Options |= 2;
        if (flag("OnTimer")) p.Options |= 4;
        // Time counts only for a rule sent on its timer; otherwise Timer keeps its 0, whatever the
        // row holds. A rule with OnChange and OnTimer set has Options 1 + 4 = 5.
        if (p.Options & 4) p.Timer = static_cast<uint32_t>(Str_To_Int_Def(Trim(row.attribute_or("Time", "")), 0));
        const Rule_Data d = Read_Rule_Data(row, *owner, m.Mode);
        p.Type_Data = static_cast<uint16_t>(d.type);
        p.Length = static_cast<uint16_t>(d.length);
        p.Position = d.position;
        // A row without a Template sends the bare default. Input_Template is not set for a publish
        // rule, so its address in the image is that of the common empty text.
        p.Output_Template = Strip_CR_LF(row.attribute_or("Template", Default_Template));
        m.Publish_Data.push_back(std::move(p));
    }
    const std::string subscribe_file = std::string(file_name) + ", MQTT_Subscribe";
    const std::vector<platform::XmlNode> subscribe_rows = root.child("MQTT_Subscribe").elements();
    for (size_t i = 0; i < subscribe_rows.size(); ++i) {
        const platform::XmlNode& row = subscribe_rows[i];
        // Fewer attributes are required than for a publish row: a subscribe rule has no Retained
        // flag and no description.
        if (auto s = Require(row, {"Topic", "QoS"}, subscribe_file, i + 1); !s) return s;
        auto qos = Required_QoS(row, subscribe_file, i + 1);
        if (!qos) return qos.error();
        auto owner = Row_Owner(row, slaves, subscribe_file, i + 1);
        if (!owner) return owner.error();
        TMQTT_Subscribe_Data sub;
        sub.Topic_Filter = Strip_CR_LF(*row.attribute("Topic"));
        sub.Topic_Filter_QoS = *qos;
        const Rule_Data d = Read_Rule_Data(row, *owner, m.Mode);
        sub.Type_SubData = d.type;
        sub.Length = d.length;
        sub.Position = d.position;
        // Unlike the publish template, a subscribe template keeps its line breaks.
        sub.Input_Template = row.attribute_or("Template", Default_Template);
        m.Subscribe_Data.push_back(std::move(sub));
    }
    return {};
}

platform::Result<TMQTT> Load_MQTT_Project(const TMQTT& settings, const std::string& net_profi_path,
                                          const std::string& set_topic_path) {
    // The rules go into a copy, so the caller's settings stay as they were, and a failed read
    // returns the error without the half-filled lists.
    TMQTT mqtt = settings;
    platform::XmlDocument topics;
    auto topics_found = Load_If_Exists(topics, set_topic_path);
    if (!topics_found) return topics_found.error();
    // Two different tests: the one above asks whether loading failed, this one whether the file
    // exists at all.
    if (*topics_found) {
        const platform::Result<std::vector<PROFI_Dev>> slaves = Load_Table_Slaves(net_profi_path);
        if (!slaves) return slaves.error();
        if (platform::Status read = Read_MQTT_Set_Topic(topics, "MQTT_Set_Topic.xml", *slaves, mqtt); !read)
            return read.error();
    }
    return mqtt;
}

platform::Result<std::vector<uint8_t>> Write_MQTT_Tables(const TMQTT& m, uint32_t base, size_t capacity) {
    const Layout l = Lay_Out(m);
    // The size is known from the layout alone, so an image that does not fit is refused before a
    // byte is written.
    if (l.size > capacity) return Image_Too_Large("MQTT tables image", l.size, capacity);
    const TMQTTPacket_ConnectData& c = m.Connect_Data;
    Writer w(base);
    // This has to be a reference: the calls on w and those on out append to the same buffer, and a
    // copy would split the image in two.
    Image_Bytes& out = w.out;

    // From here to the common empty text the widths must add up to Fixed_Part_Size. The fields
    // follow each other without padding, which is why they are written one by one and not copied
    // from a struct.
    out.u32(m.Mode);
    out.u32(m.Time_Poll);
    w.address(l.broker.offset);
    out.u16(m.Server_Port);
    out.raw("MQTC");
    out.u32(0);  // connect data structure version
    out.u8(4);   // MQTT 3.1.1
    w.descriptor(l.client_id);
    out.u16(c.KeepAliveInterval);
    out.u8(c.CleanSession);
    out.u8(c.WillFlag);
    out.raw("MQTW");
    out.u32(0);  // will structure version
    w.descriptor(l.will_topic);
    w.descriptor(l.will_message);
    out.u8(c.Will.Retained);
    out.u8(c.Will.QoS);
    w.descriptor(l.username);
    w.descriptor(l.password);
    out.u32(static_cast<uint32_t>(m.Subscribe_Data.size()));
    w.address(l.filters);
    w.address(l.filter_qos);
    w.address(l.subscribe_entries);
    out.u32(static_cast<uint32_t>(m.Publish_Data.size()));
    w.address(l.publish_entries);
    out.u32(m.TLS_Flag);
    out.u32(m.TLS_Server_Authentication);
    w.address(l.server_cert.offset);
    out.u32(l.server_cert.length);
    out.u32(m.TLS_Client_Authentication);
    w.address(l.client_cert.offset);
    out.u32(l.client_cert.length);
    w.address(l.client_key.offset);
    out.u32(l.client_key.length);
    out.u32(0);  // the client key password flag, never set
    // The key password and the NTP server are written without a length, so their end is marked
    // only by the terminating zero.
    w.address(l.key_password.offset);
    w.address(l.ntp_server.offset);
    out.u32(m.NTP_Server_Poll);
    out.u8(0);  // the common empty text

    // The same eleven texts in the same order as at the start of Lay_Out. The layout counts on
    // each non-empty text taking its length plus one byte, and on an empty one taking none.
    for (const std::string* text :
         {&m.Server_Address, &c.ClientID, &c.Will.TopicName, &c.Will.WillMessage, &c.Username, &c.Password,
          &m.TLS_Server_Cert, &m.TLS_Client_Cert, &m.TLS_Client_Key, &m.TLS_Client_Key_Pass, &m.NTP_Server_Address})
        Put_String_UTF8(*text, out);

    const std::vector<TMQTT_Subscribe_Data>& subs = m.Subscribe_Data;
    // The descriptors come from the layout, the texts and QoS values from the rules; both lists
    // have the same length and order, so index i means the same rule in each.
    for (const Subscribe_Layout& sl : l.subscribe) w.descriptor(sl.filter);
    for (const TMQTT_Subscribe_Data& s : subs) Put_String_UTF8(s.Topic_Filter, out);
    for (const TMQTT_Subscribe_Data& s : subs) out.u32(s.Topic_Filter_QoS);
    // Each pass must emit exactly Subscribe_Entry_Size bytes, because the templates were placed
    // behind count times that size.
    for (size_t i = 0; i < subs.size(); ++i) {
        const TMQTT_Subscribe_Data& s = subs[i];
        out.u32(s.Position);
        out.u32(s.Length);
        out.u32(s.Type_SubData);
        w.address(l.subscribe[i].input.offset);
        w.address(l.subscribe[i].output.offset);
        out.u32(s.IP_Address);
        out.u16(s.Port);
        out.u8(s.Proto);
    }
    for (const TMQTT_Subscribe_Data& s : subs) {
        Put_String_UTF8(s.Input_Template, out);
        Put_String_UTF8(s.Output_Template, out);
    }

    const std::vector<TMQTT_Publish_Data>& pubs = m.Publish_Data;
    // Each pass must emit exactly Publish_Entry_Size bytes, and Length and Type_Data are 16 bits
    // wide here but 32 bits in a subscribe entry.
    for (size_t i = 0; i < pubs.size(); ++i) {
        const TMQTT_Publish_Data& p = pubs[i];
        w.address(l.publish[i].description.offset);
        w.descriptor(l.publish[i].topic);
        out.u8(p.Retained);
        out.u32(p.QoS);
        w.address(l.publish[i].input.offset);
        w.address(l.publish[i].output.offset);
        out.u32(p.Source_IP_Address);
        out.u32(p.Position);
        out.u16(p.Length);
        out.u16(p.Type_Data);
        out.u32(p.Timer);
        out.u32(p.Options);
    }
    // Description, topic, input, output: the order in which Lay_Out placed them for each rule.
    for (const TMQTT_Publish_Data& p : pubs) {
        Put_String_UTF8(p.Description, out);
        Put_String_UTF8(p.Publish_Topic, out);
        Put_String_UTF8(p.Input_Template, out);
        Put_String_UTF8(p.Output_Template, out);
    }
    return out.take();
}

}  // namespace tables
