#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QShowEvent;

// The shape every window of the tool shares: created once at start with its
// per-model layout, texts set by Set_Lang (again after a language change),
// data loaded when shown, and a modal result of 1 for OK (set only when the
// window's check passes) or 2 for Cancel. A close by the window manager is Cancel.
// Each showing starts without a result (0).
class TFDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Result_OK = 1;
    static constexpr int Result_Cancel = 2;

    explicit TFDialog(QWidget* parent = nullptr);

    // Shows the window modally and returns its modal result (1 OK, 2 Cancel).
    int ShowModal();
    int ModalResult() const { return modal_result_; }
    void Set_Modal_Result(int result);

    // Re-applies every visible text from the text table.
    virtual void Set_Lang() {}

    // Where the model's software code lives (the application's workspace); the
    // top-left label of each window is made from it. Nothing set: no code shown.
    static void Set_SW_Code_Source(const std::string* sw_code);

protected:
    // Loads the window's data; runs each time the window is shown.
    virtual void FormShow() {}
    // Adds the top-left label with the model's software code.
    QLabel* Add_SW_Code_Label(int left = 8, int top = 8);

    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    int modal_result_ = 0;
};
