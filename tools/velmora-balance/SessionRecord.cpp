/*
 * Turns a session record into one CSV row and back, the form in which a worker process returns a
 * session and sessions.csv lists it. toCsv writes the fields in csvHeader's order and fromCsv
 * reads them by position, so a changed column must change in all three and in the count of 14. The
 * problem comes last with its commas replaced, which lets splitFields cut at every comma without
 * quoting.
 */
#include "tools/velmora-balance/SessionRecord.h"

#include <cstdio>
#include <sstream>

namespace balance {

namespace {

// Indexed by the Outcome value: the order must match the enum, and the 6 in outcomeFromName the
// length.
constexpr const char* kOutcomes[] = {"win", "wasp", "time", "hunger", "left", "stuck"};

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    // getline gives no field after a final comma. A row without a problem ends in one, so without
    // this it would have 13 fields and be refused.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// Problems are free text: commas and line breaks would break the row.
std::string csvSafe(std::string text) {
    for (char& c : text) {
        if (c == ',' || c == '\n' || c == '\r') {
            c = ';';
        }
    }
    return text;
}

}  // namespace

const char* gradesName(Grades grades) {
    return grades == Grades::New ? "new" : "recommended";
}

const char* outcomeName(Outcome outcome) {
    return kOutcomes[static_cast<int>(outcome)];
}

bool outcomeFromName(const std::string& name, Outcome& outcome) {
    for (int index = 0; index < 6; ++index) {
        if (name == kOutcomes[index]) {
            outcome = static_cast<Outcome>(index);
            return true;
        }
    }
    return false;
}

const char* SessionRecord::csvHeader() {
    return "grades,level,seed,outcome,time,stars,eaten,other_popups,bought_handful,"
           "revivals_declined,nectar_change,bonuses_received,error_lines,problem";
}

std::string SessionRecord::toCsv() const {
    char numbers[200];
    // The time is rounded to two decimals, so a record read back may differ slightly from the one
    // played.
    std::snprintf(numbers, sizeof numbers, "%s,%u,%u,%s,%.2f,%u,%d,%d,%d,%d,%d,%d,%d,",
                  gradesName(grades), level, seed, outcomeName(outcome), time, stars, eaten,
                  otherPopups, boughtHandful ? 1 : 0, revivalsDeclined, nectarChange,
                  bonusesReceived, errorLines);
    return numbers + csvSafe(problem);
}

bool SessionRecord::fromCsv(const std::string& line, SessionRecord& record) {
    const std::vector<std::string> fields = splitFields(line);
    if (fields.size() != 14) {
        return false;
    }
    // stoul, stof and stoi throw on text that is no number or out of their range. Fields read
    // before a failure stay set, so the record is usable only after true.
    try {
        if (fields[0] != "new" && fields[0] != "recommended") {
            return false;
        }
        record.grades = fields[0] == "new" ? Grades::New : Grades::Recommended;
        record.level = static_cast<unsigned>(std::stoul(fields[1]));
        record.seed = static_cast<unsigned>(std::stoul(fields[2]));
        if (!outcomeFromName(fields[3], record.outcome)) {
            return false;
        }
        record.time = std::stof(fields[4]);
        record.stars = static_cast<unsigned>(std::stoul(fields[5]));
        record.eaten = std::stoi(fields[6]);
        record.otherPopups = std::stoi(fields[7]);
        record.boughtHandful = fields[8] == "1";
        record.revivalsDeclined = std::stoi(fields[9]);
        record.nectarChange = std::stoi(fields[10]);
        record.bonusesReceived = std::stoi(fields[11]);
        record.errorLines = std::stoi(fields[12]);
        record.problem = fields[13];
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace balance
