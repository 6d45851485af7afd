/*
 * Adapts the TFProfi_Dev dialog to the Slave_Dialog_Handoff interface, so that callers work with
 * plain values instead of widgets. Edit copies the values in, shows the dialog modally and reads
 * the controls back on OK. Connect_Slave_Dialog owns the one adapter and registers it. The adapter
 * holds only a reference, so it must be disconnected before the dialog is destroyed.
 */
#include "profibus/ui/slave_dialog_connection.h"

#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "profibus/ui/TFProfi_Dev.h"
#include "profibus/ui/slave_dialog_handoff.h"

namespace {

QString Text_Of(const std::string& text) { return QString::fromStdString(text); }
std::string Text_Of(const QLineEdit* edit) { return edit->text().toStdString(); }

// Primes FProfi_Dev's fields and controls from the values, shows it, and on OK
// takes its controls back. Controls the values leave unset keep what the
// dialog last showed.
class Profi_Dev_Handoff : public Slave_Dialog_Handoff {
public:
    explicit Profi_Dev_Handoff(TFProfi_Dev& dialog) : dialog_(dialog) {}

    // Hands the modal result on unchanged; with a result other than OK the values stay untouched.
    int Edit(Slave_Dialog_Values& values) override {
        Prime(values);
        const int result = dialog_.ShowModal();
        if (result == TFDialog::Result_OK) Read_Back(values);
        return result;
    }
    const TGSD_File& GSD_Model() const override { return dialog_.GSDFile; }

private:
    void Prime(const Slave_Dialog_Values& values) {
        TFProfi_Dev& d = dialog_;
        d.File_GSD = values.File_GSD;
        d.New_Dev = values.New_Dev;
        if (values.E_ID) d.E_ID->setText(Text_Of(*values.E_ID));
        if (values.E_ID_Modbus) d.E_ID_Modbus->setText(Text_Of(*values.E_ID_Modbus));
        // The last show may have disabled them for a GSD file without sync or freeze.
        d.CB_En_Sync->setEnabled(true);
        d.CB_En_Sync->setChecked(values.CB_En_Sync);
        d.CB_En_Freeze->setEnabled(true);
        d.CB_En_Freeze->setChecked(values.CB_En_Freeze);
        d.CB_En_PROFI_TO->setChecked(values.CB_En_PROFI_TO);
        d.CB_En_Modbus_TO->setChecked(values.CB_En_Modbus_TO);
        d.E_TO_Modbus->setText(Text_Of(values.E_TO_Modbus));
        if (values.CB_Read_Mod_Conf) d.CB_Read_Mod_Conf->setChecked(*values.CB_Read_Mod_Conf);
        d.CB_SendBroadcast->setChecked(values.CB_SendBroadcast);
        d.App_Use_Usr_PRM_Manually = values.App_Use_Usr_PRM_Manually;
        d.App_Len_Usr_PRM_Manually = values.App_Len_Usr_PRM_Manually;
        d.App_Data_Usr_PRM_Manually = values.App_Data_Usr_PRM_Manually;
        d.List_Mod_Sel = values.List_Mod_Sel;
        d.Lista_Prm_Data_Mod = values.Lista_Prm_Data_Mod;
        d.Array_Prm_Data = values.Array_Prm_Data;
        d.Array_Prm_Data_Modify = values.Array_Prm_Data_Modify;
    }

    // Takes back the controls only. The module and parameter lists that Prime copied in are not
    // returned here; the caller reads the slave's modules and parameter bytes from GSD_Model().
    // E_ID, E_ID_Modbus and CB_Read_Mod_Conf are set afterwards even if they came in unset.
    void Read_Back(Slave_Dialog_Values& values) const {
        const TFProfi_Dev& d = dialog_;
        values.E_ID = Text_Of(d.E_ID);
        values.E_ID_Modbus = Text_Of(d.E_ID_Modbus);
        values.CB_En_Sync = d.CB_En_Sync->isChecked();
        values.CB_En_Freeze = d.CB_En_Freeze->isChecked();
        values.CB_En_PROFI_TO = d.CB_En_PROFI_TO->isChecked();
        values.CB_En_Modbus_TO = d.CB_En_Modbus_TO->isChecked();
        values.E_TO_Modbus = Text_Of(d.E_TO_Modbus);
        values.CB_Read_Mod_Conf = d.CB_Read_Mod_Conf->isChecked();
        values.CB_SendBroadcast = d.CB_SendBroadcast->isChecked();
    }

    TFProfi_Dev& dialog_;
};

}  // namespace

void Connect_Slave_Dialog(TFProfi_Dev* dialog) {
    static std::unique_ptr<Profi_Dev_Handoff> handoff;
    // Unregistered first, because reset() destroys the old adapter and the registered raw pointer
    // would dangle until the new one is set.
    Set_Slave_Dialog(nullptr);
    handoff.reset(dialog ? new Profi_Dev_Handoff(*dialog) : nullptr);
    Set_Slave_Dialog(handoff.get());
}
