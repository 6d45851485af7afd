#pragma once

#include "update/ui/update_wizard.h"

class QComboBox;
class QLabel;
class QPushButton;

// The CAN update of models 10 and 12, through a USB-to-CAN adapter on a serial port.
// Page 1 chooses the adapter's port and the CAN bit rate; page 2 the options.
class TFBootCAN : public TUpdate_Wizard {
    Q_OBJECT
public:
    explicit TFBootCAN(QWidget* parent = nullptr);

    void Set_Lang() override;

    // The port scan (the system's serial ports unless a test sets its own).
    Port_Scan EnumPorts = System_Port_Scan();

    QLabel* L_COM_List;
    QComboBox* CB_Com;
    QPushButton* Btn_COM_List;
    QLabel* L_Baud;
    QComboBox* CB_CAN_Search;  // the item's index is what the updater receives

protected:
    void FormShow() override;

private:
    void update_ComPort();
    void Show_Page(int page);
    void Next_Click() override;    // Btn_NextClick
    void Update_Click() override;  // Btn_UpdateClick
};

extern TFBootCAN* FBootCAN;
