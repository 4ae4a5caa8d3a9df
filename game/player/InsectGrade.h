#pragma once

#include <string>

// The player's grade of one insect, an element of "InsectsGrades"; entries are the same entry when
// their names are.
struct InsectGrade {
    std::string name;
    long grade = 1;

    bool operator==(const InsectGrade& other) const { return name == other.name; }
};
