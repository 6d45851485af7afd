#pragma once

#include <QMainWindow>

class QCloseEvent;

// The main window: the model's steps and buttons, the active configuration.
class TFTessiroFirmWare : public QMainWindow {
    Q_OBJECT
public:
    explicit TFTessiroFirmWare(QWidget* parent = nullptr);

    void set_files();
    void Save_Setting();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TFTessiroFirmWare* FTessiroFirmWare;
