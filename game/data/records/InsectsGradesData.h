#pragma once

#include <map>
#include <string>

#include "game/data/JsonReader.h"

// What an eaten insect of one grade is worth.
struct InsectBasicGradeData {
    unsigned grade = 0;
    float calories = 0.0f;
    float score = 0.0f;
};

// One insect's grades. `maxGrade` is the number of distinct grades listed, not the largest one:
// the data numbers its grades from 1, and the player's grade is capped by this count.
struct InsectGradesData {
    std::string insect;
    unsigned maxGrade = 0;
    std::map<unsigned, InsectBasicGradeData> grades;
};

// "InsectsGrades.data": every insect's grades by name.
class InsectsGradesData {
public:
    // Reads "InsectsGrades.data"; false when it cannot be read (the set stays as it was).
    bool preload();
    // The insects of a parsed "InsectsGrades.data" (an array); a repeated insect keeps the first.
    void readDocument(const json::Value& document);

    // Null when the insect or the grade is not listed.
    const InsectBasicGradeData* getGradeConst(const std::string& name, const unsigned& grade) const;
    // 0 for an unlisted insect.
    unsigned getMaxGrade(const std::string& name) const;
    const std::map<std::string, unsigned>& getMaxGrades() const { return maxGrades_; }

private:
    std::map<std::string, InsectGradesData> insects_;
    std::map<std::string, unsigned> maxGrades_;
};
