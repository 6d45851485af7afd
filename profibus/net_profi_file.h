#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// Net_Profi.xml (the slave list, rule lists aside) and Profi_Opt.xml (the
// master's watchdog factors). The writers rebuild the whole document; the
// readers take what a document holds, with file_name used only in errors.
//
// A required value (ID, Name_GSD, Model_N, Vendor_N, Index_N, Num_Inp,
// Num_Out, the Mod_Sel element, and all of Profi_Opt.xml) that is missing,
// holds elements instead of text, or is no number where a number belongs
// stops the read with an error naming the file, the element and the slave.
// Every other value falls back to its own default on its own, except the
// lists the slave keeps in fixed arrays (hand-typed user bytes, a hand-typed
// module's configuration bytes, a module's parameter bytes, the CAN frames):
// a count outside its array, or more children than the array holds, is an
// error naming the file, the slave, the element and the count, never a cut.
//
// "Children by position" counts elements only: a comment or a processing
// instruction among the slaves, the modules or the bytes is not an entry.

void Write_Net_Profi(const std::vector<Device>& devices, int model_type, platform::XmlDocument& doc);

// Appends one entry per slave element of the document to devices, then fills
// them in order. After an error the slaves before the failing value are
// complete and the later entries are still empty.
platform::Status Read_Net_Profi(const platform::XmlDocument& doc, int model_type, std::string_view file_name,
                                std::vector<Device>& devices);

void Write_Profi_Opt(const std::string& wd_fact1, const std::string& wd_fact2, platform::XmlDocument& doc);

// Replaces both texts, exactly as the file holds them, or neither on an error.
platform::Status Read_Profi_Opt(const platform::XmlDocument& doc, std::string_view file_name, std::string& wd_fact1,
                                std::string& wd_fact2);
