#pragma once

#include <string>

class GameSessionStatistics;

// The place of the player's play statistics. The game keeps none: no statistics file is ever read
// or written, and a saved session is not recorded.
class PlayerStatisticsManager {
public:
    PlayerStatisticsManager() = delete;

    // Takes the statistics files' paths in the writable folder; always true.
    static bool init();
    static void addGameSession(GameSessionStatistics* statistics);
    static void createStatisticsFile();
    static void writeStatisticsToFile();

    static const std::string& getStatisticsFilePath() { return statisticsFilePath_; }
    static const std::string& getInsectsStatisticsFilePath() { return insectsStatisticsFilePath_; }

    inline static const std::string kStatisticsFileName = "PlayerStatistics.data";
    inline static const std::string kInsectsStatisticsFileName = "InsectsStatistics.data";

private:
    inline static std::string statisticsFilePath_;
    inline static std::string insectsStatisticsFilePath_;
};
