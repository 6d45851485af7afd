#pragma once

#include "platform/ui/tf_dialog.h"
#include "update/serial_port.h"
#include "update/ui/update_widgets.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The serial update window; created at start, never shown. Page 1 gives the
// steps to put the converter into its boot loader and proves the chosen port;
// page 2 holds the options.
class TFBootSer : public TFDialog {
    Q_OBJECT
public:
    explicit TFBootSer(QWidget* parent = nullptr);

    // The port scan (the system's serial ports unless a test sets its own).
    Port_Scan EnumPorts = System_Port_Scan();

    QLabel* L_SW_Code;
    QFrame* P_Instructions;
    QComboBox* CB_Com;
    QPushButton* Btn_Connect;
    QPushButton* Btn_Next;
    QPushButton* Btn_Cancel;
    QFrame* P_Options;
    Option_Boxes CB;
    QPushButton* Btn_Update;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void Btn_ConnectClick();
    void Btn_NextClick();
    void Btn_UpdateClick();

    update::Serial_Port Comm;
    bool Com_select = false;
};

extern TFBootSer* FBootSer;
