/*
 * Chooses the keyword list for the topic and template editor from the model type, the working
 * mode, topic or template, and publish or subscribe. Fixed lists serve the models whose keywords
 * do not depend on the rule's direction, while two helpers assemble the lists of models 3 to 6 and
 * 16, where it matters. The result is returned by value, so a caller may keep or change it without
 * touching the shared lists. An empty list means that nothing is offered.
 */
#include "access/mqtt/topic_keywords.h"

namespace {

using List = std::vector<Topic_Keyword>;

const List kEthernetIP = {{"$TIME$", 2247}, {"$VALUE$", 2248}, {"$DESC$", 2249}};
const List kKNX = {{"$TIME$", 2265}, {"$VALUE$", 2266}, {"$DESC$", 2267}};
const List kMBusMeter = {{"$TIME$", 2240}, {"$DESC$", 2226}};
const List kDALI = {{"$CHANNEL$", 2253}, {"$STATUS$", 2254},  {"$ADV$", 2255},  {"$ANSWER$", 2256},
                    {"$TYPE$", 2257},    {"$VERSION$", 2258}, {"$MIN$", 2259},  {"$MAX$", 2260},
                    {"$GRP1$", 2261},    {"$GRP2$", 2262},    {"$DESC$", 2263}, {"$TIME$", 2264}};
const List kMBusTemplate = {{"$PRIMARY$", 2224},      {"$SECONDARY$", 2225},  {"$VALUE$", 2230},
                            {"$UNIT_NUMBER1$", 2231}, {"$UNIT1$", 2232},      {"$UNIT_NUMBER2$", 2233},
                            {"$UNIT2$", 2234},        {"$NODE_STATE$", 2227}, {"$ACCESS_NUMBER$", 2228},
                            {"$RSSI$", 2229},         {"$VIF$", 2237},        {"$VIFE$", 2238},
                            {"$DIF$", 2235},          {"$DIFE$", 2236},       {"$DATA$", 2239},
                            {"$TIME$", 2240},         {"$POSITION$", 2271}};
const List kMBusTopic = {{"$PRIMARY$", 2224}, {"$SECONDARY$", 2225}};

// Mode 1 offers keywords for templates only; the other modes offer them for publish rules only.
// Outside mode 1 a publish template of model 4 gets 2 + 3 + 5 = 10 keywords, and one of model 3
// gets 2 + 5 = 7. The order of the inserts is the order in the list.
List modbus_rtu(int model_type, int working_mode, bool is_template, bool publish) {
    if (working_mode == 1) {
        if (!is_template) return {};
        List out = {{"$VALUE$", 2212}};
        if (publish) out.insert(out.end(), {{"$DESC$", 2214}, {"$TIME$", 2215}});
        return out;
    }
    if (!publish) return {};
    if (!is_template) {
        List out = {{"$SOURCE$", 2209}};
        if (model_type == 3) out.push_back({"$FC$", 2210});
        return out;
    }
    List out = {{"$SOURCE$", 2209}, {"$FC$", 2210}};
    if (model_type == 4) out.insert(out.end(), {{"$ADDRESS$", 2241}, {"$NPOINT$", 2242}, {"$TYPE$", 2243}});
    out.insert(out.end(), {{"$CRC$", 2211}, {"$VALUE$", 2212}, {"$DATA$", 2213}, {"$DESC$", 2214}, {"$TIME$", 2215}});
    return out;
}

// Branches as modbus_rtu does, but with no difference between its models, so it needs no model
// type.
List modbus_tcp(int working_mode, bool is_template, bool publish) {
    if (working_mode == 1) {
        if (!is_template) return {};
        List out = {{"$VALUE$", 2219}};
        if (publish) out.insert(out.end(), {{"$DESC$", 2221}, {"$TIME$", 2222}});
        return out;
    }
    if (!publish) return {};
    if (!is_template) return {{"$SOURCE$", 2216}, {"$FC$", 2218}};
    return {{"$SOURCE$", 2216}, {"$TRAN_ID$", 2217}, {"$FC$", 2218},  {"$VALUE$", 2219},
            {"$DATA$", 2220},   {"$DESC$", 2221},    {"$TIME$", 2222}};
}

}  // namespace

// A pub_sub other than 0 counts as subscribe. Only the two helpers look at the direction; the
// fixed lists are the same for both.
std::vector<Topic_Keyword> Topic_Template_Keywords(int model_type, int working_mode, int topic_template, int pub_sub) {
    const bool is_template = topic_template != 0;
    const bool publish = pub_sub == 0;
    switch (model_type) {
        case 15:
        case 7:
        case 8: return is_template ? kEthernetIP : List{};
        case 17: return is_template ? kKNX : List{};
        case 0:
        case 2: return is_template ? kMBusMeter : List{};
        case 11: return is_template ? kDALI : List{};
        case 1:
            // Model 1 in mode 1 has a single template keyword; in the other modes it is the one
            // fixed-list model that offers keywords for a topic too.
            if (working_mode == 1) return is_template ? List{{"$VALUE$", 2223}} : List{};
            return is_template ? kMBusTemplate : kMBusTopic;
        case 3:
        case 4: return modbus_rtu(model_type, working_mode, is_template, publish);
        case 5:
        case 6:
        case 16: return modbus_tcp(working_mode, is_template, publish);
        default: return {};
    }
}
