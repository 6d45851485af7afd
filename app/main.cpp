#include <QApplication>

#include "app/ui/main_window.h"
#include "platform/desktop.h"
#include "platform/ui/qt_desktop.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Firmware Tessiro");
    platform::QtDesktop qt_desktop;
    platform::set_desktop(&qt_desktop);

    TFTessiroFirmWare main_window;
    FTessiroFirmWare = &main_window;
    main_window.show();
    const int rc = QApplication::exec();
    platform::set_desktop(nullptr);
    return rc;
}
