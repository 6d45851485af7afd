#pragma once

#include <string>

// What the About box names for a model. Its descriptions are its own: for some
// models they differ from the main window's (order of the sides, double blanks).
struct About_Info {
    std::string description;
    std::string sw_code;  // without the " - Lite" of model 1006
    std::string version;
    std::string doc_code;
};

// Model 1006 takes model 6's values, a value outside the list model 0's.
About_Info About_Info_Of(int model_type);
