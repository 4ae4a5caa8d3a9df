#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/data/JsonReader.h"

// The tip shown at the start of a level.
struct PopupData {
    uint16_t level = 0;
    int options = 2;   // 1 or 2
    std::string text;  // in the current language
};

// "Popups.data": the tips by level.
class PopupsData {
public:
    // Reads "Popups.data"; false when it cannot be read (the record stays empty).
    bool preload();
    // A repeated level keeps the first.
    void readDocument(const json::Value& document, bool english);

    const std::map<uint16_t, PopupData>& getPopups() const { return popups_; }
    // Null for a level without a tip.
    const PopupData* getPopup(uint16_t level) const;

private:
    std::map<uint16_t, PopupData> popups_;
};
