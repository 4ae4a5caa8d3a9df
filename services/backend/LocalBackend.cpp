/*
 * Plays the backend on the local machine: a JSON request goes in, a JSON answer comes out, and
 * state_ holds what is remembered in between. send parses the text and hands it to answer, which
 * turns the token into a player id and picks a handler by "@class". Handlers that change state_
 * save it before the reply goes out; the ranking ones work out their entries afresh on each
 * request. Two RapidJSON allocators are in play, that of state_ and that of the answer, and a
 * value must be built with the allocator of the document it ends up in.
 */
#include "services/backend/LocalBackend.h"

#include <algorithm>
#include <random>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/backend/GSData.h"
#include "services/backend/JsonFile.h"
#include "services/backend/JsonText.h"
#include "services/backend/LocalProfile.h"

namespace backend {
namespace {

constexpr const char* kTag = "local backend";

// Gives empty text for a non-object, a missing member or a member that is not text, so handlers
// can compare request fields without checking types first.
std::string stringOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return {};
    }
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

// A missing or unusable number reads as 0, which recordResult rejects as a level or time and
// socialLeaderboard takes as a request for no entries.
int64_t numberOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return 0;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? 0 : wholeNumberOf(found->value).value_or(0);
}

// The pointer leads into the object itself, so it holds only until members are added to or removed
// from that object.
const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Finds the member or puts an empty object in its place, also when the member exists with another
// type. The allocator must be that of the document owning the object.
rapidjson::Value& objectMember(rapidjson::Value& object, const std::string& key,
                               rapidjson::Document::AllocatorType& allocator) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsObject()) {
        object.RemoveMember(key);
        object.AddMember(rapidjson::Value(key, allocator), rapidjson::Value(rapidjson::kObjectType),
                         allocator);
        // Looked up again because adding a member can move the member storage, which leaves the
        // earlier iterator invalid.
        found = object.FindMember(key);
    }
    return found->value;
}

std::string newAuthToken() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    // Each round adds one hex digit, 4 random bits, so the token has 32 characters and 128 bits.
    for (int i = 0; i < 32; ++i) {
        token += kHex[device() % 16];
    }
    return token;
}

// The better of two results: the shorter positive time, then the higher score.
bool isBetter(int64_t time, int64_t score, int64_t otherTime, int64_t otherScore) {
    // Time 80 with score 100 beats time 90 with score 500, and at time 90 a score of 600 beats
    // 500. Equal results are not better than each other, which the sort in rankedEntries requires
    // of its comparison.
    return time < otherTime || (time == otherTime && score > otherScore);
}

}  // namespace

LocalBackend::LocalBackend()
    : folder_(ve::FileUtils::getInstance()->getWritablePath() + "backend/") {
    load();
}

void LocalBackend::load() {
    state_.SetObject();
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string path = folder_ + "local.json";
    if (const auto text = files->getContents(path)) {
        rapidjson::Document loaded;
        if (!ve::JsonDocumentReader::parse(*text, loaded) || !loaded.IsObject()) {
            // The damaged file is moved away before anything is saved, since the next save writes
            // to the same path and would replace it.
            const std::string kept = JsonFile::keepCorrupt(path);
            ve::Log::error(kTag, "%s is corrupt; kept as %s, starting empty", path.c_str(),
                           kept.empty() ? "nothing (it could not be moved)" : kept.c_str());
        } else {
            state_.Swap(loaded);
        }
    }
    // Taken only after the swap: Swap exchanges the allocators along with the contents, so a
    // reference fetched earlier would belong to the document that is now gone.
    auto& allocator = state_.GetAllocator();
    // Later code indexes these members without checking, so they must exist with the right type
    // even after an empty start or a file that lacks them.
    objectMember(state_, "players", allocator);
    objectMember(state_, "leaderboards", allocator);
    if (!memberOf(state_, "nextPlayer") || !state_["nextPlayer"].IsInt64()) {
        state_.RemoveMember("nextPlayer");
        state_.AddMember("nextPlayer", rapidjson::Value(int64_t{1}), allocator);
    }
}

// Creates the folder first, as it may not exist before the first save. A failed write is only
// logged; the state in memory stays in force and the next save tries again with all of it.
void LocalBackend::save() const {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    files->createDirectory(folder_);
    if (!JsonFile::write(state_, folder_ + "local.json")) {
        ve::Log::error(kTag, "The local backend could not be saved");
    }
}

void LocalBackend::send(const std::string& requestJson, Reply reply) {
    rapidjson::Document request;
    const bool parsed = ve::JsonDocumentReader::parse(requestJson, request);
    rapidjson::Document answer(rapidjson::kObjectType);
    if (!parsed || !request.IsObject()) {
        setError(answer, "request", "NOT_JSON");
    } else {
        // Echoes the request's id so that the sender can match the answer to it; a request without
        // an id gets empty text. A text that is not a JSON object has no id to echo and gets only
        // the error.
        answer.AddMember("requestId",
                         rapidjson::Value(stringOf(request, "requestId"), answer.GetAllocator()),
                         answer.GetAllocator());
        // The local document hides the method of the same name, hence the explicit this.
        this->answer(request, answer);
    }
    reply(toJSON(answer));
}

// Collects errors under one "error" object, made on first use. That member is what GetHasErrors of
// a response looks for.
void LocalBackend::setError(rapidjson::Document& answer, const char* key, const char* value) {
    auto& allocator = answer.GetAllocator();
    rapidjson::Value& error = objectMember(answer, "error", allocator);
    error.AddMember(rapidjson::Value(key, allocator), rapidjson::Value(value, allocator),
                    allocator);
}

void LocalBackend::answer(const Value& request, rapidjson::Document& answer) {
    const std::string requestClass = stringOf(request, "@class");
    // Signing in comes before the token lookup, because the player has no token until connect
    // hands one out.
    if (requestClass == ".FacebookConnectRequest") {
        connect(request, answer);
        return;
    }
    const std::string playerId = playerOfToken(request);
    // Handled before the check for a known player, so a session that has already ended still gets
    // the normal answer.
    if (requestClass == ".EndSessionRequest") {
        endSession(playerId);
        answer.AddMember("@class", ".EndSessionResponse", answer.GetAllocator());
        return;
    }
    // Past this point playerId names a member of "players", and the handlers rely on that when
    // they index state_ with it.
    if (playerId.empty()) {
        setError(answer, "authentication", "NOT_AUTHORISED");
        return;
    }
    if (requestClass == ".LogEventRequest") {
        logEvent(playerId, request, answer);
    } else if (requestClass == ".LeaderboardsEntriesRequest") {
        leaderboardsEntries(playerId, request, answer);
    } else if (requestClass == ".SocialLeaderboardDataRequest") {
        socialLeaderboard(playerId, request, answer);
    } else if (requestClass == ".AccountDetailsRequest") {
        accountDetails(playerId, answer);
    } else {
        setError(answer, "@class", "UNKNOWN");
    }
}

// Signs in by social id: a known id leads back to its player, an unknown one creates a player with
// the next number. The display name is taken from the profile at every sign-in, so a changed name
// replaces the stored one.
void LocalBackend::connect(const Value& request, rapidjson::Document& answer) {
    const auto profile = LocalProfile::fromAccessToken(stringOf(request, "accessToken"));
    if (!profile) {
        setError(answer, "accessToken", "NOT_VALID");
        return;
    }
    auto& allocator = state_.GetAllocator();
    Value& players = state_["players"];
    std::string playerId;
    for (auto& player : players.GetObject()) {
        if (stringOf(player.value, "socialId") == profile->socialId) {
            playerId = player.name.GetString();
        }
    }
    const bool newPlayer = playerId.empty();
    if (newPlayer) {
        // The counter is moved on as the number is used, so with nextPlayer at 3 the new player is
        // "player-3" and the one after it "player-4".
        const int64_t number = state_["nextPlayer"].GetInt64();
        state_["nextPlayer"].SetInt64(number + 1);
        playerId = "player-" + std::to_string(number);
        Value player(rapidjson::kObjectType);
        player.AddMember("socialId", Value(profile->socialId, allocator), allocator);
        players.AddMember(Value(playerId, allocator), player, allocator);
    }
    // Fetched from the table again, since AddMember moved the new player's value into it and left
    // the local one null.
    Value& player = players[playerId.c_str()];
    const std::string token = newAuthToken();
    player.RemoveMember("displayName");
    player.AddMember("displayName", Value(profile->displayName, allocator), allocator);
    // The new token replaces the old one, so a player has one valid token at a time and requests
    // carrying the earlier one are no longer authorised.
    player.RemoveMember("authToken");
    player.AddMember("authToken", Value(token, allocator), allocator);
    save();

    auto& out = answer.GetAllocator();
    answer.AddMember("@class", ".AuthenticationResponse", out);
    // These strings are copied a second time with the answer's allocator; the copies above belong
    // to state_.
    answer.AddMember("userId", Value(playerId, out), out);
    answer.AddMember("displayName", Value(profile->displayName, out), out);
    answer.AddMember("authToken", Value(token, out), out);
    answer.AddMember("newPlayer", newPlayer, out);
}

std::string LocalBackend::playerOfToken(const Value& request) const {
    const std::string token = stringOf(request, "authToken");
    // A signed-out player has no "authToken", which stringOf also reads as empty text. Without
    // this check a request with no token would match such a player.
    if (token.empty()) {
        return {};
    }
    for (const auto& player : state_["players"].GetObject()) {
        if (stringOf(player.value, "authToken") == token) {
            return player.name.GetString();
        }
    }
    return {};
}

void LocalBackend::endSession(const std::string& playerId) {
    if (playerId.empty()) {
        return;
    }
    // Removes only the token; the player and the results stay, and the next sign-in with the same
    // social id finds them again.
    state_["players"][playerId.c_str()].RemoveMember("authToken");
    save();
}

void LocalBackend::logEvent(const std::string& playerId, const Value& request,
                            rapidjson::Document& answer) {
    const std::string eventKey = stringOf(request, "eventKey");
    const Value* attributes = memberOf(request, "attributes");
    static const Value kNoAttributes(rapidjson::kObjectType);
    if (!attributes || !attributes->IsObject()) {
        // Stands in for missing attributes, so LEVEL_DONE then reads level 0 and is ignored by
        // recordResult, while the event itself still counts as handled.
        attributes = &kNoAttributes;
    }
    if (eventKey == "LEVEL_DONE") {
        recordResult(playerId, *attributes);
    } else if (eventKey == "UPDATE_DATA") {
        const Value* data = memberOf(*attributes, "DATA");
        const Value* levels = data ? memberOf(*data, "LEVELS") : nullptr;
        // A batch without a proper "LEVELS" list changes nothing and is still answered as a
        // success.
        if (levels && levels->IsArray()) {
            for (const Value& result : levels->GetArray()) {
                recordResult(playerId, result);
            }
        }
    } else {
        setError(answer, "eventKey", "NOT_CONFIGURED");
        return;
    }
    // One save covers the whole batch, however many results it held. An unknown event returns
    // above without saving.
    save();
    answer.AddMember("@class", ".LogEventResponse", answer.GetAllocator());
}

// Keeps at most one entry for each player and level, and replaces it only with a strictly better
// result; sending the same result twice therefore changes nothing.
void LocalBackend::recordResult(const std::string& playerId, const Value& result) {
    const int64_t level = numberOf(result, "LEVEL");
    const int64_t time = numberOf(result, "TIME");
    const int64_t score = numberOf(result, "SCORE");
    // Level and time must be positive. This also catches fields that are missing, since numberOf
    // reads them as 0; a missing score is accepted as 0.
    if (level <= 0 || time <= 0) {
        ve::Log::warning(kTag, "Result ignored: level %lld, time %lld",
                         static_cast<long long>(level), static_cast<long long>(time));
        return;
    }
    auto& allocator = state_.GetAllocator();
    Value& board =
        objectMember(state_["leaderboards"], kLeaderboardPrefix + std::to_string(level), allocator);
    if (const Value* kept = memberOf(board, playerId.c_str())) {
        if (!isBetter(time, score, numberOf(*kept, "TIME"), numberOf(*kept, "SCORE"))) {
            return;
        }
        // Removed before the new entry is added, because AddMember does not replace a member of
        // the same name and would leave two. The pointer kept is not used after this.
        board.RemoveMember(playerId.c_str());
    }
    Value entry(rapidjson::kObjectType);
    entry.AddMember("SCORE", Value(score), allocator);
    entry.AddMember("TIME", Value(time), allocator);
    entry.AddMember("LEVEL", Value(level), allocator);
    board.AddMember(Value(playerId, allocator), entry, allocator);
}

std::vector<std::string> LocalBackend::socialCircle(const std::string& playerId) const {
    // The player comes first, which later decides ties: rankedEntries uses a stable sort, so on
    // equal results the player is ranked ahead of friends.
    std::vector<std::string> circle{playerId};
    const std::string path = folder_ + "friends.json";
    // Read on each call, so a change to the friends list takes effect without a restart.
    const auto text = ve::FileUtils::getInstance()->getContents(path);
    if (!text) {
        return circle;
    }
    rapidjson::Document friends;
    const Value* list =
        ve::JsonDocumentReader::parse(*text, friends) ? memberOf(friends, "friends") : nullptr;
    if (!list || !list->IsArray()) {
        ve::Log::warning(kTag, "%s has no list \"friends\"; no friends used", path.c_str());
        return circle;
    }
    for (const Value& socialId : list->GetArray()) {
        if (!socialId.IsString()) {
            continue;
        }
        for (const auto& player : state_["players"].GetObject()) {
            const std::string id = player.name.GetString();
            // Friends are listed by social id but ranked by player id. An id with no player here
            // adds nobody, and the find keeps a repeated friend, or the player's own id in the
            // list, from being ranked twice.
            if (stringOf(player.value, "socialId") == socialId.GetString() &&
                std::find(circle.begin(), circle.end(), id) == circle.end()) {
                circle.push_back(id);
            }
        }
    }
    return circle;
}

// The returned list lives in the answer's allocator, so it must go into that same answer. Every id
// in players must be in the "players" table, as the names are looked up there. An unknown
// leaderboard gives an empty list.
LocalBackend::Value LocalBackend::rankedEntries(const std::string& shortCode,
                                                const std::vector<std::string>& players,
                                                rapidjson::Document& answer) const {
    auto& out = answer.GetAllocator();
    Value entries(rapidjson::kArrayType);
    const Value* board = memberOf(state_["leaderboards"], shortCode.c_str());
    if (!board || !board->IsObject()) {
        return entries;
    }
    std::vector<std::pair<std::string, const Value*>> ranked;
    for (const std::string& player : players) {
        if (const Value* entry = memberOf(*board, player.c_str()); entry && entry->IsObject()) {
            ranked.emplace_back(player, entry);
        }
    }
    // Stable, so players with equal results keep the order in which they were passed in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return isBetter(numberOf(*a.second, "TIME"), numberOf(*a.second, "SCORE"),
                        numberOf(*b.second, "TIME"), numberOf(*b.second, "SCORE"));
    });
    int64_t rank = 0;
    for (const auto& [playerId, result] : ranked) {
        const Value& player = state_["players"][playerId.c_str()];
        // A deep copy, so the fields added below go into the answer and not into the stored
        // result.
        Value entry(*result, out);
        entry.AddMember("userId", Value(playerId, out), out);
        entry.AddMember("userName", Value(stringOf(player, "displayName"), out), out);
        // Counts up for each entry, so equal results get successive ranks, such as 1 and 2, and
        // not a shared one.
        entry.AddMember("rank", Value(++rank), out);
        Value externalIds(rapidjson::kObjectType);
        externalIds.AddMember("FB", Value(stringOf(player, "socialId"), out), out);
        entry.AddMember("externalIds", externalIds, out);
        entries.PushBack(entry, out);
    }
    return entries;
}

void LocalBackend::leaderboardsEntries(const std::string& playerId, const Value& request,
                                       rapidjson::Document& answer) {
    auto& out = answer.GetAllocator();
    answer.AddMember("@class", ".LeaderboardsEntriesResponse", out);
    const Value* shortCodes = memberOf(request, "leaderboards");
    if (!shortCodes || !shortCodes->IsArray()) {
        return;
    }
    // Decides whom the rank is counted against. If two strangers have times 70 and 80, the player
    // 90 and a friend 95, the player's rank is 3 among everybody and 1 in the social circle.
    const bool social = memberOf(request, "social") && request["social"].IsTrue();
    std::vector<std::string> players = social ? socialCircle(playerId) : std::vector<std::string>{};
    if (!social) {
        for (const auto& player : state_["players"].GetObject()) {
            players.emplace_back(player.name.GetString());
        }
    }
    for (const Value& shortCode : shortCodes->GetArray()) {
        // Skips a code asked for twice, and also one equal to a member the answer already has,
        // such as "requestId", so no name appears twice.
        if (!shortCode.IsString() || answer.HasMember(shortCode.GetString())) {
            continue;
        }
        Value own(rapidjson::kArrayType);
        Value ranked = rankedEntries(shortCode.GetString(), players, answer);
        // The whole board had to be ranked to know the player's place; now only the player's own
        // entry is kept.
        for (Value& entry : ranked.GetArray()) {
            if (stringOf(entry, "userId") == playerId) {
                own.PushBack(Value(entry, out), out);
            }
        }
        answer.AddMember(Value(shortCode.GetString(), out), own, out);
    }
}

void LocalBackend::socialLeaderboard(const std::string& playerId, const Value& request,
                                     rapidjson::Document& answer) {
    auto& out = answer.GetAllocator();
    const std::string shortCode = stringOf(request, "leaderboardShortCode");
    const int64_t entryCount = std::max<int64_t>(0, numberOf(request, "entryCount"));
    Value ranked = rankedEntries(shortCode, socialCircle(playerId), answer);
    // Cuts from the worst end after ranking: with 5 entries and an entryCount of 3, ranks 1 to 3
    // remain. The player's own entry is dropped too when it lies below the cut.
    while (static_cast<int64_t>(ranked.Size()) > entryCount) {
        ranked.PopBack();
    }
    answer.AddMember("@class", ".LeaderboardDataResponse", out);
    answer.AddMember("leaderboardShortCode", Value(shortCode, out), out);
    answer.AddMember("data", ranked, out);
}

void LocalBackend::accountDetails(const std::string& playerId, rapidjson::Document& answer) {
    auto& out = answer.GetAllocator();
    const Value& player = state_["players"][playerId.c_str()];
    answer.AddMember("@class", ".AccountDetailsResponse", out);
    answer.AddMember("userId", Value(playerId, out), out);
    answer.AddMember("displayName", Value(stringOf(player, "displayName"), out), out);
    Value externalIds(rapidjson::kObjectType);
    // The same shape as in rankedEntries, the social id under "FB", so a player can be matched
    // between account details and leaderboard entries.
    externalIds.AddMember("FB", Value(stringOf(player, "socialId"), out), out);
    answer.AddMember("externalIds", externalIds, out);
}

}  // namespace backend
