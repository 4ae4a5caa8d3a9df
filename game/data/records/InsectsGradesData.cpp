/*
 * Keeps the insects' grades in two maps with the same names as keys: one with the full records,
 * one with just the grade counts. Both are filled together in readDocument and are only read by
 * the lookups.
 */
#include "game/data/records/InsectsGradesData.h"

#include "engine/base/Log.h"
#include "game/data/JsonParser.h"
#include "game/data/records/DataTypes.h"

bool InsectsGradesData::preload() {
    const auto document = JsonParser::parseSettings("InsectsGrades.data", rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    // Reached only after a successful parse. The maps are not cleared first, so a second load adds
    // new insects and leaves the ones already held unchanged.
    readDocument(*document);
    return true;
}

void InsectsGradesData::readDocument(const json::Value& document) {
    for (const auto& element : json::asArray(document).GetArray()) {
        InsectGradesData insect;
        insect.insect = json::getString(element, "Insect");
        ve::Log::info("Data", "PRELOAD insect grade %s - begin", insect.insect.c_str());
        const json::Value& grades = json::getArray(element, "Grades");
        for (rapidjson::SizeType i = 0; i < grades.Size(); ++i) {
            ve::Log::info("Data", "PRELOAD insect grade %d- begin", static_cast<int>(i));
            InsectBasicGradeData grade;
            grade.calories = json::getFloat(grades[i], "Calories");
            grade.score = json::getFloat(grades[i], "Score");
            grade.grade = json::getUnsigned(grades[i], "Grade");
            insect.grades.emplace(grade.grade, grade);
            // Counted after the insertion, so a repeated grade does not raise it: grades 1, 2, 2,
            // 3 give 3.
            insect.maxGrade = static_cast<unsigned>(insect.grades.size());
            ve::Log::info("Data", "PRELOAD insect grade %d- end", static_cast<int>(i));
        }
        ve::Log::info("Data", "PRELOAD insect grade %s - end", insect.insect.c_str());
        // Has to come before the next statement, which moves the record and its name away.
        maxGrades_.emplace(insect.insect, insect.maxGrade);
        insects_.emplace(insect.insect, std::move(insect));
    }
}

// The result points into the map and stays valid while this object lives, since adding insects
// does not move map nodes.
const InsectBasicGradeData* InsectsGradesData::getGradeConst(const std::string& name,
                                                             const unsigned& grade) const {
    const auto insect = insects_.find(name);
    if (insect == insects_.end()) {
        return nullptr;
    }
    const auto found = insect->second.grades.find(grade);
    return found == insect->second.grades.end() ? nullptr : &found->second;
}

unsigned InsectsGradesData::getMaxGrade(const std::string& name) const {
    const auto found = maxGrades_.find(name);
    return found == maxGrades_.end() ? 0 : found->second;
}
