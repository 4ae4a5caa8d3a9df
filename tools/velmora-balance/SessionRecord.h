#pragma once

#include <string>
#include <vector>

namespace balance {

// The insects' grades a session is played with.
enum class Grades {
    New,          // a new player's file: every insect at grade 1
    Recommended,  // the three usual insects at the level's recommended grade
};
const char* gradesName(Grades grades);

// How a session ended.
enum class Outcome { Win, Wasp, Time, Hunger, Left, Stuck };
const char* outcomeName(Outcome outcome);
bool outcomeFromName(const std::string& name, Outcome& outcome);

// One played session: its task, its end and what was met on the way.
struct SessionRecord {
    Grades grades = Grades::New;
    unsigned level = 0;
    unsigned seed = 0;
    Outcome outcome = Outcome::Stuck;
    float time = 0;      // the session's statistics time, seconds
    unsigned stars = 0;  // of a win, for its time
    int eaten = 0;
    int otherPopups = 0;  // pop-ups closed by their return button
    bool boughtHandful = false;
    int revivalsDeclined = 0;
    int nectarChange = 0;     // the player's nectar at the end less at the start
    int bonusesReceived = 0;  // paid bonuses got in the session
    int errorLines = 0;
    // What went wrong: the stuck state and top pop-up, a session outside Level mode, an
    // unanswered pop-up, the first error line. Empty when nothing did.
    std::string problem;

    // One line of sessions.csv (no newline), and back; false for a garbled line.
    std::string toCsv() const;
    static bool fromCsv(const std::string& line, SessionRecord& record);
    static const char* csvHeader();
};

// A level's facts the tables print beside its figures.
struct LevelFacts {
    unsigned level = 0;
    bool wasps = false;
    unsigned recommendedGrade = 0;
    float star1Time = 0;  // the plant's time limit; 0 is none
    unsigned block = 0;
};

}  // namespace balance
