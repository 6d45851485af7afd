#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// Model 15's MQTT publish and subscribe tables (grids ACG_Pub and ACG_Sub):
// their columns and layout, the rows that the slave list window primes and
// reads back, the read-only view of MQTT_Set_Topic.xml and the check.

namespace mqtt {

constexpr int Data_Rows = 1024;
constexpr int Row_Count = Data_Rows + 1;

enum Pub_Column : int {
    Pub_N = 0,
    Pub_Topic,
    Pub_Retained,
    Pub_QoS,
    Pub_DataType,
    Pub_Dimension,
    Pub_ID_PROFIBUS,
    Pub_Position,
    Pub_IP_Address,
    Pub_Input_Template,
    Pub_Template,
    Pub_OnChange,
    Pub_OnCMD,
    Pub_OnTimer,
    Pub_Time,
    Pub_Channel,
    Pub_Swap,
    Pub_SwapWord,
    Pub_Mnemonic,
    Pub_Col_Count
};

enum Sub_Column : int {
    Sub_N = 0,
    Sub_Topic,
    Sub_Retained,
    Sub_QoS,
    Sub_DataType,
    Sub_Dimension,
    Sub_ID_PROFIBUS,
    Sub_Position,
    Sub_IP_Address,
    Sub_Port,
    Sub_Type,
    Sub_Input_Template,
    Sub_Template,
    Sub_Swap,
    Sub_SwapWord,
    Sub_Mnemonic,
    Sub_Col_Count
};

extern const std::array<int, Pub_Col_Count> Pub_Header_Texts;
extern const std::array<int, Pub_Col_Count - 1> Pub_Hint_Texts;
extern const std::array<int, Sub_Col_Count> Sub_Header_Texts;
extern const std::array<int, Sub_Col_Count - 1> Sub_Hint_Texts;

}  // namespace mqtt

// How a check-box cell of the tables (Retained, OnChange, OnCMD, OnTimer,
// Swap, Swap Word), or its attribute in MQTT_Set_Topic.xml, reads for the
// grid's box, the check and the image alike: "Y" once trimmed, in any letter
// case. A missing attribute counts as not set.
bool MQTT_Flag_Set(std::string_view text);

// Size, editors and items of both tables; the check boxes read their cells by MQTT_Flag_Set.
void Setup_MQTT_Columns(platform::GridCells& pub, platform::GridCells& sub);
// The layout of every show: the shown columns of both tables, the slave column
// in the view only, and every data column read-only in the view.
void Set_MQTT_Layout(platform::GridCells& pub, platform::GridCells& sub, bool only_view);
// Column 0 the row number, every other cell empty, hidden ones too.
void Reset_MQTT_Rows(platform::GridCells& grid);

// Priming for one slave: item k into row k + 1 of its table (rows reset
// before); gives how many items the tables could not show.
int Put_MQTT_Rules(platform::GridCells& pub, platform::GridCells& sub, const std::vector<TMQTT_Publish>& publish,
                   const std::vector<TMQTT_Subscribe>& subscribe);
// The items back from rows 1, 2, ... up to the first row whose Topic is blank
// (where the check ends too, so no unchecked row is kept).
std::vector<TMQTT_Publish> MQTT_Publish_From_Rows(const platform::GridCells& pub);
std::vector<TMQTT_Subscribe> MQTT_Subscribe_From_Rows(const platform::GridCells& sub);

// The view: the saved file's rows into the reset tables by position, every
// attribute as stored (the slave's address in column 6). A row that lacks
// Topic, Retained, QoS or Mnemonic stops the load with an error naming it.
// Gives how many rows the tables could not show.
platform::Result<int> Load_MQTT_View(platform::GridCells& pub, platform::GridCells& sub,
                                     const platform::XmlDocument& doc, std::string_view file_name);

// True when a topic or template holds an odd number of "$" (keywords are
// written between two of them).
bool Error_In_Topic_Template(std::string_view text);

// The check of both tables, publish first; checks of hidden columns are skipped.
platform::Status Check_MQTT_Topics(const platform::GridCells& pub, const platform::GridCells& sub, int byte_in,
                                   int byte_out, int model_type);

// Rows Row to the second-to-last move down one (the last row's content is
// lost); every data column of row Row is emptied, column 1 set to "Y" when Put_Y.
void MQTT_Insert_Row(int Row, platform::GridCells& Grid, bool Put_Y);
