#pragma once

#include <QString>
#include <map>
#include <set>
#include <vector>

#include "comm_settings/pargen2_document.h"
#include "comm_settings/ui/panel_rows.h"
#include "platform/ui/tf_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWheelEvent;
class Category_Panel;
class Category_Panel_Group;

// Communication settings of the MQTT and LoRaWAN models (15 and 17): the
// converter's general parameters in the project's pargen.xml, in collapsible
// panels stacked in the model's order. Loads the file when shown, edits its
// own controls, and writes the file on OK once the checks pass.
class TFParGen2 : public TFDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 460;
    static constexpr int Client_Height = 700;

    explicit TFParGen2(QWidget* parent = nullptr);

    void Set_Lang() override;

    // True once a box, list or check box changed since the end of the last load.
    bool Is_Change = false;

    // The LoRaWAN data-rate list of the shown band, and the payload limit of the
    // shown band and data rate in the read-only payload box.
    void Change_LoRa_DataRate();
    int Find_Max_PayLoad() const;
    void Set_Max_Payload_Size();

    // Shows, hides and stacks the rows after an option changed, then sizes the panels.
    void Move_GroupBoxs();

    // The settings the controls show; what OK checks and stores.
    ParGen2_Settings Settings_From_Controls() const;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Why pargen.xml could not be read at the last showing; empty when it could.
    // OK then refuses, so the file is never replaced by the values shown instead.
    std::string load_error_;

    void FormCreate();
    void Build_Panel(const char* name, int title_text, const std::vector<Row_Def>& rows);
    void Bind_Events();
    void Order_TAB_Panels();
    void Order_Panels(const std::vector<const char*>& order);
    void Chain_Address_Boxes(const std::vector<const char*>& stems);

    void RePosition_Object_PROFIBUS_Master();
    void RePosition_Object_MQTT();
    void RePosition_Object_Ethernet();
    void RePosition_Object_TLS();
    void RePosition_Object_NTP();
    void RePosition_Object_Ethernet_Connection();
    void RePosition_Object_LoRa();

    void Load_Controls(const ParGen2_Settings& settings);
    void On_Change(QObject* sender);
    void On_Click(QObject* sender);
    void Btn_OKClick();
    void Btn_CancelClick();
    bool FormMouseWheel(QWheelEvent* event);
    bool Address_Key(QWidget* box, QKeyEvent* event);

    int model_;
    bool loading_ = false;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    Category_Panel_Group* CPG = nullptr;
    std::map<QString, Category_Panel*> panels_;
    std::map<QString, int> panel_titles_;
    Panel_Rows rows_;
    std::map<QWidget*, QWidget*> next_address_box_;  // "." moves the focus along; a chain's last box has none
    std::set<QWidget*> address_boxes_;
    std::set<QWidget*> hex_boxes_;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

extern TFParGen2* FParGen2;
