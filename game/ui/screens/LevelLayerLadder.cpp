// The level start screen's friends' ladder: the level's social leaderboard, the
// player's own entry merged into the level's record, and the strip of cards.
#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/RemoteSprite.h"
#include "game/ui/screens/FriendsLadderMerge.h"
#include "game/ui/screens/FriendsLadderName.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelLeaderboardRequest.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "services/backend/GS.h"
#include "services/backend/GSResponse.h"
#include "services/backend/IGSPlatform.h"

namespace {

// Fetches the shown level's leaderboard, folds the player's own entry into the stored record and
// draws the chosen rows as a strip of cards. requestData sends the request with the level and
// ladder number of that moment, and onLadderAnswer turns the answer into a map keyed by rank. The
// own rank and record are stored even for an outdated answer, while the screen changes only when
// the number still equals ladder_. Drawing then runs from updateFacebookLadder to one
// addLadderCard call per row.
constexpr const char* kTag = "Ladder";
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr const char* kPlaceholder = "fb_avatar.png";
constexpr float kTimeoutSeconds = 15;
constexpr float kCardPitch = 37.4f;
constexpr float kAvatarScale = 0.152f;
constexpr ve::Color4B kOwnColor{13, 181, 0, 255};
// From this rank of the player on, the strip opens at its right end.
constexpr unsigned kRankShownFromTheRight = 3;

// Gives an empty string while there is no client or no platform, so callers need no null checks of
// their own.
std::string ownUserId() {
    const backend::GS* client = backend::GS::getInstance();
    return client != nullptr && client->GetPlatform() != nullptr
               ? client->GetPlatform()->GetUserId()
               : std::string();
}

}  // namespace

void LevelLayer::requestData() {
    // The counted reference keeps the layer alive until the answer arrives, even if the screen has
    // been closed by then. Level and ladder are copied because shownLevel_ and ladder_ may have
    // moved on in the meantime.
    const ve::RefPtr<LevelLayer> self = this;
    const unsigned level = shownLevel_;
    const unsigned ladder = ladder_;
    LevelLeaderboardRequest::send(
        level, kTimeoutSeconds,
        [self, level, ladder](const backend::LeaderboardDataResponse& response) {
            self->onLadderAnswer(response, level, ladder);
        },
        [] { ve::Log::warning(kTag, "Gamesparks hasn't recieved data"); });
}

void LevelLayer::onLadderAnswer(const backend::LeaderboardDataResponse& response, unsigned level,
                                unsigned ladder) {
    // Decided once, before the merge below can refresh the screen. An outdated answer must leave
    // the cards of the newer ladder untouched.
    const bool current = ladder == ladder_;
    const std::vector<backend::LeaderboardData> entries = response.GetData();
    if (entries.empty()) {
        if (current) {
            ladderView_->removeAllChildrenWithCleanup(true);
        }
        return;
    }
    const std::string ownId = ownUserId();
    LadderEntries answer;
    unsigned ownRank = 0;
    for (const backend::LeaderboardData& data : entries) {
        std::optional<PlayerLevelData> entry = PlayerLevelData::fromLeaderboard(data, ownId);
        if (!entry) {
            continue;
        }
        // A rank is the map's key, so it can hold one row: with two entries of rank 4, the first
        // received stays. The check comes before the own-entry step, so a left-out entry is not
        // merged either.
        if (answer.count(entry->rank) != 0) {
            ve::Log::warning(kTag, "Level %u: a second entry of rank %u is left out", level,
                             entry->rank);
            continue;
        }
        // Zero means that no own entry has been found yet, so just the first one is merged and
        // gives the rank.
        if (!entry->otherPlayer && ownRank == 0) {
            ownRank = entry->rank;
            mergeOwnEntry(*entry, level, current);
        }
        answer.emplace(entry->rank, *entry);
    }
    // Stored under the level that was asked for, not the one now shown, so this is right for an
    // outdated answer too.
    if (ownRank != 0) {
        PlayerDataManager::getInstance()->setFBRank(level, ownRank);
    }
    if (!current) {
        return;
    }
    // The old cards go first because updateFacebookLadder only adds, and returns at once when
    // there are no rows.
    ladderView_->removeAllChildrenWithCleanup(true);
    updateFacebookLadder(FriendsLadderRows::choose(answer, ownRank));
}

void LevelLayer::mergeOwnEntry(const PlayerLevelData& entry, unsigned level, bool current) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    // Until the signed-in player is confirmed, the loaded data may belong to another account, and
    // a merge would mix two players' results.
    if (!player->isDataOfSignedInPlayer()) {
        ve::Log::warning(kTag,
                         "Level %u: the player's entry is not merged into the account %s: the "
                         "signed-in player awaits confirmation",
                         level, player->getCurrentId().c_str());
        return;
    }
    LevelProgressData record = player->getLevelProgressData(level);
    // The merge works on the local record; false means there is nothing to save or redraw.
    if (!FriendsLadderMerge::mergeOwnEntry(record, entry, Cache::getLevelData(level))) {
        return;
    }
    player->setLevelProgressData(record);
    // Refreshes the texts and stars from the saved record. Passing false leaves the ladder alone:
    // starting a new one here would make the answer being handled outdated.
    if (current) {
        setLevel(shownLevel_, false);
    }
}

void LevelLayer::updateFacebookLadder(const LadderEntries& rows) {
    if (rows.empty()) {
        return;
    }
    ve::Log::info(kTag, "Gamesparks BeginUpdate");
    // Stays 0 when the player is not among the rows; the strip then opens at its left end.
    unsigned ownRank = 0;
    for (const auto& [rank, row] : rows) {
        if (!row.otherPlayer) {
            ownRank = rank;
            break;
        }
    }
    const float scale = friendsPanel_->getScale();
    const ve::Size panel = friendsPanel_->getContentSize();
    // One pitch for each card plus a margin of 10. Three rows give 3 * 37.4 + 10 = 122.2.
    const float innerWidth = static_cast<float>(rows.size()) * kCardPitch + 10;
    const float innerHeight = panel.height * scale;
    ladderView_->setContentSize({(panel.width * 0.95f - 12) * scale, panel.height * scale});
    ladderView_->setInnerContainerSize({innerWidth, innerHeight});
    ladderView_->setPosition({friendsPanel_->getPositionX() + panel.width * scale * 0.5f - 5,
                              friendsPanel_->getPositionY() - 5});
    float m = 0;
    // The map runs from the best rank upwards, so the reverse walk lays the cards from the right
    // edge with the worst rank first. With three rows the right edges are 118.2, 80.8 and 43.4,
    // which puts the best rank leftmost.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row, ++m) {
        addLadderCard(row->second, ownRank, innerWidth - 4 - kCardPitch * m, innerHeight);
    }
    // Must follow setInnerContainerSize, since the ends of the strip depend on the inner width.
    if (ownRank >= kRankShownFromTheRight) {
        ladderView_->jumpToRight();
    } else {
        ladderView_->jumpToLeft();
    }
    ladderView_->setVisible(true);
    ve::Log::info(kTag, "Gamesparks EndUpdate");
}

// Builds one card whose parts are placed relative to the avatar; x is the avatar's right edge, not
// its centre.
void LevelLayer::addLadderCard(const PlayerLevelData& row, unsigned ownRank, float x,
                               float innerHeight) {
    ve::Log::info(kTag, "Gamesparks PlayerAvatorBegin");
    auto* card = ve::Node::create();
    ladderView_->addChild(card);
    const bool first = row.rank == 1;
    const bool own = row.rank == ownRank;
    // Rank 1 outranks the player's own colour, so a leading player gets the orange card and not
    // the green one. The frame below is chosen in the same order.
    const ve::Color4B colour = first ? Colors::POPUP_ORANGE : own ? kOwnColor : Colors::BRIGHT_BLUE;

    RemoteSprite* avatar =
        RemoteSprite::createWithURL(RemoteSprite::profilePictureURL(row.facebookId), kPlaceholder);
    ve::Vec2 place{x, innerHeight * 0.669f};
    // Both stay 0 without an avatar, and the texts then gather around the anchor point instead of
    // its edges.
    float w = 0;
    float h = 0;
    if (avatar != nullptr) {
        avatar->setAnchorPoint({1, 0.5f});
        avatar->setPosition(place);
        avatar->setScale(kAvatarScale);
        card->addChild(avatar);
        w = avatar->getContentSize().width * kAvatarScale;
        h = avatar->getContentSize().height * kAvatarScale;
    }
    const char* frameName = first ? Textures::AVATOR_ORANGE_BOX
                            : own ? Textures::AVATOR_GREEN_BOX
                                  : Textures::AVATOR_BLUE_BOX;
    if (ve::Sprite* frame = ve::Sprite::createWithSpriteFrameName(frameName)) {
        frame->setAnchorPoint({1, 0.5f});
        frame->setPosition({place.x, place.y - 2});
        frame->setScale(screenSpriteScale());
        card->addChild(frame);
    }

    RText* name = RText::create(FriendsLadderName::shorten(row.name), 6, kFont);
    name->setTextColor(colour);
    name->setAnchorPoint({0.5f, 0});
    name->setPosition({place.x - w / 2, place.y + h / 2 + 3});
    card->addChild(name);

    RText* rank = RText::create(std::to_string(row.rank), 7, kFont);
    rank->enableOutline(colour, 1);
    rank->setAnchorPoint({0.5f, 1});
    rank->setPosition({place.x - w, place.y + h / 2 + 1});
    card->addChild(rank);

    // A missing time or score is shown as a dash, which keeps it distinct from a real 0.
    RText* time = RText::create(row.time ? std::to_string(*row.time) + " SEC" : "-", 7, kFont);
    time->enableOutline(colour, 1);
    time->setAnchorPoint({0.5f, 1});
    time->setPosition({place.x - w / 2, place.y - h / 2 - 2});
    card->addChild(time);

    RText* score = RText::create(row.score ? std::to_string(*row.score) : "-", 7, kFont);
    score->setTextColor(colour);
    score->setAnchorPoint({0.5f, 1});
    // Hangs from the time text, so the time must be created and positioned before the score.
    score->setPosition(
        {place.x - w / 2, time->getPositionY() - time->getContentSize().height / 4 - 1.5f});
    card->addChild(score);
}
