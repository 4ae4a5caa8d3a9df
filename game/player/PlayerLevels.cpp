// The level table: queries, recording a won level, opening and resetting levels.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/LevelData.h"
#include "game/player/GameplayFacts.h"
#include "game/player/LevelStars.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"

namespace {

// Each step is reached when the count is above its number, so {9, …} needs ten wins. The steps
// must stay in ascending order, because the loop returns at the first one not reached: 30 wins
// pass 9 and 24, then stop at 49. Steps passed earlier are unlocked again on each call.
void unlockCompletedLevelsAchievements(unsigned completed) {
    const StoreIdentifiers& ids = StoreIdentifiers::get();
    const struct {
        unsigned above;
        const std::string& id;
    } steps[] = {{9, ids.achievementLevels10},
                 {24, ids.achievementLevels25},
                 {49, ids.achievementLevels50},
                 {99, ids.achievementLevels100}};
    for (const auto& step : steps) {
        if (completed <= step.above) {
            return;
        }
        NativeUtils::unlockAchievement(step.id.c_str());
    }
}

}  // namespace

// A level without a record gets a fresh one built for the answer. Using find() rather than
// operator[] keeps the question from adding a record to the table.
LevelProgressData PlayerDataManager::getLevelProgressData(unsigned level) const {
    const auto found = levelsProgress_.find(level);
    return found == levelsProgress_.end() ? LevelProgressData(level) : found->second;
}

LevelProgressData::LevelState PlayerDataManager::getLevelState(unsigned level) const {
    const auto found = levelsProgress_.find(level);
    return found == levelsProgress_.end() ? LevelProgressData::Locked : found->second.state;
}

void PlayerDataManager::setLevelProgressData(const LevelProgressData& record) {
    // The old state must be read before the record is overwritten, since both checks below compare
    // against it. A level without a record counts as Locked.
    const LevelProgressData::LevelState before = getLevelState(record.level);
    LevelProgressData& stored = levelsProgress_[record.level];
    stored = record;
    // Only the state is held back here; the other fields are still those of the new record.
    if (before == LevelProgressData::Completed &&
        (record.state == LevelProgressData::Current || record.state == LevelProgressData::Locked)) {
        ve::Log::warning("player", "Level %u is won: its record stays Completed", record.level);
        stored.state = LevelProgressData::Completed;
    }
    // The stored state is tested, after the correction above. When the current level 5 is stored
    // as Completed and 6 is Locked, 6 becomes Current.
    if (before == LevelProgressData::Current && stored.state != LevelProgressData::Current) {
        moveFrontierPast(record.level);
    }
    save();
}

// Only a level with a record opens: past the last one no level is the frontier.
void PlayerDataManager::moveFrontierPast(unsigned level) {
    // Relies on the table being ordered by level number. Levels already won are stepped over:
    // after level 3, with 4 Completed and 5 Opened, it is 5 that becomes Current.
    for (auto next = levelsProgress_.upper_bound(level); next != levelsProgress_.end(); ++next) {
        if (next->second.state != LevelProgressData::Completed) {
            next->second.state = LevelProgressData::Current;
            return;
        }
    }
}

// A level of zero or below opens nothing: no number equals or lies under 0, so all records end up
// Locked.
void PlayerDataManager::openLevels(int level, bool shouldSave) {
    const unsigned opened = static_cast<unsigned>(std::max(level, 0));
    // An empty table is built from 1 to the last level. With level 3 of 5, levels 1 and 2 become
    // Opened, 3 Current, 4 and 5 Locked.
    if (levelsProgress_.empty()) {
        for (unsigned number = 1; number <= Cache::getMaxLevel(); ++number) {
            const auto state = number == opened  ? LevelProgressData::Current
                               : number < opened ? LevelProgressData::Opened
                                                 : LevelProgressData::Locked;
            levelsProgress_[number] = LevelProgressData(number, state);
        }
    } else {
        // In an existing table, the records from the opened level upwards are replaced by fresh
        // ones, so their stars, times and scores are lost. Those below keep their results:
        // Completed stays, and only Current or Locked is raised to Opened.
        for (auto& [number, record] : levelsProgress_) {
            if (number == opened) {
                record = LevelProgressData(number, LevelProgressData::Current);
            } else if (number < opened) {
                if (record.state == LevelProgressData::Current ||
                    record.state == LevelProgressData::Locked) {
                    record.state = LevelProgressData::Opened;
                }
            } else {
                record = LevelProgressData(number, LevelProgressData::Locked);
            }
        }
    }
    if (shouldSave) {
        save();
    }
}

// Clearing first also drops records numbered above the game's last level. Level 1 is set outside
// the loop, so it is Current whatever the last level is.
void PlayerDataManager::resetLevelsProgress(bool shouldSave) {
    levelsProgress_.clear();
    levelsProgress_[1] = LevelProgressData(1, LevelProgressData::Current);
    for (unsigned number = 2; number <= Cache::getMaxLevel(); ++number) {
        levelsProgress_[number] = LevelProgressData(number, LevelProgressData::Locked);
    }
    if (shouldSave) {
        save();
    }
}

// Records of levels the game does not have (kept in the file) are never the current level; when
// only such a record was current, the newest opened level of the game is.
unsigned PlayerDataManager::getLastOpenedLevel() const {
    // With 50 levels, a Current record 53 and level 50 Completed, the answer is 50. Zero means
    // that no record at all is Current, as after the last level is won, and
    // getHighestReachedLevel() relies on that.
    const unsigned maxLevel = Cache::getMaxLevel();
    unsigned newestOpened = 0;
    bool unknownCurrent = false;
    for (const auto& [number, record] : levelsProgress_) {
        if (number > maxLevel) {
            unknownCurrent = unknownCurrent || record.state == LevelProgressData::Current;
            continue;
        }
        if (record.state == LevelProgressData::Current) {
            return number;
        }
        if (record.state != LevelProgressData::Locked) {
            newestOpened = number;
        }
    }
    return unknownCurrent ? newestOpened : 0;
}

unsigned PlayerDataManager::getNumberCompletedLevels() const {
    unsigned completed = 0;
    for (const auto& [number, record] : levelsProgress_) {
        // Counting goes up by level number and ends at the first Locked record, so a Completed one
        // beyond it does not count.
        if (record.state == LevelProgressData::Locked) {
            break;
        }
        if (record.state == LevelProgressData::Completed) {
            ++completed;
        }
    }
    return completed;
}

// Falls back to the highest known level that is not Locked when there is no current one: with all
// 50 levels won, getLastOpenedLevel() gives 0 and this gives 50. Zero is left for a table with
// nothing opened.
unsigned PlayerDataManager::getHighestReachedLevel() const {
    if (const unsigned current = getLastOpenedLevel(); current != 0) {
        return current;
    }
    const unsigned maxLevel = Cache::getMaxLevel();
    unsigned highest = 0;
    for (const auto& [number, record] : levelsProgress_) {
        if (number <= maxLevel && record.state != LevelProgressData::Locked) {
            highest = number;
        }
    }
    return highest;
}

unsigned PlayerDataManager::getLastCompletedLevel() const {
    for (auto it = levelsProgress_.rbegin(); it != levelsProgress_.rend(); ++it) {
        // A Completed record without stars is passed over, and the search goes on downwards.
        if (it->second.state == LevelProgressData::Completed && it->second.recievedStars > 0) {
            return it->first;
        }
    }
    return 0;
}

bool PlayerDataManager::isLevelPlayed(unsigned level) const {
    const auto found = levelsProgress_.find(level);
    return found != levelsProgress_.end() && found->second.played;
}

bool PlayerDataManager::isBannedFreeBee() const {
    const LevelData* current = Cache::getCurrentLevelDataConst();
    // A limit of zero or less means no ban. This test must come before the cast to unsigned below,
    // which would turn a negative limit into a huge one.
    if (current == nullptr || current->maxFreeBee <= 0) {
        return false;
    }
    const auto found = levelsProgress_.find(Cache::getCurrentLevel());
    return found != levelsProgress_.end() &&
           found->second.eatenFreeBee >= static_cast<unsigned>(current->maxFreeBee);
}

// A rank for a level without a record is dropped. Unlike setLevelProgressData(), this does not
// save.
void PlayerDataManager::setFBRank(unsigned level, unsigned rank) {
    if (const auto found = levelsProgress_.find(level); found != levelsProgress_.end()) {
        found->second.fbRank = rank;
    }
}

unsigned PlayerDataManager::getFBRank(unsigned level) const {
    const auto found = levelsProgress_.find(level);
    return found == levelsProgress_.end() ? 0 : found->second.fbRank;
}

// Merges a won session into the level's record, so a worse replay never lowers the stars, the best
// time or the best score. An event without data, unreadable statistics or a level without a record
// leaves everything unchanged and unsaved.
void PlayerDataManager::noteLevelUp(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::LevelUpData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    const std::optional<SessionFacts> read = GameplayFacts::of(data->statistics);
    if (!read) {
        return;
    }
    const SessionFacts& session = *read;
    const auto found = levelsProgress_.find(session.level);
    if (found == levelsProgress_.end()) {
        ve::Log::error("player", "Level %u has no record: the win is not recorded", session.level);
        return;
    }
    const LevelData levelData = Cache::getLevelData(session.level);
    LevelProgressData& record = found->second;
    // The session time is unsigned; it is capped before the cast so that a huge value cannot turn
    // negative and pass for a record time.
    int32_t time = static_cast<int32_t>(std::min<unsigned>(session.time, INT32_MAX));
    const int32_t score = session.score;

    const unsigned stars = LevelStars::forTime(levelData, static_cast<float>(time));
    record.recievedStars = std::max(record.recievedStars, stars);
    // Must be noted before the state is overwritten. Winning an older level again leaves the
    // frontier where it is; only a win on the current level moves it.
    const bool wasCurrent = record.state == LevelProgressData::Current;
    record.state = LevelProgressData::Completed;
    if (wasCurrent) {
        moveFrontierPast(session.level);
    }

    // scoreOfBestTime belongs to the best time, not to the best score. From a best of 40 with
    // score 900, a session of 40 with 1000 raises the score to 1000; one of 35 with 700 stores 35
    // and 700, though the score is lower. A bestTime of -1 means none is stored yet.
    if (time == record.bestTime) {
        record.scoreOfBestTime = std::max(record.scoreOfBestTime, score);
    } else if (record.bestTime == -1 || record.bestTime > time) {
        record.bestTime = time;
        record.scoreOfBestTime = score;
    } else {
        // A slower session reports the stored best time in the event below, to match the score
        // sent with it.
        time = record.bestTime;
    }
    record.bestScore = std::max(record.bestScore, score);
    record.played = true;

    dispatchGSLevelDoneEvent(session.level, static_cast<unsigned>(time),
                             static_cast<unsigned>(record.scoreOfBestTime));
    // Runs after the state became Completed, so that this win is part of the count.
    unlockCompletedLevelsAchievements(getNumberCompletedLevels());
    save();
}
