/*
 * Turns an achievement type into its concrete class and gives each class its rule for counting
 * game events. Cumulative kinds add to the session progress and leave the commit to
 * Achievement::sessionStopped. Per-session kinds call countOne and commit counter_ in their stop
 * hook when it beats the progress. The played-games and score kinds set the committed progress
 * themselves. Every init runs the base init before it adds listeners of its own.
 */
#include "game/player/achievements/AchievementKinds.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/LevelData.h"
#include "game/player/GameplayFacts.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"

namespace {

// "Eaten" before the insect's name, "PerSession" after it.
constexpr size_t kEatenPrefixLength = 5;
constexpr size_t kPerSessionSuffixLength = 10;

// Building takes two steps, since init can fail. On failure the new object's reference is released
// at once; on success autorelease gives it up later, so a caller that keeps the achievement must
// hold a reference of its own.
template <typename Kind>
Kind* make(const rapidjson::Value& object, const std::string& name) {
    Kind* achievement = new Kind();
    if (!achievement->init(object, name)) {
        achievement->release();
        return nullptr;
    }
    achievement->autorelease();
    return achievement;
}

// Data must be the type the event really carries, because the cast from the untyped user data is
// unchecked. An event without data is treated as one without an insect, and callers test the
// optional before using the facts.
template <typename Data>
std::optional<InsectFacts> insectOf(ve::EventCustom* event) {
    const auto* data = static_cast<const Data*>(event->getUserData());
    return GameplayFacts::of(data ? data->insect : nullptr);
}

// Cuts by length alone and does not check the words: "EatenWaspPerSession" has 19 characters, so a
// prefix of 5 and a suffix of 10 leave the 4 of "Wasp". The size test comes first because the
// unsigned subtraction would wrap on a shorter name.
std::string insectNameBetween(const std::string& name, size_t prefix, size_t suffix) {
    if (name.size() < prefix + suffix) {
        return {};
    }
    return name.substr(prefix, name.size() - prefix - suffix);
}

}  // namespace

Achievement* createAchievement(AchievementType type, const rapidjson::Value& object,
                               const std::string& name) {
    switch (type) {
        case AchievementType::PlayedGames:
            return AchievementPlayedGames::create(object, name);
        case AchievementType::EatenInsectsPerSession:
            return AchievementEatenInsectsPerSession::create(object, name);
        case AchievementType::EatenFlies:
            return AchievementEatenFlies::create(object, name);
        case AchievementType::EatenSomeInsect:
            return AchievementEatenSomeInsect::create(object, name);
        case AchievementType::EatenSomeInsectPerSession:
            return AchievementEatenSomeInsectPerSession::create(object, name);
        case AchievementType::Pounced:
            return AchievementPounced::create(object, name);
        case AchievementType::PouncedForSession:
            return AchievementPouncedForSession::create(object, name);
        case AchievementType::Missed:
            return AchievementMissed::create(object, name);
        case AchievementType::MissedForSession:
            return AchievementMissedForSession::create(object, name);
        case AchievementType::MultiAte:
            return AchievementMultiAte::create(object, name);
        case AchievementType::MultiAteForSession:
            return AchievementMultiAteForSession::create(object, name);
        case AchievementType::GotScore:
            return AchievementGotScore::create(object, name);
        case AchievementType::AirFly:
            return AchievementAirFly::create(object, name);
    }
    // Reached only by a value outside the cases above. A failed init also yields null, so one
    // check by the caller covers both.
    return nullptr;
}

bool AchievementCountingEvent::initCounting(AchievementType type, const std::string& name,
                                            const rapidjson::Value& object, const char* eventName) {
    if (!Achievement::init(type, name, object)) {
        return false;
    }
    // Each event adds one, whatever its data says. With 40 committed, three events make the
    // session progress 43, which a level-up commits and any other ending takes back to 40.
    listen(eventName, [this](ve::EventCustom*) { addTempProgress(1.0f); });
    return true;
}

bool AchievementPerSession::initPerSession(AchievementType type, const std::string& name,
                                           const rapidjson::Value& object,
                                           const char* countedEvent) {
    if (!Achievement::init(type, name, object)) {
        return false;
    }
    // Null is passed by the kinds that must look at the insect first; they add their own filtered
    // listeners after this returns.
    if (countedEvent != nullptr) {
        listen(countedEvent, [this](ve::EventCustom*) { countOne(); });
    }
    return true;
}

void AchievementPerSession::onSessionStopped(const SessionFacts& session) {
    // Keeps the best result and does not add up: with 7 committed, a counter of 9 at a level-up
    // makes it 9, while a counter of 5 leaves 7.
    if (session.levelUpped && std::floor(getProgress()) < static_cast<float>(counter_)) {
        setProgress(static_cast<float>(counter_), true);
    }
}

AchievementPlayedGames* AchievementPlayedGames::create(const rapidjson::Value& object,
                                                       const std::string& name) {
    return make<AchievementPlayedGames>(object, name);
}

bool AchievementPlayedGames::init(const rapidjson::Value& object, const std::string& name) {
    if (!Achievement::init(AchievementType::PlayedGames, name, object)) {
        return false;
    }
    listen(Events::LEVEL_UP, [this](ve::EventCustom* event) {
        const auto* data = static_cast<const Events::LevelUpData*>(event->getUserData());
        const auto session = data ? GameplayFacts::of(data->statistics) : std::nullopt;
        // The level's own flag is read here because the base class holds its disabled flag only
        // until the session's stop, and this event is separate from that one.
        if (session && Cache::getLevelData(session->level).noteAchievementProgress) {
            // Written straight to the committed progress and saved, with no session counter
            // involved; the floor keeps the count whole.
            setProgress(std::floor(getProgress()) + 1.0f, true);
        }
    });
    return true;
}

AchievementGotScore* AchievementGotScore::create(const rapidjson::Value& object,
                                                 const std::string& name) {
    return make<AchievementGotScore>(object, name);
}

bool AchievementGotScore::init(const rapidjson::Value& object, const std::string& name) {
    if (!Achievement::init(AchievementType::GotScore, name, object)) {
        return false;
    }
    NativeUtils::submitScore(StoreIdentifiers::get().leaderboardTotalScore.c_str(),
                             static_cast<long>(getProgress()));
    return true;
}

namespace {

// The sum of the levels' best scores, the session's score standing in for its level's best score
// when it is higher (no session: level 0).
int64_t bestScoresSum(const PlayerDataManager& player, unsigned sessionLevel,
                      int64_t sessionScore) {
    // With best scores of 300 and 500, a session score of 650 on the second level gives 300 + 650
    // = 950, and one of 400 leaves 800. The session's score enters only through its level's record
    // in the map. The sum is 64-bit so that many int scores can be added.
    int64_t sum = 0;
    for (const auto& [level, record] : player.getLevelsProgress()) {
        // A negative record counts as 0, so it cannot lower the total.
        int64_t best = std::max(record.bestScore, 0);
        if (level == sessionLevel) {
            best = std::max<int64_t>(best, sessionScore);
        }
        sum += best;
    }
    return sum;
}

}  // namespace

bool AchievementGotScore::takeBestScoresSum() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return false;
    }
    const float before = getProgress();
    // Both states must be cleared before the new value is set: an achieved one would ignore any
    // value but 0, and a determined goal would be paid again. determineCurrentGoal then picks the
    // goal without paying. With goals 1000 and 5000, a sum of 1200 makes 5000 current, and a sum
    // of 6000 is capped at 5000 with all achieved.
    setAllAchieved(false);
    undetermineCurrentGoal();
    // A session score of 0 cannot raise any level's best, so only the stored records count.
    setProgress(static_cast<float>(bestScoresSum(*player, 0, 0)), false);
    determineCurrentGoal();
    NativeUtils::submitScore(StoreIdentifiers::get().leaderboardTotalScore.c_str(),
                             static_cast<long>(getProgress()));
    if (getProgress() == before) {
        return false;
    }
    ve::Log::warning("achievements", "%s was %.0f, the best scores' sum is %.0f: it takes the sum",
                     getName().c_str(), before, getProgress());
    return true;
}

void AchievementGotScore::onSessionStopped(const SessionFacts& session) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (!session.levelUpped || player == nullptr) {
        return;
    }
    // The level-up itself is recorded after this, so the session's score stands in for the
    // level's best score when it is higher.
    const int64_t sum = bestScoresSum(*player, session.level, session.score);
    // The sum replaces the progress and is not added to it, since it already covers the earlier
    // sessions.
    setProgress(static_cast<float>(sum), true);
    // Submits the sum itself, because setProgress may have capped or ignored it: with a last goal
    // of 5000 and a sum of 6200, the progress stays at 5000 and the leaderboard gets 6200.
    NativeUtils::submitScore(StoreIdentifiers::get().leaderboardTotalScore.c_str(),
                             static_cast<long>(sum));
}

AchievementEatenSomeInsect* AchievementEatenSomeInsect::create(const rapidjson::Value& object,
                                                               const std::string& name) {
    return make<AchievementEatenSomeInsect>(object, name);
}

bool AchievementEatenSomeInsect::init(const rapidjson::Value& object, const std::string& name) {
    if (!Achievement::init(AchievementType::EatenSomeInsect, name, object)) {
        return false;
    }
    // No suffix to cut here, so "EatenWasp" gives "Wasp"; the spelling must equal the insect's own
    // name for counts to match it.
    insectName_ = insectNameBetween(name, kEatenPrefixLength, 0);
    listen(Events::INSECT_EATEN, [this](ve::EventCustom* event) {
        if (const auto insect = insectOf<Events::InsectEatenData>(event);
            insect && counts(*insect, false)) {
            addTempProgress(1.0f);
        }
    });
    listen(Events::INSECT_BITTEN, [this](ve::EventCustom* event) {
        if (const auto insect = insectOf<Events::InsectBittenData>(event);
            insect && counts(*insect, true)) {
            addTempProgress(1.0f);
        }
    });
    return true;
}

// A bite counts for "Wasp" by type and not by name: any Agressive insect whose calories are not
// negative will do. Everything else, a wasp that was eaten included, needs the exact name and must
// not be a FreeBonus.
bool AchievementEatenSomeInsect::counts(const InsectFacts& insect, bool bitten) const {
    if (bitten && insectName_ == "Wasp") {
        return insect.type == InsectType::Agressive && insect.calories >= 0.0f;
    }
    return insect.name == insectName_ && insect.type != InsectType::FreeBonus;
}

AchievementEatenSomeInsectPerSession* AchievementEatenSomeInsectPerSession::create(
    const rapidjson::Value& object, const std::string& name) {
    return make<AchievementEatenSomeInsectPerSession>(object, name);
}

bool AchievementEatenSomeInsectPerSession::init(const rapidjson::Value& object,
                                                const std::string& name) {
    if (!initPerSession(AchievementType::EatenSomeInsectPerSession, name, object, nullptr)) {
        return false;
    }
    insectName_ = insectNameBetween(name, kEatenPrefixLength, kPerSessionSuffixLength);
    // Both listeners take a copy of this lambda, since the local one is gone when init returns and
    // the events come later.
    const auto counts = [this](const InsectFacts& insect) {
        return insect.name == insectName_ && insect.type != InsectType::FreeBonus;
    };
    listen(Events::INSECT_EATEN, [this, counts](ve::EventCustom* event) {
        if (const auto insect = insectOf<Events::InsectEatenData>(event);
            insect && counts(*insect)) {
            countOne();
        }
    });
    // A bite must pass the calories test on top of the name rule. There is no special case for
    // wasps here, unlike in AchievementEatenSomeInsect.
    listen(Events::INSECT_BITTEN, [this, counts](ve::EventCustom* event) {
        if (const auto insect = insectOf<Events::InsectBittenData>(event);
            insect && counts(*insect) && insect->calories >= 0.0f) {
            countOne();
        }
    });
    return true;
}

AchievementEatenInsectsPerSession* AchievementEatenInsectsPerSession::create(
    const rapidjson::Value& object, const std::string& name) {
    return make<AchievementEatenInsectsPerSession>(object, name);
}

bool AchievementEatenInsectsPerSession::init(const rapidjson::Value& object,
                                             const std::string& name) {
    if (!initPerSession(AchievementType::EatenInsectsPerSession, name, object, nullptr)) {
        return false;
    }
    listen(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
        // The eaten flag leaves out insects that died in another way. Name and type are not looked
        // at, so a FreeBonus insect counts as well.
        if (const auto insect = insectOf<Events::InsectEndedDyingData>(event);
            insect && insect->eaten) {
            countOne();
        }
    });
    return true;
}

AchievementEatenFlies* AchievementEatenFlies::create(const rapidjson::Value& object,
                                                     const std::string& name) {
    return make<AchievementEatenFlies>(object, name);
}

bool AchievementEatenFlies::init(const rapidjson::Value& object, const std::string& name) {
    if (!Achievement::init(AchievementType::EatenFlies, name, object)) {
        return false;
    }
    listen(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
        // Goes by the type Usual and not by a name, so every eaten insect of that type counts.
        if (const auto insect = insectOf<Events::InsectEndedDyingData>(event);
            insect && insect->eaten && insect->type == InsectType::Usual) {
            addTempProgress(1.0f);
        }
    });
    return true;
}

AchievementPounced* AchievementPounced::create(const rapidjson::Value& object,
                                               const std::string& name) {
    return make<AchievementPounced>(object, name);
}

bool AchievementPounced::init(const rapidjson::Value& object, const std::string& name) {
    // Adds up over sessions: 6 attacks and then 4, each session ending in a level-up, make 10.
    return initCounting(AchievementType::Pounced, name, object, Events::PLANT_BEGAN_ATTACK);
}

AchievementPouncedForSession* AchievementPouncedForSession::create(const rapidjson::Value& object,
                                                                   const std::string& name) {
    return make<AchievementPouncedForSession>(object, name);
}

bool AchievementPouncedForSession::init(const rapidjson::Value& object, const std::string& name) {
    // Counts the same event as AchievementPounced, but the result must beat the committed progress
    // in one go to replace it.
    return initPerSession(AchievementType::PouncedForSession, name, object,
                          Events::PLANT_BEGAN_ATTACK);
}

AchievementMissed* AchievementMissed::create(const rapidjson::Value& object,
                                             const std::string& name) {
    return make<AchievementMissed>(object, name);
}

bool AchievementMissed::init(const rapidjson::Value& object, const std::string& name) {
    return initCounting(AchievementType::Missed, name, object, Events::PLANT_MISSED_ATTACK);
}

AchievementMissedForSession* AchievementMissedForSession::create(const rapidjson::Value& object,
                                                                 const std::string& name) {
    return make<AchievementMissedForSession>(object, name);
}

bool AchievementMissedForSession::init(const rapidjson::Value& object, const std::string& name) {
    return initPerSession(AchievementType::MissedForSession, name, object,
                          Events::PLANT_MISSED_ATTACK);
}

AchievementMultiAte* AchievementMultiAte::create(const rapidjson::Value& object,
                                                 const std::string& name) {
    return make<AchievementMultiAte>(object, name);
}

bool AchievementMultiAte::init(const rapidjson::Value& object, const std::string& name) {
    // One event adds one, however many insects were caught in that attack.
    return initCounting(AchievementType::MultiAte, name, object, Events::PLANT_ATE_MULTI_INSECTS);
}

AchievementMultiAteForSession* AchievementMultiAteForSession::create(const rapidjson::Value& object,
                                                                     const std::string& name) {
    return make<AchievementMultiAteForSession>(object, name);
}

bool AchievementMultiAteForSession::init(const rapidjson::Value& object, const std::string& name) {
    return initPerSession(AchievementType::MultiAteForSession, name, object,
                          Events::PLANT_ATE_MULTI_INSECTS);
}

AchievementAirFly* AchievementAirFly::create(const rapidjson::Value& object,
                                             const std::string& name) {
    return make<AchievementAirFly>(object, name);
}

bool AchievementAirFly::init(const rapidjson::Value& object, const std::string& name) {
    if (!Achievement::init(AchievementType::AirFly, name, object)) {
        return false;
    }
    // The end of the attack is the event that carries the flight time. Fractions are kept, so an
    // attack with 90 seconds in the air adds 1.5 and short flights add up to whole minutes across
    // attacks.
    listen(Events::PLANT_ENDED_ATTACK, [this](ve::EventCustom* event) {
        if (const auto* data =
                static_cast<const Events::PlantEndedAttackData*>(event->getUserData())) {
            // The progress counts minutes in the air.
            addTempProgress(data->secondsInAir / 60.0f);
        }
    });
    return true;
}
