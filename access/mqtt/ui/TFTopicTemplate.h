#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The editor of one MQTT topic or template text, with the keywords that the
// text may hold listed below it. Its caller primes the three fields and the
// text, and takes the text back on OK; the editor checks and stores nothing.
class TFTopicTemplate : public TFDialog {
    Q_OBJECT
public:
    explicit TFTopicTemplate(QWidget* parent = nullptr);

    void Set_Lang() override;
    void Laod_Keywords();

    // 0 when a topic is edited, any other value for a template.
    int TopicTemplate = 0;
    int Working_Mode = 1;
    // 0 for a publish rule, 1 for a subscribe rule.
    int Pub_Sub = 0;

    QPlainTextEdit* RE_TopicTemplate = nullptr;
    QTableWidget* ASG_Keywords = nullptr;

protected:
    void FormShow() override;

private:
    void Set_Captions();

    QLabel* description_ = nullptr;
    QLabel* L_List_Keywords = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

extern TFTopicTemplate* FTopicTemplate;
