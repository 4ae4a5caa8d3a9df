#pragma once

#include <vector>

#include "game/data/records/LevelData.h"

// Every level of "Levels.data", in file order.
class LevelsData {
public:
    // Reads "Levels.data"; false when it cannot be read (no level is loaded).
    bool preload();
    // The levels of a parsed "Levels.data" (an array).
    void readDocument(const json::Value& document);

    std::vector<LevelData>& getLevels() { return levels_; }
    const std::vector<LevelData>& getLevels() const { return levels_; }
    // The highest "Level" read; 0 before any.
    unsigned getMaxLevel() const { return maxLevel_; }
    // The first level whose "Level" equals the number; null when none does.
    const LevelData* find(unsigned level) const;

private:
    std::vector<LevelData> levels_;
    unsigned maxLevel_ = 0;
};
