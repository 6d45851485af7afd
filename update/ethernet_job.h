#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"
#include "update/update_options.h"

// The job file Ethernet_Update.xml that the transfer program Ethernet_Update.exe
// reads: the converter's address, the guard codes of its family and the ordered
// transfer steps with their flash addresses.
namespace update {

// The four ways of writing the job; each converter family reaches one of them.
enum class Job_Writer {
    MK60_MK64,    // models 4, 6, 16, 1006: the MK60 processor, and on 6 and 1006 the MK64 one
    Plain,        // models 1, 7
    New_Boot,     // models 14, 15, 17
    Boot_Dialog,  // the USB dialog's Ethernet form type
};

struct Job_Request {
    Job_Writer writer = Job_Writer::Plain;
    int model = 0;
    std::string ip_address;  // the four address boxes joined with ".", as typed
    Update_Options options;
    int bacnet_type = 0;  // model 7: 1 BACnet MS/TP, anything else BACnet/IP
    Update_Folders folders;
};

// One transfer step.
struct Job_Step {
    std::string protection_enabled;  // guard code of the processor addressed, or empty
    std::string file_name;
    std::string start_address;
    bool firmware = false;  // a firmware step (bank type 1, CSS written), else an image step
    bool read_back = false;
    std::string address_css;
    std::string command_css;
    bool go_to_app_after = false;
};

struct Ethernet_Job {
    std::string title;
    std::string ip_address;
    std::string address_protection;
    std::optional<std::string> address_protection_sec;
    std::vector<std::string> protections;
    bool internal_data_write = false;  // the New_Boot steps carry the internal-data elements
    std::vector<Job_Step> steps;
};

// The writer of the Ethernet update dialog's models; none for the models that
// use a TCP updater with a command line.
std::optional<Job_Writer> Ethernet_Job_Writer_For(int model);

Ethernet_Job Build_Ethernet_Job(const Job_Request& request);
// Clears `document` and builds the job in it.
void Fill_Job_Document(const Ethernet_Job& job, platform::XmlDocument& document);
// The job file beside the executable.
std::string Ethernet_Job_Path(const std::string& app_dir);
// Builds the job in `document` and saves it to `path`, replacing the whole file.
platform::Status Write_Ethernet_Job(const Job_Request& request, platform::XmlDocument& document,
                                    const std::string& path);

}  // namespace update
