#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <string_view>

#include "profibus/gsd_file.h"

// Decodes a hand-written GSD text; the test fails when the text is refused.
inline TGSD_File Decode_GSD_Text(std::string_view text) {
    TGSD_File gsd;
    gsd.NameFile_GSD = "fixture.gsd";
    platform::Status status = gsd.Decode_File_Contents(text);
    EXPECT_TRUE(status.ok()) << status.message();
    return gsd;
}

// A definition with the given type and bits, for the value operations.
inline TExtUserPrmData GSD_Definition(int32_t type, int start_bit = 0, int stop_bit = 0) {
    TExtUserPrmData d;
    d.Data_Type_Value = type;
    d.StartBit = static_cast<uint8_t>(start_bit);
    d.StopBit = static_cast<uint8_t>(stop_bit);
    return d;
}

// A named pipe in place of a GSD file, as a user may pick under "Any file".
// `read` must come back at once; if it blocks, the pipe is opened for writing
// so the test fails instead of hanging.
template <class Read>
auto Read_Fifo_At_Once(const std::string& fifo, Read&& read) {
    if (::mkfifo(fifo.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << fifo;
    auto pending = std::async(std::launch::async, std::forward<Read>(read));
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading the pipe " << fifo << " blocked";
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return pending.get();
}
