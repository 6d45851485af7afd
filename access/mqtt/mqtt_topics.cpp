/*
 * Defines how the MQTT publish and subscribe tables look, how they are filled and emptied, and
 * which rows are valid. Rules reach the grids in two ways: as structures, through the field lists,
 * when one slave is edited, or straight from an XML document for the view. Columns are set up
 * first and the layout then decides which of them are shown and editable. The row checks depend on
 * that layout, because most column tests are skipped while the column is hidden. In both tables a
 * blank Topic marks the end of the rules to check.
 */
#include "access/mqtt/mqtt_topics.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>

#include "access/row_error.h"
#include "access/rule_file_view.h"
#include "access/rule_rows.h"
#include "app/conversions.h"
#include "app/grid_rows.h"
#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"

using platform::GridCells;
using platform::GridEditor;
using platform::Status;
using namespace mqtt;

namespace mqtt {

// Text ids by column position; they follow the order of the columns, not their own numbering. The
// hint arrays are one entry shorter than the header arrays.
const std::array<int, Pub_Col_Count> Pub_Header_Texts = {2114, 2115, 2116, 2117, 2137, 2138, 2300, 2139, 2162, 2163,
                                                         2135, 2181, 2183, 2184, 2185, 2190, 2193, 2194, 2118};
const std::array<int, Pub_Col_Count - 1> Pub_Hint_Texts = {2119, 2120, 2121, 2140, 2141, 2301, 2142, 2164, 2165,
                                                           2136, 2182, 2186, 2187, 2188, 2191, 2195, 2196, 2122};
const std::array<int, Sub_Col_Count> Sub_Header_Texts = {2124, 2125, 2126, 2127, 2143, 2144, 2302, 2145,
                                                         2166, 2167, 2168, 2169, 2146, 2193, 2194, 2128};
const std::array<int, Sub_Col_Count - 1> Sub_Hint_Texts = {2129, 2130, 2131, 2147, 2148, 2303, 2149, 2170,
                                                           2171, 2172, 2173, 2150, 2197, 2198, 2132};

}  // namespace mqtt

namespace {

constexpr int Error_Row_Text = 2151;

using Pub = TMQTT_Publish;
// Ties each grid column to a member of the rule, for filling rows and for reading them back.
// Pub_ID_PROFIBUS is left out: the slave column is filled only by Load_MQTT_View.
const Field_Column<Pub> kPubFields[] = {
    {Pub_Topic, &Pub::Topic},
    {Pub_Retained, &Pub::Retained},
    {Pub_QoS, &Pub::QoS},
    {Pub_DataType, &Pub::DataType},
    {Pub_Dimension, &Pub::Dimension},
    {Pub_Position, &Pub::Position},
    {Pub_IP_Address, &Pub::IP_Address},
    {Pub_Input_Template, &Pub::Input_Template},
    {Pub_Template, &Pub::Template},
    {Pub_OnChange, &Pub::OnChange},
    {Pub_OnCMD, &Pub::OnCMD},
    {Pub_OnTimer, &Pub::OnTimer},
    {Pub_Time, &Pub::Time},
    {Pub_Channel, &Pub::Channel},
    {Pub_Swap, &Pub::Swap},
    {Pub_SwapWord, &Pub::SwapWord},
    {Pub_Mnemonic, &Pub::Mnemonic},
};

using Sub = TMQTT_Subscribe;
// As for publish, without Sub_ID_PROFIBUS. Columns that are hidden are listed too, so their values
// go through the grid and come back with the rule.
const Field_Column<Sub> kSubFields[] = {
    {Sub_Topic, &Sub::Topic},
    {Sub_Retained, &Sub::Retained},
    {Sub_QoS, &Sub::QoS},
    {Sub_DataType, &Sub::DataType},
    {Sub_Dimension, &Sub::Dimension},
    {Sub_Position, &Sub::Position},
    {Sub_IP_Address, &Sub::IP_Address},
    {Sub_Port, &Sub::Port},
    {Sub_Type, &Sub::Type_},
    {Sub_Input_Template, &Sub::Input_Template},
    {Sub_Template, &Sub::Template},
    {Sub_Swap, &Sub::Swap},
    {Sub_SwapWord, &Sub::SwapWord},
    {Sub_Mnemonic, &Sub::Mnemonic},
};

// The columns that the tables keep hidden whatever the model; the slave
// column is shown in the view only.
constexpr int kPubHidden[] = {Pub_IP_Address, Pub_Input_Template, Pub_Channel, Pub_Swap, Pub_SwapWord};
constexpr int kSubHidden[] = {Sub_Retained,       Sub_IP_Address, Sub_Port,    Sub_Type,
                              Sub_Input_Template, Sub_Swap,       Sub_SwapWord};

// Column 1 is the Topic in both tables.
bool topic_ends_table(const GridCells& grid, int row) { return Is_Blank(grid.cell(1, row)); }

std::string upper_trimmed(std::string_view text) {
    std::string out(Trim(text));
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of non-ASCII text can be.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool in_range(std::string_view text, int low, int high) {
    // Text that is not a number becomes -1. Since the lower bounds passed in are 0 or 1, it always
    // fails.
    const int v = Str_To_Int_Def(text, -1);
    return v >= low && v <= high;
}

// Only the success of the split matters; the four parts are thrown away.
bool valid_ip(std::string_view text) {
    std::string p1, p2, p3, p4;
    return Split_IP_Address(Trim(text), p1, p2, p3, p4);
}

// The texts of one table's data type, dimension and position messages.
// The largest Dimension is what the image's byte count field holds: two bytes
// in a publish entry, four in a subscribe entry.
struct Common_Texts {
    int type, dim_int, dim_float, dim_positive, position;
    const char* section;  // how the fixed message names the table
    int max_dimension;
};
constexpr Common_Texts kPubTexts{2152, 2153, 2154, 2155, 2156, "[MQTT Publish]", 65535};
// INT32_MAX is the top of the int that the dimension is read into, so the upper limit can only be
// exceeded in the publish table.
constexpr Common_Texts kSubTexts{2157, 2158, 2159, 2160, 2161, "[MQTT Subscribe]", INT32_MAX};

// Data type, dimension and position, the same in both tables.
Status check_common(const GridCells& grid, int row, int data_type_col, int byte_count, const Common_Texts& texts) {
    // Upper-casing makes "Int" from the drop-down list and "INT" from a file the same type.
    const std::string type = upper_trimmed(grid.cell(data_type_col, row));
    if (type.empty()) return Row_Error(Error_Row_Text, row, texts.type);
    // Relies on Dimension standing right after Data Type in both tables. Text that is not a number
    // gives -1, which fails in each branch below.
    const int dimension = Str_To_Int_Def(grid.cell(data_type_col + 1, row), -1);
    if (type == "INT") {
        if (dimension != 1 && dimension != 2 && dimension != 4 && dimension != 8)
            return Row_Error(Error_Row_Text, row, texts.dim_int);
    } else if (type == "FLOAT") {
        // FLOAT takes 4 or 8 only, so a dimension of 2 passes for INT but not here.
        if (dimension != 4 && dimension != 8) return Row_Error(Error_Row_Text, row, texts.dim_float);
    } else if (dimension <= 0) {
        // Reached by the types other than INT and FLOAT, such as String and Base64, whose length
        // is free from 1 up to the table's limit.
        return Row_Error(Error_Row_Text, row, texts.dim_positive);
    } else if (dimension > texts.max_dimension) {
        // This message is put together here rather than by Row_Error, and all but its opening is
        // fixed English text. For publish, 65535 passes and 65536 ends up here.
        return Status::failure(Lang_String(Error_Row_Text) + std::to_string(row) + "!! " + texts.section +
                               " Dimension must be between 1 and " + std::to_string(texts.max_dimension));
    }
    // The position column follows the slave column in both tables.
    const int position_col = data_type_col + 3;
    // Positions count from 0: with 64 bytes, 0 to 63 pass and the message names 63. With no bytes
    // configured the upper bound is -1 and no position passes.
    if (!in_range(grid.cell(position_col, row), 0, byte_count - 1))
        return Row_Error(Error_Row_Text, row, texts.position, Bound_Text(byte_count - 1));
    return {};
}

// The common fields come first, then the rest from left to right, and the first failure is
// returned. A hidden column is not tested, since the user could not correct it.
Status check_publish_row(const GridCells& g, int r, int byte_in, int model_type) {
    if (Status s = check_common(g, r, Pub_DataType, byte_in, kPubTexts); !s) return s;
    auto shown = [&g](int col) { return !g.is_hidden(col); };
    if (shown(Pub_IP_Address) && !valid_ip(g.cell(Pub_IP_Address, r))) return Row_Error(Error_Row_Text, r, 2174);
    if (shown(Pub_Input_Template) && Error_In_Topic_Template(g.cell(Pub_Input_Template, r)))
        return Row_Error(Error_Row_Text, r, 2177);
    if (shown(Pub_Template) && Error_In_Topic_Template(g.cell(Pub_Template, r)))
        return Row_Error(Error_Row_Text, r, 2178);
    // Time matters only for a rule sent on its timer; otherwise the cell may stay blank.
    if (shown(Pub_Time) && MQTT_Flag_Set(g.cell(Pub_OnTimer, r)) && !in_range(g.cell(Pub_Time, r), 1, 1000000000))
        return Row_Error(Error_Row_Text, r, 2189);
    // Needs both model 11 and a visible Channel column. Set_MQTT_Layout hides that column, so the
    // test has no effect under that layout alone.
    if (model_type == 11 && shown(Pub_Channel) && Is_Blank(g.cell(Pub_Channel, r)))
        return Row_Error(Error_Row_Text, r, 2192);
    return {};
}

// Follows check_publish_row, but measures Position against the output bytes and adds the port
// test.
Status check_subscribe_row(const GridCells& g, int r, int byte_out) {
    if (Status s = check_common(g, r, Sub_DataType, byte_out, kSubTexts); !s) return s;
    auto shown = [&g](int col) { return !g.is_hidden(col); };
    if (shown(Sub_IP_Address) && !valid_ip(g.cell(Sub_IP_Address, r))) return Row_Error(Error_Row_Text, r, 2175);
    // Port 0 is accepted; a blank cell reads as -1 and is refused.
    if (shown(Sub_Port) && !in_range(g.cell(Sub_Port, r), 0, 65535)) return Row_Error(Error_Row_Text, r, 2176);
    if (shown(Sub_Input_Template) && Error_In_Topic_Template(g.cell(Sub_Input_Template, r)))
        return Row_Error(Error_Row_Text, r, 2179);
    if (shown(Sub_Template) && Error_In_Topic_Template(g.cell(Sub_Template, r)))
        return Row_Error(Error_Row_Text, r, 2180);
    return {};
}

}  // namespace

// Serves both as the check boxes' reading and as the timer test in check_publish_row, so a box
// shown ticked is one whose Time gets checked.
bool MQTT_Flag_Set(std::string_view text) { return Is_Word(text, "Y"); }

void Setup_MQTT_Columns(GridCells& pub, GridCells& sub) {
    const std::vector<std::string> qos = {"0", "1", "2"};
    const std::vector<std::string> types = {"Int", "Float", "String", "Base64"};
    std::vector<std::string> channels;
    // Gives 65 choices: "0" to "63", then "All".
    for (int c = 0; c <= 63; ++c) channels.push_back(std::to_string(c));
    channels.push_back("All");

    pub.set_size(Pub_Col_Count, Row_Count);
    for (int c : {Pub_Retained, Pub_OnChange, Pub_OnCMD, Pub_OnTimer, Pub_Swap, Pub_SwapWord}) {
        pub.set_editor(c, GridEditor::CheckBox);
        // Without this reading the box and the check could disagree on a loaded value such as "y".
        pub.set_check_reading(c, MQTT_Flag_Set);
    }
    pub.set_editor(Pub_QoS, GridEditor::DropDownList, qos);
    pub.set_editor(Pub_DataType, GridEditor::DropDownList, types);
    // The list only offers a suggestion and other text can be typed, which is why the check looks
    // at the template's "$" signs.
    pub.set_editor(Pub_Template, GridEditor::EditableDropDown, {"$VALUE$"});
    pub.set_editor(Pub_Channel, GridEditor::DropDownList, channels);

    sub.set_size(Sub_Col_Count, Row_Count);
    for (int c : {Sub_Retained, Sub_Swap, Sub_SwapWord}) {
        sub.set_editor(c, GridEditor::CheckBox);
        sub.set_check_reading(c, MQTT_Flag_Set);
    }
    sub.set_editor(Sub_QoS, GridEditor::DropDownList, qos);
    sub.set_editor(Sub_DataType, GridEditor::DropDownList, types);
    sub.set_editor(Sub_Type, GridEditor::DropDownList, {"TCP", "UDP"});
    sub.set_editor(Sub_Template, GridEditor::EditableDropDown, {"$VALUE$"});
}

// First shows every column from 1 on and sets its read-only state, then hides the exceptions.
// Starting from a full reset lets the same grids switch between editing and viewing without traces
// of the former mode.
void Set_MQTT_Layout(GridCells& pub, GridCells& sub, bool only_view) {
    for (GridCells* grid : {&pub, &sub}) {
        for (int c = 1; c < grid->col_count(); ++c) {
            grid->set_hidden(c, false);
            grid->set_read_only(c, only_view);
        }
    }
    for (int c : kPubHidden) pub.set_hidden(c, true);
    for (int c : kSubHidden) sub.set_hidden(c, true);
    // Comes after the loop, which has just made this column visible. A single slave's rules do not
    // need it; in the view it tells the slaves' rows apart.
    pub.set_hidden(Pub_ID_PROFIBUS, !only_view);
    sub.set_hidden(Sub_ID_PROFIBUS, !only_view);
}

void Reset_MQTT_Rows(GridCells& grid) {
    GridCells::Batch batch(grid);
    for (int r = 1; r < grid.row_count(); ++r) {
        // Numbers the rows from 1, the same number that the check passes on for its messages.
        // Clearing from column 1 leaves it in place, and the blank Topic makes the table empty.
        grid.set_cell(0, r, std::to_string(r));
        grid.clear_row(r, 1);
    }
}

int Put_MQTT_Rules(GridCells& pub, GridCells& sub, const std::vector<TMQTT_Publish>& publish,
                   const std::vector<TMQTT_Subscribe>& subscribe) {
    // Adds both tables' results into one number, so the caller cannot tell which table a count
    // came from.
    return Put_Rule_Rows<Pub>(pub, publish, kPubFields) + Put_Rule_Rows<Sub>(sub, subscribe, kSubFields);
}

std::vector<TMQTT_Publish> MQTT_Publish_From_Rows(const GridCells& pub) {
    return Rules_From_Rows<Pub>(pub, kPubFields, Pub_Topic);
}

std::vector<TMQTT_Subscribe> MQTT_Subscribe_From_Rows(const GridCells& sub) {
    return Rules_From_Rows<Sub>(sub, kSubFields, Sub_Topic);
}

// Fills both grids from one document, publish first, and returns the two counts as a sum. An error
// in either section is handed on as it is; if it comes from the subscribe section, the publish
// grid may already be filled.
platform::Result<int> Load_MQTT_View(GridCells& pub, GridCells& sub, const platform::XmlDocument& doc,
                                     std::string_view file_name) {
    constexpr bool Required = true;
    const char* const no = platform::Check_Cleared_Text;
    // Model 15's file carries no Channel, Swap or SwapWord: the Channel cells stay empty, the Swap cells show "N".
    static const View_Attribute publish[] = {
        {"Topic", Pub_Topic, "", Required},
        {"Retained", Pub_Retained, "", Required},
        {"QoS", Pub_QoS, "", Required},
        {"DataType", Pub_DataType},
        {"Dimension", Pub_Dimension},
        {"ID_PROFIBUS", Pub_ID_PROFIBUS},
        {"Position", Pub_Position},
        {"IPAddress", Pub_IP_Address},
        {"InputTemplate", Pub_Input_Template},
        {"Template", Pub_Template},
        {"OnChange", Pub_OnChange, no},
        {"OnCMD", Pub_OnCMD, no},
        {"OnTimer", Pub_OnTimer, no},
        {"Time", Pub_Time},
        {nullptr, Pub_Swap, no},
        {nullptr, Pub_SwapWord, no},
        {"Mnemonic", Pub_Mnemonic, "", Required},
    };
    // Matched by attribute name, so the entries need not follow the file's order. Two names differ
    // from their columns: "EthType" fills Sub_Type and "IPAddress" fills Sub_IP_Address.
    static const View_Attribute subscribe[] = {
        {"Topic", Sub_Topic, "", Required},
        {"Retained", Sub_Retained, "", Required},
        {"QoS", Sub_QoS, "", Required},
        {"DataType", Sub_DataType},
        {"Dimension", Sub_Dimension},
        {"ID_PROFIBUS", Sub_ID_PROFIBUS},
        {"Position", Sub_Position},
        {"IPAddress", Sub_IP_Address},
        {"Port", Sub_Port},
        {"EthType", Sub_Type},
        {"InputTemplate", Sub_Input_Template},
        {"Template", Sub_Template},
        {nullptr, Sub_Swap, no},
        {nullptr, Sub_SwapWord, no},
        {"Mnemonic", Sub_Mnemonic, "", Required},
    };
    const platform::XmlNode root = doc.root();
    const platform::Result<int> pub_left =
        Load_Rule_View(root.child("MQTT_Publish"), "MQTT_Publish", file_name, pub, publish);
    // Leaves before the subscribe section is touched.
    if (!pub_left) return pub_left;
    const platform::Result<int> sub_left =
        Load_Rule_View(root.child("MQTT_Subscribe"), "MQTT_Subscribe", file_name, sub, subscribe);
    if (!sub_left) return sub_left;
    return *pub_left + *sub_left;
}

// The "$" signs must come in pairs: "$VALUE$" has two and passes, "$VALUE" has one and is an
// error. Text without any, including an empty cell, passes. What stands between the signs is not
// looked at.
bool Error_In_Topic_Template(std::string_view text) { return std::count(text.begin(), text.end(), '$') % 2 != 0; }

// Publish rows are held against the input bytes and subscribe rows against the output bytes. Rows
// below the first blank Topic are not checked, and a table whose first row has no Topic passes as
// empty.
Status Check_MQTT_Topics(const GridCells& pub, const GridCells& sub, int byte_in, int byte_out, int model_type) {
    for (int r = 1; r < pub.row_count() && !topic_ends_table(pub, r); ++r)
        if (Status s = check_publish_row(pub, r, byte_in, model_type); !s) return s;
    for (int r = 1; r < sub.row_count() && !topic_ends_table(sub, r); ++r)
        if (Status s = check_subscribe_row(sub, r, byte_out); !s) return s;
    return {};
}

void MQTT_Insert_Row(int Row, GridCells& Grid, bool Put_Y) { Grid_Insert_Row_Hidden(Row, Grid, Put_Y); }
