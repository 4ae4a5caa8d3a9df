#pragma once

#include <optional>
#include <string>
#include <vector>

namespace balance {

struct Options {
    unsigned firstLevel = 1;
    unsigned lastLevel = 0;  // 0: the pack's last level
    unsigned seeds = 20;
    bool newPass = true;
    bool recommendedPass = true;
    bool economy = false;
    unsigned players = 20;
    unsigned jobs = 6;
    std::string content;  // empty: the content folder beside the program
    std::string out = "balance";
    bool check = false;
};

// The options of the command line (without the program's name); null, with `error` set, for a
// bad one.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);
const char* usage();

}  // namespace balance
