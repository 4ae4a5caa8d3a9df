/*
 * Sends one level's social leaderboard request and passes the outcome to the caller's callbacks.
 */
#include "game/ui/screens/LevelLeaderboardRequest.h"

#include <string>

#include "engine/base/Log.h"
#include "game/player/FriendsProgressMerge.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"

namespace {

constexpr int kEntryCount = 100;

}  // namespace

bool LevelLeaderboardRequest::send(unsigned level, float timeoutSeconds, Answer answered,
                                   std::function<void()> failed) {
    const backend::GS* client = backend::GS::getInstance();
    // Checked before anything is built; on false neither callback is ever called, so a caller that
    // must react has to look at the result.
    if (client == nullptr || !client->GetAuthenticated() || level < 1 || level > kHighestLevel) {
        return false;
    }
    ve::Log::info("Ladder", "Gamesparks A");
    backend::SocialLeaderboardDataRequest request;
    request.SetEntryCount(kEntryCount);
    request.SetSocial(true);
    request.SetDontErrorOnNotSocial(true);
    request.SetLeaderboardShortCode(FriendsProgressMerge::kLeaderboardPrefix +
                                    std::to_string(level));
    // Both callbacks move into the request's handlers, since they run after send has returned.
    // `answered` is called untested and must not be empty; `failed` may be, as calling an empty
    // std::function throws.
    request.Send([answered = std::move(answered)](
                     const backend::LeaderboardDataResponse& response) { answered(response); },
                 [failed = std::move(failed)](const backend::LeaderboardDataResponse&) {
                     if (failed) {
                         failed();
                     }
                 },
                 timeoutSeconds);
    return true;
}
