#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;
class TFDialog;
class TFTessiroFirmWare;

// One window that the program creates at start: its instance name and how it
// is made (the global instance is set as it is made).
struct Window_Entry {
    const char* instance;
    QWidget* (*create)(const std::string& app_dir);
    void (*forget)();  // clears the global instance
};

// Names the application "Firmware Tessiro" (message box captions, the task
// bar). Run once at start, before any window shows.
void Name_The_Application();

// The 37 windows in the order of their creation, the main window first: its
// creation sets up the workspace and the texts that every later window reads.
const std::vector<Window_Entry>& Window_Creation_Order();

// Every window of the program, created once and living until the end.
class Application_Windows {
public:
    explicit Application_Windows(const std::string& app_dir);
    ~Application_Windows();
    Application_Windows(const Application_Windows&) = delete;
    Application_Windows& operator=(const Application_Windows&) = delete;

    TFTessiroFirmWare& main_window() const;

private:
    std::vector<std::unique_ptr<QWidget>> windows_;  // in creation order
};

// The windows whose texts follow a language change, after the main window, in the order they are re-labelled.
std::vector<TFDialog*> Language_Change_Windows();

// Shows a window modally and returns its modal result (nothing happens, result 0, for a window not created).
int Show_Window(TFDialog* window);
