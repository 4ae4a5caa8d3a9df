/*
 * Joins the calendar fields as plain numbers: 9:05:03 on the 7th reads "Day 7: 9:5:3".
 */
#include "game/data/TimeManager.h"

std::string TimeManager::getLocalDateAndTimeStr() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the struct passed in, not a shared static one.
    localtime_r(&now, &local);
    return formatDateAndTime(local);
}

std::string TimeManager::formatDateAndTime(const std::tm& time) {
    return "Day " + std::to_string(time.tm_mday) + ": " + std::to_string(time.tm_hour) + ":" +
           std::to_string(time.tm_min) + ":" + std::to_string(time.tm_sec);
}
