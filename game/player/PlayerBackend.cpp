// The backend requests of the player's progress: the won-level event and the friends' progress.
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/player/FriendsProgressMerge.h"
#include "game/player/PlayerDataManager.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"

namespace {

constexpr float kLevelDoneTimeoutSeconds = 10.0f;
constexpr float kFriendsProgressTimeoutSeconds = 15.0f;
// What -1, the records' mark for no result, becomes when it is passed as unsigned.
constexpr unsigned kNoResult = static_cast<unsigned>(-1);

// Packs the results of the given levels into one request. The values come from the table at the
// time of the call, so the table must already be merged.
void sendUpdateData(const std::vector<unsigned>& levels,
                    const PlayerDataManager::LevelsProgress& table) {
    std::vector<backend::GSRequestData> results;
    for (unsigned level : levels) {
        const auto found = table.find(level);
        // Skips levels without a record and those whose best time is 0 or the -1 that stands for
        // none; if that leaves no level, no request goes out.
        if (found == table.end() || found->second.bestTime <= 0) {
            continue;
        }
        backend::GSRequestData result;
        // The score stored with the best time goes out here, not bestScore, so that the pair
        // belongs together.
        result.AddNumber("SCORE", found->second.scoreOfBestTime)
            .AddNumber("TIME", found->second.bestTime)
            .AddNumber("LEVEL", level);
        results.push_back(result);
    }
    if (results.empty()) {
        return;
    }
    backend::GSRequestData data;
    data.AddObjectList("LEVELS", results);
    backend::LogEventRequest request;
    request.SetEventKey("UPDATE_DATA");
    request.SetEventAttribute("DATA", data);
    request.SetDurable(true);
    request.Send();
}

// The backend id of the signed-in player, or the account the data belongs to.
std::string playerBackendId(const std::string& currentId) {
    // The tests run from left to right, each guarding the pointer the next one uses. The result is
    // empty when neither the client nor the data has an id.
    backend::GS* client = backend::GS::getInstance();
    if (client != nullptr && client->GetPlatform() != nullptr &&
        !client->GetPlatform()->GetUserId().empty()) {
        return client->GetPlatform()->GetUserId();
    }
    return currentId;
}

}  // namespace

void PlayerDataManager::nameTheBackendsSignedOutAccount() {
    if (backend::GS* client = backend::GS::getInstance()) {
        // The function captures nothing and looks the manager up on each call, so it gives the
        // account current at that moment, even after a switch, and an empty id when there is no
        // manager.
        client->SetAccountWhenSignedOut([] {
            const PlayerDataManager* player = PlayerDataManager::getInstance();
            return player != nullptr ? player->getCurrentId() : std::string();
        });
    }
}

void PlayerDataManager::dispatchGSLevelDoneEvent(unsigned level, unsigned time, unsigned score) {
    // One missing value is enough to send nothing.
    if (time == kNoResult || score == kNoResult) {
        return;
    }
    backend::LogEventRequest request;
    request.SetEventKey("LEVEL_DONE");
    request.SetEventAttribute("SCORE", score);
    request.SetEventAttribute("TIME", time);
    request.SetEventAttribute("LEVEL", level);
    request.SetDurable(true);
    request.Send(
        [](const backend::LogEventResponse&) {
            ve::Log::info("player", "Gamesparks has dispatched a level event");
        },
        [](const backend::LogEventResponse&) {
            ve::Log::warning("player", "Gamesparks hasn't dispatched a level event");
        },
        kLevelDoneTimeoutSeconds);
}

// Starts a chain: this request asks for the leaderboards of all levels, its answer goes to
// mergeFriendsProgress, and that uploads what the backend lacks. Nothing happens without an
// authenticated client.
void PlayerDataManager::updateFBProgress() {
    backend::GS* client = backend::GS::getInstance();
    if (client == nullptr || !client->GetAuthenticated()) {
        return;
    }
    std::vector<std::string> shortCodes;
    // Levels count from 1, so a maximum of 3 asks for LEVELS.LEVEL.1 to LEVELS.LEVEL.3.
    for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
        shortCodes.push_back(FriendsProgressMerge::kLeaderboardPrefix + std::to_string(level));
    }
    backend::LeaderboardsEntriesRequest request;
    request.SetSocial(true);
    request.SetLeaderboards(shortCodes);
    // The manager lives to the end of the process; an answer after a reset finds no instance.
    request.Send(
        [](const backend::LeaderboardsEntriesResponse& response) {
            if (PlayerDataManager* manager = PlayerDataManager::getInstance()) {
                manager->mergeFriendsProgress(response.GetBaseData());
            }
        },
        [](const backend::LeaderboardsEntriesResponse&) {
            ve::Log::warning("player", "GS PlayerDataManager: UpdateFBProgress Failed");
        },
        kFriendsProgressTimeoutSeconds);
}

// The signed-in player may not be the one this data belongs to: a login awaiting the choice of
// account, also after a restart (the backend session survives it while the choice does not).
bool PlayerDataManager::isDataOfSignedInPlayer() const {
    // Data without an account matches whoever is signed in. With no backend id at hand,
    // playerBackendId returns currentId_ itself, so the comparison holds then too.
    return currentId_.empty() || playerBackendId(currentId_) == currentId_;
}

void PlayerDataManager::mergeFriendsProgress(const backend::GSData& answer) {
    const std::string signedIn = playerBackendId(currentId_);
    // Without this check, another player's results would be mixed into the current account's
    // table.
    if (!isDataOfSignedInPlayer()) {
        ve::Log::warning("player",
                         "The friends' progress of %s is not merged into the account %s: it "
                         "awaits confirmation",
                         signedIn.c_str(), currentId_.c_str());
        return;
    }
    // The merge changes levelsProgress_ in place and must come before the upload, which looks up
    // the values of the returned levels in that table.
    const std::vector<unsigned> upload =
        FriendsProgressMerge::merge(levelsProgress_, answer, signedIn, Cache::getMaxLevel());
    sendUpdateData(upload, levelsProgress_);
}
