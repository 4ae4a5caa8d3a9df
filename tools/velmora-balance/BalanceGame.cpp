/*
 * Plays the real game by program to measure its balance: single sessions at a chosen level, whole
 * runs of a player who buys cases between attempts, and the plain figures of the content pack.
 * Each of these begins with boot, which empties the writable folder and launches with a given
 * seed, so no run inherits the progress of another. A level is started by an event and played by
 * SessionPlay, and the results are read from the player data and the screens. The log sink and the
 * game's singletons belong to the whole process, so two of these objects at once would disturb
 * each other.
 */
#include "tools/velmora-balance/BalanceGame.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/app/GameDriver.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/CasesSettings.h"
#include "game/data/records/InsectsSettings.h"
#include "game/data/records/LevelData.h"
#include "game/data/records/OtherSettings.h"
#include "game/gameplay/GameScene.h"
#include "game/player/CaseDraw.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui_base/VelmoraButton.h"
#include "scripted/RootScreens.h"
#include "scripted/Taps.h"
#include "tools/velmora-balance/SessionPlay.h"

namespace balance {

namespace {

using scripted::rootScreen;
using scripted::tappable;

// Attempts in a row without a win, sessions that were left included, after which the economy run
// gives up on a level.
constexpr int kLossesForStuck = 10;
constexpr float kFrameWidth = 360;
constexpr float kFrameHeight = 640;
// The report's stars and goals pay within this; the game-over screen's buttons come sooner.
constexpr int kReportFrames = 60 * 30;

// The event carries a pointer to a local, which is valid only during the call.
void startLevel(unsigned level) {
    Events::PlayLevelButtonPressedData payload(level, false, false);
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::PLAY_LEVEL_BUTTON_PRESSED, &payload);
}

// Returns 0 when the level has no first star; a fraction of a second is cut off.
unsigned star1Time(const LevelData& level) {
    for (const LevelStarData& star : level.stars) {
        if (star.number == 1) {
            return static_cast<unsigned>(star.time);
        }
    }
    return 0;
}

bool hasWasps(const LevelData& level) {
    return std::any_of(level.availableInsects.begin(), level.availableInsects.end(),
                       [](const AvailableInsectData& insect) { return insect.name == "Wasp"; });
}

// The function returns a reference, so the empty list for missing settings has to be static.
const std::vector<std::string>& usualNames() {
    static const std::vector<std::string> none;
    const InsectsSettings* insects = Cache::getInsectsSettings();
    return insects != nullptr ? insects->getInsectsNames(InsectType::Usual) : none;
}

// The usual grade-ups a case is expected to give the player now: its usual boosters and its
// random ones' usual share, no more than the opened usual insects can still take.
double expectedUsualGradeUps(const InsectsCaseData& caseData, const PlayerDataManager& player) {
    // Each opened insect adds its steps up to grade 5: one at grade 3 adds 2.
    long room = 0;
    for (const std::string& name : usualNames()) {
        if (player.isInsectOpenned(name) && !player.isInsectMaxGrade(name)) {
            room += 5 - player.getInsectGrade(name);
        }
    }
    // With 2 usual boosters, 4 random ones and a usual share of 50 this gives 2 + 4 * 50 / 100 =
    // 4; if the insects have room for only 3, the result is 3. Negative counts are taken as 0.
    const double expected = std::max(caseData.flyGradeBoosters, 0) +
                            std::max(caseData.randomGradeBoosters, 0) * caseData.ranFly / 100.0;
    return std::min(expected, static_cast<double>(room));
}

// The case with the most expected usual grade-ups per nectar; null when none gives any.
const InsectsCaseData* bestCase(const PlayerDataManager& player) {
    const CasesSettings* cases = Cache::getCasesSettings();
    if (cases == nullptr) {
        return nullptr;
    }
    const InsectsCaseData* best = nullptr;
    double bestValue = 0;
    for (const InsectsCaseData* caseData :
         {&cases->getHandful(), &cases->getBox(), &cases->getBank(), &cases->getSuitcase()}) {
        // An expected 4 for 200 nectar (0.02) beats 5 for 500 (0.01). A case without a cost is
        // valued 0, which avoids dividing by zero, and a value of 0 is never chosen. On a tie the
        // earlier case stays.
        const double value =
            caseData->cost > 0 ? expectedUsualGradeUps(*caseData, player) / caseData->cost : 0;
        if (value > bestValue) {
            best = caseData;
            bestValue = value;
        }
    }
    return best;
}

// Spends the spendable nectar on the best case while it is affordable; the usual grade-ups got.
int buyCases(PlayerDataManager& player) {
    if (player.getHighestReachedLevel() < Cache::getOtherSettings().minLevelForShopping) {
        return 0;
    }
    int gradeUps = 0;
    for (;;) {
        // Chosen again after every purchase, because new grades reduce the room and can change
        // which case is best. When the best one is too expensive the loop stops and the nectar is
        // saved; a cheaper case is not bought in its place.
        const InsectsCaseData* best = bestCase(player);
        if (best == nullptr || player.getGameCurrency(false) < best->cost) {
            return gradeUps;
        }
        const CaseDraw::Purchase purchase = CaseDraw::buyFromTile(*best, player);
        if (purchase.outcome != CaseDraw::Outcome::Bought) {
            return gradeUps;
        }
        for (const std::string& name : usualNames()) {
            const auto found = purchase.received.find(name);
            gradeUps += found != purchase.received.end() ? found->second.gradeUps : 0;
        }
    }
}

}  // namespace

// Counts the game's error lines; the rest of the log is dropped.
class BalanceGame::ErrorCount : public ve::LogSink {
public:
    void write(ve::LogLevel level, std::string_view tag, std::string_view message) override {
        if (level != ve::LogLevel::Error) {
            return;
        }
        // The lock lets lines arrive from any thread. The text is copied because the views do not
        // own it, and only the first line since the last take is kept.
        std::lock_guard<std::mutex> lock(mutex_);
        if (count_++ == 0) {
            first_ = "error line: " + std::string(tag) + ": " + std::string(message);
        }
    }
    // The lines since the last take, and the first of them.
    int take(std::string& first) {
        std::lock_guard<std::mutex> lock(mutex_);
        const int count = count_;
        first = std::move(first_);
        count_ = 0;
        // A string that was moved from has no guaranteed content, so it is cleared explicitly.
        first_.clear();
        return count;
    }

private:
    std::mutex mutex_;
    int count_ = 0;
    std::string first_;
};

BalanceGame::BalanceGame(std::string content, std::filesystem::path writable)
    : errors_(std::make_shared<ErrorCount>()), launch_(std::move(writable)) {
    launch_.setContentFolder(std::move(content));
    ve::Log::setSink(errors_);
}

BalanceGame::~BalanceGame() {
    // The game is shut down first, while the sink is still in place and the folder still exists.
    // The folder goes last, and the error code keeps a failed removal from throwing out of the
    // destructor.
    launch_.reset();
    ve::Log::setSink(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(launch_.writableFolder(), ignored);
}

bool BalanceGame::boot(unsigned seed) {
    std::error_code ignored;
    // Removing the folder drops the saved progress, so every boot begins with a new player.
    std::filesystem::remove_all(launch_.writableFolder(), ignored);
    std::filesystem::create_directories(launch_.writableFolder(), ignored);
    launch_.setSeed(seed);
    // The frame of the tests' whole sessions through the root scene (the standard resolution
    // class), which the reference figures of the curve were measured on.
    return launch_.launch(kFrameWidth, kFrameHeight) && launch_.driver().runToRootScene() &&
           PlayerDataManager::getInstance() != nullptr;
}

// Returns false, with nothing added to the facts, when the pack gives no levels or cases. The list
// must be empty on entry, since the blocks are filled in by position.
bool BalanceGame::packFacts(std::vector<LevelFacts>& facts, double& gradeUpPrice) {
    if (!boot(1) || Cache::getMaxLevel() == 0 || Cache::getCasesSettings() == nullptr) {
        return false;
    }
    const CasesSettings& cases = *Cache::getCasesSettings();
    gradeUpPrice = 0;
    for (const InsectsCaseData* caseData :
         {&cases.getHandful(), &cases.getBox(), &cases.getBank(), &cases.getSuitcase()}) {
        const double gradeUps =
            std::max(caseData->flyGradeBoosters, 0) +
            std::max(caseData->randomGradeBoosters, 0) * caseData->ranFly / 100.0;
        // A price of 0 means none was found yet, and it stays 0 if no case gives usual grade-ups.
        // A case of 300 nectar with 3 expected grade-ups costs 100 for each. Unlike
        // expectedUsualGradeUps, this ignores how much a player can still use.
        if (gradeUps > 0 && caseData->cost > 0 &&
            (gradeUpPrice == 0 || caseData->cost / gradeUps < gradeUpPrice)) {
            gradeUpPrice = caseData->cost / gradeUps;
        }
    }
    for (unsigned number = 1; number <= Cache::getMaxLevel(); ++number) {
        const LevelData level = Cache::getLevelData(number);
        LevelFacts fact;
        fact.level = number;
        fact.wasps = hasWasps(level);
        fact.recommendedGrade = static_cast<unsigned>(std::max(level.recommendInsectsGrade, 0));
        fact.star1Time = static_cast<float>(star1Time(level));
        facts.push_back(fact);
    }
    if (const MapData* map = Cache::getMapData()) {
        for (const auto& [block, data] : map->getBlocks()) {
            for (const auto& [number, flower] : data.levels) {
                // Levels count from 1 and positions from 0. Map entries outside the known levels
                // are passed over.
                if (number >= 1 && number <= facts.size()) {
                    facts[number - 1].block = block;
                }
            }
        }
    }
    return true;
}

SessionRecord BalanceGame::playSession(Grades grades, unsigned level, unsigned seed) {
    SessionRecord record;
    record.grades = grades;
    record.level = level;
    record.seed = seed;
    std::string firstError;
    // Throws away lines left from earlier runs. This comes before boot, so errors during the
    // launch count towards this session.
    errors_->take(firstError);
    const auto begun = std::chrono::steady_clock::now();
    const bool booted = boot(seed);
    const auto played = std::chrono::steady_clock::now();
    bootMilliseconds_ = std::chrono::duration<double, std::milli>(played - begun).count();
    if (!booted) {
        record.problem = "the game did not boot";
    } else {
        PlayerDataManager& player = *PlayerDataManager::getInstance();
        player.openLevels(static_cast<int>(level), false);
        if (grades == Grades::Recommended) {
            // At least grade 1 is set, even when the level recommends 0.
            const unsigned recommended = static_cast<unsigned>(
                std::max(Cache::getLevelData(level).recommendInsectsGrade, 1));
            for (const std::string& name : usualNames()) {
                player.setInsectGrade(name, recommended);
            }
        }
        startLevel(level);
        SessionPlay(launch_.driver()).play(record);
    }
    playMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - played)
            .count();
    record.errorLines = errors_->take(firstError);
    // A failed boot or a problem met in play takes precedence over the first error line.
    if (record.problem.empty()) {
        record.problem = firstError;
    }
    return record;
}

EconomyPlayer BalanceGame::playEconomy(unsigned number, unsigned lastLevel) {
    EconomyPlayer result;
    result.player = number;
    std::string firstError;
    errors_->take(firstError);
    // The seed follows from the player's number, so players differ from one another. There is one
    // boot for the whole run: grades, nectar and opened levels carry over between levels.
    if (!boot(1000 + number)) {
        result.problem = "the game did not boot";
        return result;
    }
    PlayerDataManager& player = *PlayerDataManager::getInstance();
    GameDriver& driver = launch_.driver();
    for (unsigned levelNumber = 1; levelNumber <= lastLevel && result.problem.empty();
         ++levelNumber) {
        EconomyLevel level;
        level.level = levelNumber;
        int lossesInRow = 0;
        while (!level.won && lossesInRow < kLossesForStuck) {
            level.gradeUpsBought += buyCases(player);
            // Taken once, after the purchases and before the first attempt, so it shows the
            // strength the player arrives with.
            if (level.attempts == 0) {
                level.gradeSumAtFirst = player.getSumUsualGrades(
                    Cache::getLevelData(levelNumber).maxInsectsGradeLevelMode);
            }
            ++level.attempts;
            // Read after buyCases, so the nectar spent there does not lower what the session
            // earned.
            const int nectarBefore = player.getGameCurrency(true);
            SessionRecord session;
            session.level = levelNumber;
            startLevel(levelNumber);
            SessionPlay(driver).play(session);
            // The text set here is never empty, so it also ends the outer loop, and the level is
            // not marked as stuck below.
            if (session.outcome == Outcome::Stuck || !session.problem.empty()) {
                result.problem = "level " + std::to_string(levelNumber) + ": " + session.problem;
                break;
            }
            level.won = session.outcome == Outcome::Win;
            level.left += session.outcome == Outcome::Left ? 1 : 0;
            lossesInRow = level.won ? 0 : lossesInRow + 1;
            // Tells whether the rewards are paid and the closing screen is ready. A win waits for
            // the blocked nectar to reach 0 and for the next-level button, a loss for the restart
            // button, and a session that was left has nothing to wait for. The screens are looked
            // up on every call, as they appear only after some frames.
            const auto settled = [&] {
                if (level.won) {
                    const auto* report = rootScreen<LevelUpLayer>();
                    return player.getBlockedGameCurrency() == 0 && report != nullptr &&
                           tappable(report->getNextLevelButton());
                }
                if (session.outcome == Outcome::Left) {
                    return true;
                }
                const auto* gameOver = rootScreen<GameOverLayer>();
                return gameOver != nullptr && tappable(gameOver->getRestartButton());
            };
            for (int frame = 0; frame < kReportFrames && !settled(); ++frame) {
                driver.runFrame();
            }
            const int handful =
                session.boughtHandful ? Cache::getCasesSettings()->getHandful().cost : 0;
            // The price of a handful bought during the session is added back: from 500 to 480
            // nectar with a handful of 100 means 80 earned.
            level.nectarEarned += player.getGameCurrency(true) - nectarBefore + handful;
            if (level.won) {
                level.newStars = session.stars;
            }
        }
        level.stuck = !level.won && result.problem.empty();
        // A stuck level is still recorded, as the last entry of the run.
        result.levels.push_back(level);
        if (level.stuck) {
            break;
        }
    }
    if (errors_->take(firstError) > 0 && result.problem.empty()) {
        result.problem = firstError;
    }
    return result;
}

}  // namespace balance
