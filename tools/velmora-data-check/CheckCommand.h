#pragma once

#include <string>
#include <vector>

// The broken cross-references of a content folder (the folder holding "Settings/",
// "Animations/", "Sounds/"): names of plants, insects, patterns, zones, grades, buffs, parallax
// events and files that one settings file gives and another lacks. One line per problem.
std::vector<std::string> checkContentFolder(const std::string& folder);

// `velmora-data check FOLDER`: prints the problems and their count; the exit status is 0 when
// there are none, 1 when there are, 2 on wrong arguments.
int runCheck(const std::vector<std::string>& arguments);
