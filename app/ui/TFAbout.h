#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QPushButton;

// The About box: software, converter model, codes and version of the build.
// Its texts are fixed English: a language change leaves them as they are.
class TFAbout : public TFDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    // Opens the maker's product page of this software.
    void Label4Click();

    QLabel* Image2 = nullptr;   // the maker's logo, a link to the product page
    QLabel* Label2 = nullptr;   // description
    QLabel* Label9 = nullptr;   // software code
    QLabel* Label10 = nullptr;  // version
    QLabel* Label12 = nullptr;  // document code
    QLabel* Label4 = nullptr;   // the maker's web address, a link to the product page
    QPushButton* LbButton1 = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill_Model_Labels();
};

extern TFAbout* FAbout;
