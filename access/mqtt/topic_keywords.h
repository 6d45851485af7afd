#pragma once

#include <vector>

// The keywords that a topic or template may hold, each with the number of its
// description text, as the topic and template editor lists them.
struct Topic_Keyword {
    const char* keyword;  // written with both dollar signs, as in a template
    int description_text;
};

// topic_template: 0 for a topic, any other value for a template;
// pub_sub: 0 for a publish rule, 1 for a subscribe rule.
std::vector<Topic_Keyword> Topic_Template_Keywords(int model_type, int working_mode, int topic_template, int pub_sub);
