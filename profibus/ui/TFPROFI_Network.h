#pragma once

#include <string>
#include <vector>

#include "platform/ui/tf_dialog.h"
#include "profibus/slave_list.h"
#include "profibus/slave_model.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The PROFIBUS master's slave list: the project's slaves as a tree, loaded at
// every show and written only by OK, with the master options, adding,
// modifying and removing slaves and the access buttons of the built model.
class TFPROFI_Network : public TFDialog {
    Q_OBJECT
public:
    explicit TFPROFI_Network(QWidget* parent = nullptr);
    ~TFPROFI_Network() override;

    void Set_Lang() override;

    // The project's slaves in tree order and the master's watchdog factors.
    Profibus_Network Network;
    std::vector<Device>& Devices = Network.Devices;
    std::string& WD_Fact1 = Network.WD_Fact1;
    std::string& WD_Fact2 = Network.WD_Fact2;

    QTreeWidget* TW = nullptr;
    QTreeWidgetItem* NODE_ORIG = nullptr;
    QTreeWidgetItem* SELECT_NODE = nullptr;
    int IND_NODO = -1;

    // The selected slave, a detail line counting for its slave; -1 when none.
    int Trova_ID_Slave() const;

    // Button handlers.
    void LbButton1Click();  // add
    void LbButton2Click();  // modify (also a double click on the tree)
    void LbButton3Click();  // remove
    void LbButton5Click();  // master options
    void bitbtn1Click();    // OK

protected:
    void FormShow() override;

private:
    void Build_Side_Panel(QWidget* side);
    void Build_Access_Group(QWidget* side);
    void Connect_Access_Buttons();
    void New_Tree();
    void Print_Tree();
    void Add_Slave_Node(const Slave_Node_Texts& texts);
    void Set_Slave_Node(QTreeWidgetItem* node, const Slave_Node_Texts& texts);
    // The slave-node rule: sets SELECT_NODE and IND_NODO; false when no slave node is selected.
    bool Take_Selected_Slave();
    Device* Slave_For_Rules(int model_type);
    Device* Slave_For_Frames();
    void CANopen_Click(TFDialog* table);

    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* LbButton1 = nullptr;
    QPushButton* LbButton2 = nullptr;
    QPushButton* LbButton3 = nullptr;
    QPushButton* LbButton5 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    // An error while loading: the list in memory is only part of the project's, so OK does not save it.
    std::string load_error_;
};

extern TFPROFI_Network* FPROFI_Network;
