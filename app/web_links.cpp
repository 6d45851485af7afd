/*
 * Builds a model's web addresses from the host, a fixed path and a code from the catalogue, which
 * is appended as stored, with no URL escaping.
 */
#include "app/web_links.h"

#include "app/model_catalogue.h"

namespace {

std::string page(const char* path) { return std::string(Maker_Web_Host) + "/" + path; }

}  // namespace

std::string Product_Page_URL(const Model_Info& model) {
    return page("HOME/default.asp") + "?frompg=" + model.link_sw_code;
}

std::string Download_Page_URL(const Model_Info& model) {
    return page("Home/download/download.asp") + "#" + model.hw_code;
}

std::string Version_Service_URL(const Model_Info& model) {
    return page("home/download/GetversionSW.asp") + "?nomesw=" + model.link_sw_code;
}
