/*
 * Starts Qt, installs the desktop service, shows the main window and returns the event loop's
 * result as the exit code.
 */
#include <QApplication>

#include "app/ui/application_windows.h"
#include "app/ui/main_window.h"
#include "platform/desktop.h"
#include "platform/ui/qt_desktop.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Name_The_Application();
    platform::QtDesktop qt_desktop;
    platform::set_desktop(&qt_desktop);

    int rc = 0;
    {
        // The inner block destroys the windows while the desktop is still set.
        Application_Windows windows(QCoreApplication::applicationDirPath().toStdString());
        windows.main_window().show();
        rc = QApplication::exec();
    }
    platform::set_desktop(nullptr);
    return rc;
}
