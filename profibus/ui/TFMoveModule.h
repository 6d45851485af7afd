#pragma once

#include "platform/ui/tf_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

// Moves a selected module to another slot.
class TFMoveModule : public TFDialog {
    Q_OBJECT
public:
    explicit TFMoveModule(QWidget* parent = nullptr);

    void Set_Lang() override;
    // Offers slots 1 to count with current preselected.
    void Offer_Slots(int count, int current);
    // The chosen slot (from 1), 0 when none.
    int Chosen_Slot() const;

    QComboBox* CB_Pos = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

private:
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
};

extern TFMoveModule* FMoveModule;
