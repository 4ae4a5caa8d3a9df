#pragma once

#include <ctime>
#include <string>

class TimeManager {
public:
    // The local time as "Day <day of month>: <hour>:<minute>:<second>", without leading zeros.
    static std::string getLocalDateAndTimeStr();
    static std::string formatDateAndTime(const std::tm& time);
};
