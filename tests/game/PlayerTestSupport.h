/*
 * Lets a test lay out settings and player files, start the player's managers over them, drive
 * these with game events and look at what was saved, how often, and what the Java side was told.
 * The constructor clears the process-wide state and sets its hooks, and the destructor clears them
 * again, so only one PlayerWorld may exist at a time. A test changes files first, then calls boot,
 * and then dispatches events. Calling restart reads the same files with new managers, which shows
 * what a save really carries over.
 */
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DebugLevelModeSettings.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/GameplayFactsReaders.h"
#include "game/player/AccountFiles.h"
#include "game/player/GameplayFacts.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/WallClock.h"
#include "game/player/achievements/AchievementsManager.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/backend/ScriptedBackend.h"
#include "services/host/JavaClasses.h"
#include "services/host/RecordingJavaSide.h"
#include "tests/support/TestFolder.h"

// A headless world for the player's progression: settings files in the real envelope under a
// temporary content folder, a temporary writable folder, the real event dispatcher, a clock the
// test sets, the Java side recording its calls, a scripted backend, and every write of a player
// file counted on its way to the disk.
namespace player_test {

// Each name here has its entry in kGrades; an insect added to one list belongs in the other too.
constexpr const char* kInsects = R"([
    {"Type": "Usual", "Name": "Fly", "Subtype": 0},
    {"Type": "Usual", "Name": "Mosquito", "Subtype": 0},
    {"Type": "Agressive", "Name": "Wasp", "Subtype": 0},
    {"Type": "Bonus", "Name": "Bee", "Subtype": 0},
    {"Type": "Bonus", "Name": "Beetle", "Subtype": 0}])";

// The fly's six grades go one past the MaxInsectsGradeLevelMode of 5 that levelsJson writes, while
// the other insects stay below it.
constexpr const char* kGrades = R"([
    {"Insect": "Fly", "Grades": [{"Grade": 1}, {"Grade": 2}, {"Grade": 3}, {"Grade": 4},
                                 {"Grade": 5}, {"Grade": 6}]},
    {"Insect": "Mosquito", "Grades": [{"Grade": 1}, {"Grade": 2}, {"Grade": 3}]},
    {"Insect": "Wasp", "Grades": [{"Grade": 1}, {"Grade": 2}]},
    {"Insect": "Bee", "Grades": [{"Grade": 1}, {"Grade": 2}]},
    {"Insect": "Beetle", "Grades": [{"Grade": 1}, {"Grade": 2}]}])";

// Level 1 has the star times 40, 60 and 90 s and at most 2 free bees; level 3 gives every win
// 3 stars; level 5 does not count towards achievements.
inline std::string levelsJson() {
    std::string levels = "[";
    for (int level = 1; level <= 5; ++level) {
        // The comma goes before each level but the first, as JSON allows none after the last
        // element.
        if (level > 1) {
            levels += ",";
        }
        levels += R"({"Level": )";
        levels += std::to_string(level);
        levels += R"(, "Plant": "Plant1", "MaxInsectsGradeLevelMode": 5, "MaxFreeBee": )";
        levels += level == 1 ? "2" : "0";
        levels += R"(, "NoteAchievementProgress": )";
        levels += level == 5 ? "false" : "true";
        levels += R"(, "Stars": )";
        // Level 3 has a single entry at time 0 in place of the three steps of the other levels.
        levels += level == 3 ? R"([{"Number": 3, "Time": 0}])"
                             : R"([{"Number": 1, "Time": 90}, {"Number": 2, "Time": 60},
                                  {"Number": 3, "Time": 40}])";
        levels += "}";
    }
    levels += "]";
    return levels;
}

constexpr const char* kOtherSettings = R"({"DefaultNectar": 100, "EnergyMax": 5,
    "EnergyRefillTime": 600, "AmountRefilledEnergy": 1, "AdsMax": 3, "AdsRefillTime": 0.5,
    "AdsReward": 25})";

constexpr const char* kCases = R"({"GCCases": [
    {"Type": "Coin", "Currency": 100, "Cost": 1}, {"Type": "Wallet", "Currency": 300, "Cost": 3},
    {"Type": "Bag", "Currency": 700, "Cost": 5}, {"Type": "Chest", "Currency": 2000, "Cost": 10}]})";

constexpr const char* kDescriptions = R"([{"Insect": "fly", "OpenLevel": 1},
    {"Insect": "mosquito", "OpenLevel": 3}, {"Insect": "wasp", "OpenLevel": 4}])";

// A session's statistics with the figures the gameplay layer fills when it saves the session.
inline GameSessionStatistics sessionStatistics(unsigned level, float time, int32_t score,
                                               bool levelUpped) {
    // No insect is added, so these statistics carry only the four figures set below.
    GameSessionStatistics statistics;
    statistics.setLevel(level);
    statistics.setTime(time);
    statistics.setScores(score);
    statistics.levelUpped = levelUpped;
    return statistics;
}

// An insect without an animation: it stands in for one in the gameplay's insect events.
struct FakeInsect {
    InsectFacts facts;
};
// The result may only be passed on as a pointer. There is no Insect behind it, so nothing may call
// a member on it; the reader set by PlayerWorld casts it back to a FakeInsect to get the facts.
// The FakeInsect must outlive the dispatch that carries it.
inline Insect* asInsect(FakeInsect& insect) {
    return reinterpret_cast<Insect*>(&insect);
}

class PlayerWorld {
public:
    PlayerWorld() {
        // Comes first to drop what an earlier test left behind, and because it also makes java_,
        // which is used further down.
        resetProcess();
        root_ = test_support::freshTestFolder();
        std::filesystem::create_directories(root_ / "content" / "Settings");
        std::filesystem::create_directories(root_ / "writable");
        ve::FileUtils::getInstance()->setSearchPaths({(root_ / "content").string()});
        ve::FileUtils::getInstance()->setWritablePath((root_ / "writable").string());
        // The clock reads the member at each call, so a test moves time by assigning to now.
        WallClock::setSource([this] { return now; });
        // Each write is counted before it is tried, so a failed one counts as well, and then goes
        // to the game's own writer.
        PlayerFiles::setWriter([this](const rapidjson::Value& document, const std::string& path) {
            ++writes_[path];
            return JsonParser::writeDocument(document, path, true);
        });
        GameplayFactsReaders::install();
        // Set after install(), so that the reader for FakeInsect is the one that stays in place.
        GameplayFacts::setInsectReader(
            [](const Insect& insect) { return reinterpret_cast<const FakeInsect&>(insect).facts; });
        // The signatures are in JNI form: one string and no result here, and a string with a
        // 64-bit J for submitScore. The Java side has to know a method before the game calls it.
        for (const char* method : {"unlockAchievement", "showLeaderboard"}) {
            java_->record(host::kGameServicesClass, method, "(Ljava/lang/String;)V");
        }
        java_->record(host::kGameServicesClass, "submitScore", "(Ljava/lang/String;J)V");
        java_->record(host::kActivityClass, "restart", "()V");
        // These are defaults. A test can put a file of the same name again, which replaces it, as
        // long as it does so before the settings are loaded.
        putSettings("Insects.data", kInsects);
        putSettings("Plants.data", R"([{"Name": "Plant1"}])");
        putSettings("Levels.data", levelsJson());
        putSettings("InsectsGrades.data", kGrades);
        putSettings("OtherSettings.data", kOtherSettings);
        putSettings("Cases.data", kCases);
        putSettings("Descriptions.data", kDescriptions);
        putSettings("Achievements.data", "[]");
    }

    ~PlayerWorld() {
        // The clock and writer hooks hold a pointer to this object, so they must be taken out
        // before it is gone, and the managers are dropped before their folder is removed.
        resetProcess();
        std::filesystem::remove_all(root_);
    }

    // A copy would share the folder with the original, and the first of the two to be destroyed
    // would delete it for both.
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    void putSettings(const std::string& name, const std::string& json) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on return.
        std::ofstream(root_ / "content" / "Settings" / name, std::ios::binary)
            << envelope::seal(json);
    }

    // Reads the settings of the built content pack instead of the test's own; false when the
    // pack is not built.
    bool useBuiltContent() const {
        const std::filesystem::path content = std::filesystem::path(VELMORA_BIN_DIR) / "content";
        // Levels.data stands for the whole pack: if it is missing, the search path is left as it
        // was and the test's own settings stay in use.
        if (!std::filesystem::exists(content / "Settings" / "Levels.data")) {
            return false;
        }
        // Only the source of the settings changes; player files are still read and written in the
        // temporary folder. Call this before boot.
        ve::FileUtils::getInstance()->setSearchPaths({content.string()});
        return true;
    }

    // The settings store as the loading stages fill it.
    void loadSettings() const { LoadingStages::loadSettingsStore(); }

    // The loading stages in order, up to the player data (without the version check).
    PlayerDataManager* boot() {
        LoadingStages::runStages(LoadingStages::kPlayerDataStage, false);
        return PlayerDataManager::getInstance();
    }

    // A new process over the same folders: the managers and the store are made again.
    PlayerDataManager* restart() {
        // The old managers go before the pool is emptied and the store is cleared, and boot then
        // fills everything again. Without the clearing of the pool, old and new achievements would
        // both hear the next event. The clock, the write counts and the recorded Java calls carry
        // on across the restart.
        PlayerDataManager::resetInstance();
        AchievementsManager::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();  // the old achievements stop listening
        Cache::reset();
        return boot();
    }

    std::string writable(const std::string& name) const {
        return (root_ / "writable" / name).string();
    }
    std::string playerFile() const { return writable("PlayerData.data"); }
    std::string achievementsFile() const { return writable("PlayerAchievements.data"); }

    // Writes past the PlayerFiles hook, so files put by a test do not show up in playerWrites.
    void putPlayerFile(const std::string& json) const {
        std::ofstream(playerFile(), std::ios::binary) << envelope::seal(json);
    }
    void putAchievementsFile(const std::string& json) const {
        std::ofstream(achievementsFile(), std::ios::binary) << envelope::seal(json);
    }

    // The file decoded by the game's own reader; an empty object when it cannot be read.
    rapidjson::Document decode(const std::string& path) const {
        rapidjson::Document document;
        if (auto parsed = JsonParser::parseFile(path, false, true)) {
            // Copied into the document's own allocator, so the result does not lean on the parsed
            // document, which ends with this block.
            document.CopyFrom(*parsed, document.GetAllocator());
        } else {
            document.SetObject();
        }
        return document;
    }
    rapidjson::Document playerDocument() const { return decode(playerFile()); }
    // Opens the envelope without parsing what is inside, for checks on the raw JSON text. Empty
    // when the envelope cannot be opened.
    std::string plaintext(const std::string& path) const {
        const auto text = envelope::open(ve::FileUtils::getInstance()->getStringFromFile(path));
        return text.value_or("");
    }
    // The names come in the order in which the object holds them, so a test can check the order of
    // a saved file too. The value must be an object.
    std::vector<std::string> memberNames(const rapidjson::Value& object) const {
        std::vector<std::string> names;
        for (const auto& member : object.GetObject()) {
            names.emplace_back(member.name.GetString());
        }
        return names;
    }

    // The path must be spelled as the writer received it, which is what writable() gives for the
    // player's files. A path that was never written gives 0.
    int writesTo(const std::string& path) const {
        const auto found = writes_.find(path);
        return found == writes_.end() ? 0 : found->second;
    }
    int playerWrites() const { return writesTo(playerFile()); }
    // Lets a test count only the writes of its next step, without those made during boot.
    void forgetWrites() { writes_.clear(); }

    ve::EventDispatcher& dispatcher() const {
        return *ve::Director::getInstance()->getEventDispatcher();
    }
    void dispatch(const char* eventName, void* data = nullptr) const {
        dispatcher().dispatchCustomEvent(eventName, data);
    }
    // The statistics and the data live on this function's stack, so a listener may use the pointer
    // only during the dispatch. The same holds for startSession and stopSession.
    void levelUp(unsigned level, float time, int32_t score) const {
        const GameSessionStatistics statistics = sessionStatistics(level, time, score, true);
        Events::LevelUpData data(statistics, false);
        dispatch(Events::LEVEL_UP, &data);
    }
    void startSession(unsigned level) const {
        const LevelData levelData = Cache::getLevelData(level);
        Events::StartedGameSessionData data(levelData);
        dispatch(Events::STARTED_GAME_SESSION, &data);
    }
    void stopSession(unsigned level, bool levelUpped, int32_t score = 0) const {
        // The time is fixed at 30; tests of a session's end vary only the level, the outcome and
        // the score.
        const GameSessionStatistics statistics = sessionStatistics(level, 30, score, levelUpped);
        Events::StoppedGameSessionData data(statistics);
        dispatch(Events::STOPPED_GAME_SESSION, &data);
    }

    host::RecordingJavaSide& java() { return *java_; }
    // The identifiers of the store achievements unlocked so far.
    std::vector<std::string> unlockedAchievements() const {
        std::vector<std::string> unlocked;
        // Repeated unlocks are kept, in the order of the calls, so a test can also see that an
        // achievement was reported twice.
        for (const auto& call : java_->calls()) {
            if (call.methodName == "unlockAchievement") {
                unlocked.push_back(std::get<std::string>(call.args.at(0)));
            }
        }
        return unlocked;
    }

    // A backend client over a scripted backend; signed in as `userId` unless it is empty.
    backend::ScriptedBackend& connectBackend(const std::string& userId = "player-1") {
        // Each call makes a new backend and a new client. The returned reference is kept alive by
        // server_ and holds until the next call or the end of this world.
        server_ = std::make_shared<backend::ScriptedBackend>();
        backend::GS::setInstance(std::make_unique<backend::GS>(server_));
        backend::GS::getInstance()->Initialise(
            std::make_shared<backend::IGSPlatform>("", "", false, false));
        if (!userId.empty()) {
            // The answer is queued before the request is sent, and the Update below lets the
            // client take it in. With an empty userId this block is skipped and the client stays
            // signed out.
            server_->answerNext(R"({"@class": ".AuthenticationResponse", "userId": ")" + userId +
                                R"(", "authToken": "t"})");
            backend::FacebookConnectRequest connect;
            connect.SetAccessToken("token");
            connect.Send(nullptr, nullptr, 5.0f);
            backend::GS::getInstance()->Update(0.05f);
        }
        return *server_;
    }
    void updateBackend() const { backend::GS::getInstance()->Update(0.05f); }

    // Raising it between two steps, or before restart, stands for time that has passed.
    int64_t now = 1'000'000;

private:
    // Puts the process-wide state back as a new process would find it. It runs from the
    // constructor and the destructor, so it must cope with singletons that were never made.
    void resetProcess() {
        PlayerDataManager::resetInstance();
        AchievementsManager::resetInstance();
        backend::GS::resetInstance();
        backend::IGSPlatform::resetInstance();
        Cache::reset();
        // The old recording side goes before the registry is reset and the new one is made after
        // it, so the two never exist together.
        java_.reset();
        host::JavaRegistry::resetInstance();
        java_ = std::make_unique<host::RecordingJavaSide>();
        StoreIdentifiers::resetInstance();
        DebugLevelModeSettings::resetSwitches();
        WallClock::resetSource();
        PlayerFiles::resetWriter();
        PlayerFiles::resetRenamer();
        GameplayFacts::resetReaders();
        // The pool is emptied while the Director still stands, since objects released here may
        // have listeners to take off its dispatcher.
        ve::AutoreleasePool::getInstance()->clear();
        ve::Director::resetInstance();
        ve::AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        Settings::en = false;
    }

    std::filesystem::path root_;
    // Counts by full path; an entry appears with the first write to that path.
    std::map<std::string, int> writes_;
    std::unique_ptr<host::RecordingJavaSide> java_;
    // Null until connectBackend is called; shared with the client, which talks to the same
    // backend.
    std::shared_ptr<backend::ScriptedBackend> server_;
};

}  // namespace player_test
