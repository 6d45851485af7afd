/*
 * Builds the GSDML document in memory from the configured project files, then asks for a name and
 * a folder and writes it there. Loading comes first, so a project that cannot be read is reported
 * before any dialog opens. Giving up in either dialog returns an empty Status, the same as
 * success, and leaves the disk untouched.
 */
#include "description/ui/create_profinet_xml.h"

#include <QLabel>
#include <QLineEdit>

#include "app/model_type.h"
#include "app/workspace.h"
#include "description/gsdml_file_name.h"
#include "description/gsdml_writer.h"
#include "description/ui/TFProfinetFileName.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/local_clock.h"

namespace {

// Asks the user part of the name; nullopt when the dialog is not confirmed.
std::optional<std::string> ask_file_name(const GSDML_Texts& texts) {
    // Without a created dialog the result is the same as a cancelled one.
    if (!FProfinetFileName) return std::nullopt;
    TFProfinetFileName& dialog = *FProfinetFileName;
    dialog.L_XML_Fix1->setText(QString::fromStdString(GSDML_Name_First_Part(texts.File_Code)));
    dialog.E_XML_User->clear();
    dialog.L_XML_Fix2->setText(QString::fromStdString(GSDML_Name_Last_Part(platform::local_now())));
    if (dialog.ShowModal() != TFDialog::Result_OK) return std::nullopt;
    // The parts are read back from the labels instead of being computed again, so the time in the
    // name is the one the user saw, however long the dialog was open.
    return Join_GSDML_File_Name(dialog.L_XML_Fix1->text().toStdString(), dialog.E_XML_User->text().toStdString(),
                                dialog.L_XML_Fix2->text().toStdString());
}

}  // namespace

platform::Status Create_PROFINET_XML() {
    const Workspace& ws = workspace();
    const GSDML_Texts texts = Init_GSDML_Texts(Model_Type());
    platform::Result<PROFINET_Project> project = Load_PROFINET_Slaves(ws.Pargen_File, ws.Net_Profi_File);
    if (!project) return project.error();
    // Sorting must precede Build_GSDML, which receives the slaves in this order.
    Sort_PROFINET_Slaves(project->PROFINET_Slaves);
    const std::string document = Build_GSDML(texts, *project);

    const std::optional<std::string> name = ask_file_name(texts);
    if (!name) return {};

    // Only the folder of the chosen path counts; the file keeps the name built above.
    platform::FileDialogRequest SD_Profinet_XML;
    SD_Profinet_XML.filter = "PROFINET XML (" + *name + ")";
    SD_Profinet_XML.file_name = *name;
    SD_Profinet_XML.initial_dir = ws.Project_Dir;
    const std::optional<std::string> chosen = platform::desktop().choose_file_to_save(SD_Profinet_XML);
    if (!chosen) return {};
    // If the name is N and the user picks "/out/other.xml", the file is written as "/out/" + N.
    const std::string folder = Folder_Of(*chosen);

    if (platform::Status written = platform::write_file_atomically(platform::join_path(folder, *name), document);
        !written)
        return written;
    platform::desktop().show_notice(GSDML_Created_Message(*name, folder));
    return {};
}
