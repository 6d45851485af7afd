/*
 * Builds a temporary project of Profibus slaves on disk for the benchmarks and makes it the
 * workspace's active project. make_project copies the settings and GSD files, decodes one GSD file
 * per slave address, collects the devices in a network and saves it. Bench_Project keeps the
 * folder's name and has the folder deleted at exit. A GSD file that cannot be decoded or a failed
 * save throws, so no benchmark runs on half a project.
 */
#include "bench_project.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/model_type.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "profibus/network_files.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/slave_edit.h"

namespace fs = std::filesystem;

namespace {

void require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("bench project: " + what);
}

std::string make_project() {
    std::string folder = (fs::temp_directory_path() / "tessiro-bench-project-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so folder holds the real path
    // afterwards.
    require(::mkdtemp(folder.data()) != nullptr, "no temporary folder");

    const fs::path data = TESSIRO_TESTDATA_DIR;
    // The communication settings and watchdog factors of the model's golden case.
    const fs::path settings = data.parent_path() / "compiler/cases/model2_slave_with_gsd/project";
    fs::copy_file(settings / "pargen.xml", fs::path(folder) / "pargen.xml");
    fs::copy_file(settings / "Profi_Opt.xml", fs::path(folder) / "Profi_Opt.xml");
    fs::create_directories(fs::path(folder) / "bin");
    const fs::path gsd_folder = fs::path(folder) / "GSD_File";
    fs::create_directories(gsd_folder);

    std::vector<std::string> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "gsd")) {
        if (entry.path().extension() == ".md") continue;
        fs::copy_file(entry.path(), gsd_folder / entry.path().filename());
        copies.push_back((gsd_folder / entry.path().filename()).string());
    }
    require(!copies.empty(), "no vendor GSD files");
    // Directory iteration has no fixed order; sorting gives each address the same file on every
    // run.
    std::sort(copies.begin(), copies.end());

    Profibus_Network network;
    for (int address = 1; address <= Bench_Project_Slaves; ++address) {
        // Wraps around: with 10 files, addresses 1 and 11 both take copies[0].
        const std::string& copy = copies[(address - 1) % copies.size()];
        // Decoded afresh for each slave, so modules inserted for one do not carry over to the next
        // that uses the same file.
        TGSD_File gsd;
        gsd.NameFile_GSD = copy;
        require(gsd.Decode_File().ok(), copy);
        Insert_All_Modules(gsd);
        Slave_Dialog_Values values = Prime_For_Add(copy);
        values.E_ID = std::to_string(address);
        values.E_ID_Modbus = std::to_string(address);
        values.CB_Read_Mod_Conf = false;
        Device device;
        Store_Slave(values, gsd, Bench_Project_Model, true, device);
        network.Devices.push_back(std::move(device));
    }

    // The model type and Project_Dir must both be set before set_files, which reads them to form
    // the paths.
    Set_Model_Type_For_Test(Bench_Project_Model);
    workspace().Project_Dir = folder;
    set_files(workspace());
    const platform::Status saved =
        Salva_XML(Network_Files_Of(workspace(), Bench_Project_Model), Bench_Project_Model, network);
    // The message argument is evaluated even on success, so message() is asked for only after a
    // failure.
    require(saved.ok(), saved.ok() ? "" : saved.message());
    return folder;
}

}  // namespace

const std::string& Bench_Project() {
    // If make_project throws, the static stays uninitialised and the next call tries again with a
    // new folder.
    static const std::string folder = make_project();
    // Registered once the folder's name exists, so it runs before that name goes.
    static const bool removed_at_exit = std::atexit([] { fs::remove_all(Bench_Project()); }) == 0;
    (void)removed_at_exit;
    return folder;
}
