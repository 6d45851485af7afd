#include "update/serial_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace update {

platform::Status Serial_Port::Open(const std::string& device) {
    Close();
    // Non-blocking, so a port without carrier does not hang the window; no
    // controlling terminal, so the port cannot take over the program.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return platform::Status::failure(device + ": " + std::strerror(errno));
    if (!::isatty(fd)) {
        ::close(fd);
        return platform::Status::failure(device + " is not a serial port");
    }
    int dtr = TIOCM_DTR;
    if (::ioctl(fd, TIOCMBIS, &dtr) < 0) {
        const std::string error = std::strerror(errno);
        ::close(fd);
        return platform::Status::failure(device + ": " + error);
    }
    fd_ = fd;
    return {};
}

void Serial_Port::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace update
