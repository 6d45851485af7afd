#pragma once

#include <string>
#include <vector>

#include "platform/ui/tf_dialog.h"
#include "profibus/def_offset_file.h"

class QLabel;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

// The byte-offset map of models 4, 5 and 10 (DefOffset.xml): where each byte
// of each slave goes in the other side's array. Loaded at every show, written
// only by OK once no offset is used twice.
class TFDefOffset : public TFDialog {
    Q_OBJECT
public:
    explicit TFDefOffset(QWidget* parent = nullptr);

    void Set_Lang() override;

    std::vector<TSlave_DN> List_Slaves_DN;
    int Slave_Before_Select = -1;
    int MAX_BYTE_IN = 500;
    int MAX_BYTE_OUT = 500;

    platform::Grid* ACG_DN_Slaves = nullptr;
    platform::Grid* ACG_ByteIN = nullptr;
    platform::Grid* ACG_ByteOUT = nullptr;

    void ACG_DN_SlavesClick(int row);
    void bitbtn1Click();

protected:
    void FormShow() override;

private:
    void Select_First();
    void Update_Slave_DN();
    bool Save_Data_ByteIN_ByteOUT();

    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    // A project file that could not be read: OK would replace the map with a part of it.
    std::string load_error_;
};

extern TFDefOffset* FDefOffset;
