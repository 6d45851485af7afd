#pragma once

#include "comm_settings/pargen_document.h"
#include "comm_settings/ui/pargen_boxes.h"
#include "platform/ui/tf_dialog.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// Communication settings of every model but 15 and 17: the PROFIBUS master
// and the model's other side in the project's pargen.xml, one column of group
// boxes laid out by model. Loads the file when shown and writes it on OK
// once the checks pass.
class TFpargen : public TFDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 312;

    explicit TFpargen(QWidget* parent = nullptr);

    void Set_Lang() override;
    // Redoes the arrangement that follows a setting (the BACnet type, TLS on or off).
    void Move_GroupBoxs();

    // True once a field, list or check box changed since the end of the last load.
    bool Is_Change = false;

    // The values the fields show; what OK checks and stores.
    Pargen_Settings Settings_From_Controls() const;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Fill_Lists();
    void Set_Model_9_Design_Values();
    void Bind_Events();

    // Stacking: each shown box 6 below the one above; the buttons and the window follow the last.
    int Show_Below(const char* box, int bottom);
    void Finish_Layout(int bottom);
    void RePosition_Objects_108();
    void RePosition_Objects_110();
    void RePosition_Objects_59115();

    void Load_Controls(const Pargen_Settings& settings);
    void On_Change(QObject* sender);
    void On_Click(QObject* sender);
    bool Dot_Key(QWidget* box, QKeyEvent* event);
    bool Controllo_Dati(const Pargen_Settings& settings);
    void bitbtn1_Click();
    void Btn_Cancel_Click();

    QGroupBox* box(const char* name) const { return boxes_.boxes.at(name); }

    // Why pargen.xml could not be read at the last showing; empty when it could.
    // OK then refuses, so the file is never replaced by the values shown instead.
    std::string load_error_;

    int model_;
    bool loading_ = false;
    Pargen_Boxes boxes_;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

extern TFpargen* Fpargen;
