#pragma once

#include <string>
#include <vector>

// The sub-commands of velmora-data. Each takes the arguments after its name and returns the
// program's exit status: 0 done, 1 failed, 2 wrong arguments.
using Arguments = std::vector<std::string>;

int runDecode(const Arguments& arguments);
int runEncode(const Arguments& arguments);
int runFormula(const Arguments& arguments);
int runCheck(const Arguments& arguments);
