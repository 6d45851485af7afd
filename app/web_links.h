#pragma once

#include <string>

struct Model_Info;

// The maker's web site. The host is one setting; it carries the scheme, so the
// pages can move to https without touching the callers.
inline constexpr const char* Maker_Web_Host = "http://www.velmaro.com";
// The web address as the main window and the About box show it.
inline constexpr const char* Maker_Web_Address = "www.velmaro.com";

// The product page of a model, keyed by its software code (model 6's for 1006).
std::string Product_Page_URL(const Model_Info& model);
// The download page, anchored at the model's hardware code.
std::string Download_Page_URL(const Model_Info& model);
// The version service, asked with the model's software code (model 6's for 1006).
std::string Version_Service_URL(const Model_Info& model);
