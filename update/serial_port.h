#pragma once

#include <string>

#include "platform/result.h"

namespace update {

// A serial port opened only to prove that it is there and free, with DTR
// raised as the boot loaders expect; nothing is sent or read.
class Serial_Port {
public:
    Serial_Port() = default;
    ~Serial_Port() { Close(); }
    Serial_Port(const Serial_Port&) = delete;
    Serial_Port& operator=(const Serial_Port&) = delete;

    // Opens the device (closing any port open before) and raises DTR.
    platform::Status Open(const std::string& device);
    void Close();
    bool Is_Open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace update
