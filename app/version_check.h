#pragma once

#include <cstdint>
#include <string_view>

#include "platform/http_client.h"

struct Model_Info;

// The version number of a text such as "VER. 1.503" or "1.503": the text after
// the first blank (all of it without one), trimmed, read as digit, point, three
// digits; 1503 here. -1 when there is none. Versions of 10 or more read as none.
int32_t Conv_Version(std::string_view Ver_str);

// True when the version service's reply names a version strictly newer than
// built_in. An empty reply, "VER. 0.000" (no version published) and a reply
// without a readable version give false.
bool Is_Newer_Version(std::string_view reply, std::string_view built_in);

// The request that asks the maker's version service for the model's version.
platform::Http_Request Version_Request(const Model_Info& model);

// Asks the version service through the installed HTTP client, once; true only
// when it publishes a newer version than the model's built-in one. Every
// failure of the request counts as no newer version.
bool Check_Version(const Model_Info& model);
