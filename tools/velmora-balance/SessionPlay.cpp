/*
 * Plays one started session to its end by stepping the game frame by frame and tapping on it.
 * SessionPlay::play looks at the root scene before each frame and picks one action: answer a
 * pop-up through PopupAnswers, resume a pause, or tap the insect the scripted player aims at. When
 * the loop stops, it reads the scene's state, the statistics and the flags gathered on the way to
 * name the outcome. PopupAnswers lives for one session, so what it remembers of the offer holds
 * across pop-ups.
 */
#include "tools/velmora-balance/SessionPlay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "game/app/GameDriver.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/player/LevelStars.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/VelmoraButton.h"
#include "scripted/LevelTip.h"
#include "scripted/RootScreens.h"
#include "scripted/ScriptedPlayer.h"
#include "scripted/Taps.h"

namespace balance {

namespace {

using scripted::rootScreen;
using scripted::tappable;

using State = GameScene::State;

// A pop-up whose buttons take no touch this long is unanswered.
constexpr int kPopupFrames = 60 * 30;

// __cxa_demangle returns a malloc'd buffer, so the unique_ptr frees it with std::free; if it
// fails, the raw type name is returned.
std::string className(const ve::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(node).name();
}

// The buttons of a pop-up's body, the case tile's reveal exit among them.
std::vector<VelmoraButton*> bodyButtons(const SplashLayer& popup) {
    std::vector<VelmoraButton*> buttons;
    for (ve::Node* child : popup.getBody()->getChildren()) {
        auto* button = dynamic_cast<VelmoraButton*>(child);
        if (button != nullptr && dynamic_cast<CaseWidget*>(child) == nullptr) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

CaseWidget* caseTile(const SplashLayer& popup) {
    for (ve::Node* child : popup.getBody()->getChildren()) {
        if (auto* tile = dynamic_cast<CaseWidget*>(child)) {
            return tile;
        }
    }
    return nullptr;
}

// Answers the pop-ups on top of the stack as a non-paying player, one tap a frame at most.
class PopupAnswers {
public:
    explicit PopupAnswers(SessionRecord& record) : record_(record) {}

    // False when the top pop-up has waited too long for a tap.
    bool answer() {
        SplashLayersManager* stack = SplashLayersManager::getInstance();
        SplashLayer* top = stack != nullptr ? stack->getLastLayer() : nullptr;
        // A new top pop-up starts its own wait. The old pointer is only compared, so a closed
        // pop-up is not touched.
        if (top != current_) {
            current_ = top;
            waited_ = 0;
        }
        if (top == nullptr) {
            return true;
        }
        if (answerTop(*stack, *top)) {
            waited_ = 0;
            return true;
        }
        // Waits add up only while the same pop-up stays on top untapped: frames 1 to 1799 return
        // true, the 1800th false.
        return ++waited_ < kPopupFrames;
    }
    bool leftAtTheOffer() const { return left_; }

private:
    bool answerTop(SplashLayersManager& stack, SplashLayer& top) {
        // The tooltip and the offer are told apart first because they get their own answers;
        // whatever remains is closed by the stack's own button.
        if (dynamic_cast<SplashTooltipLayer*>(&top) != nullptr) {
            return scripted::closeLevelTip();
        }
        if (auto* offer = dynamic_cast<SplashBuyHandful*>(&top)) {
            return answerHandful(*offer);
        }
        VelmoraButton* back = stack.getPauseButton();
        if (!tappable(back)) {
            return false;
        }
        // The tap closes the pop-up: what it was is known before.
        const bool revival = dynamic_cast<SplashReviveLayer*>(&top) != nullptr;
        scripted::tapOn(*back);
        record_.otherPopups += revival ? 0 : 1;
        record_.revivalsDeclined += revival ? 1 : 0;
        return true;
    }

    // With the case's cost spendable: its tile, then the reveal's exit; else the offer's exit.
    bool answerHandful(SplashBuyHandful& offer) {
        PlayerDataManager* player = PlayerDataManager::getInstance();
        CaseWidget* tile = caseTile(offer);
        // A purchase takes several frames, and bought_ tells which step is next: tap the tile,
        // then leave the reveal. It is not reset, so at most one case is bought in a session.
        if (!bought_ && player != nullptr && tile != nullptr &&
            player->getGameCurrency(false) >= tile->getCaseData().cost) {
            if (!tappable(tile)) {
                return false;
            }
            // Noted before the tap, so that a button found later and absent from this list is
            // taken as the reveal's.
            offerButtons_ = bodyButtons(offer);
            const int before = player->getGameCurrency(false);
            scripted::tapOn(*tile);
            // The fall in currency proves the purchase: with 120 before and 20 after a case of
            // cost 100, bought_ is true. With no fall the frame counts as waiting, and the tile
            // may be tapped again on a later one.
            bought_ = player->getGameCurrency(false) < before;
            record_.boughtHandful = bought_;
            return bought_;
        }
        if (bought_) {
            for (VelmoraButton* button : bodyButtons(offer)) {
                const bool fromTheReveal = std::find(offerButtons_.begin(), offerButtons_.end(),
                                                     button) == offerButtons_.end();
                if (fromTheReveal && tappable(button)) {
                    scripted::tapOn(*button);
                    return true;
                }
            }
            return false;
        }
        for (VelmoraButton* button : bodyButtons(offer)) {
            if (tappable(button)) {
                scripted::tapOn(*button);
                // Leaving this way is what lets play name a return to the map or home Left instead
                // of Stuck.
                left_ = true;
                return true;
            }
        }
        return false;
    }

    SessionRecord& record_;
    SplashLayer* current_ = nullptr;
    int waited_ = 0;
    bool bought_ = false;
    bool left_ = false;
    std::vector<VelmoraButton*> offerButtons_;
};

// Must run while the pop-up is still up, as it reads the state and the stack at the moment of the
// call.
std::string stuckAt(const char* what) {
    std::string problem = std::string(what) + " in state " + GameDriver::screenName();
    const SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (const SplashLayer* top = stack != nullptr ? stack->getLastLayer() : nullptr) {
        problem += ", top pop-up " + className(*top);
    } else {
        problem += ", no pop-up";
    }
    return problem;
}

}  // namespace

void SessionPlay::play(SessionRecord& record) {
    HeadLayer* gameplay = rootScreen<HeadLayer>();
    const LevelData* level = Cache::getCurrentLevelDataConst();
    if (gameplay == nullptr || level == nullptr) {
        record.outcome = Outcome::Stuck;
        record.problem = stuckAt("no gameplay layer");
        return;
    }
    float star1 = 0;
    for (const LevelStarData& star : level->stars) {
        star1 = star.number == 1 ? star.time : star1;
    }
    // A first star at 90 gives 60 * (90 + 60) = 9000 frames, no first star 60 * 600 = 36000.
    // Frames spent on pop-ups and pauses count too.
    const int frameLimit = static_cast<int>(60 * (star1 != 0 ? star1 + 60 : 600));
    if (gameplay->getGameMode() != GameMode::Level) {
        record.problem = "the session is not in Level mode";
    }

    bool stung = false;
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    // The listener writes to a local through a reference, so it must be removed before play
    // returns. The loop is left only by break, which leads to the removal below.
    ve::RefPtr<ve::EventListenerCustom> preDie = dispatcher->addCustomEventListener(
        Events::PRE_DIE, [&stung](ve::EventCustom*) { stung = true; });
    PopupAnswers answers(record);
    scripted::ScriptedPlayer tapper;
    PlayerDataManager* player = PlayerDataManager::getInstance();
    const int nectarAtStart = player != nullptr ? player->getGameCurrency(true) : 0;
    const int bonusesAtStart = player != nullptr ? static_cast<int>(player->getNumberBonuses()) : 0;
    // Stays Stuck unless an ending is recognised after the loop, so the breaks below need only set
    // the problem.
    record.outcome = Outcome::Stuck;
    for (int frame = 0;; ++frame) {
        // The ending is looked for before the frame limit, so a session that ends on its last
        // allowed frame still counts.
        const State state = GameDriver::rootScene()->getCurrentState();
        if (state == State::LevelUp || state == State::GameOver || state == State::Map ||
            state == State::Home) {
            break;
        }
        if (frame > frameLimit) {
            record.problem = stuckAt("stuck");
            break;
        }
        const SplashLayersManager* stack = SplashLayersManager::getInstance();
        // Pop-ups come before the pause and the insects, so no insect is tapped under one.
        if (stack != nullptr && stack->getAmountSplashScreens() > 0) {
            if (!answers.answer()) {
                record.problem = stuckAt("an unanswered pop-up");
                break;
            }
        } else if (state == State::Pause) {
            auto* pause = rootScreen<UIPauseLayer>();
            if (pause != nullptr && tappable(pause->getResumeButton())) {
                scripted::tapOn(*pause->getResumeButton());
            }
        } else if (gameplay->getState() == HeadLayerState::Playing) {
            if (const Insect* target =
                    tapper.target(*gameplay->getPlant(), gameplay->getInsects())) {
                scripted::tapAt(target->getPositionBaseOnCollisionCircle());
            }
        }
        // Runs also when nothing could be tapped, so that the game moves on while a button is
        // still waited for.
        driver_.runFrame();
    }
    dispatcher->removeEventListener(preDie.get());

    if (player != nullptr) {
        record.nectarChange = player->getGameCurrency(true) - nectarAtStart;
        record.bonusesReceived = static_cast<int>(player->getNumberBonuses()) - bonusesAtStart;
    }
    const State state = GameDriver::rootScene()->getCurrentState();
    const GameSessionStatistics* statistics = gameplay->getGameSessionStatistics();
    if (statistics != nullptr) {
        record.time = static_cast<float>(statistics->getTime());
        record.eaten = statistics->getNumberInsectsEaten();
    }
    if (state == State::LevelUp) {
        record.outcome = Outcome::Win;
        record.stars = LevelStars::forTime(*level, record.time);
    } else if (state == State::GameOver) {
        // A sting wins over the clock: with both stung and timeOver set the outcome is Wasp.
        // Neither leaves Hunger.
        record.outcome = stung                                           ? Outcome::Wasp
                         : statistics != nullptr && statistics->timeOver ? Outcome::Time
                                                                         : Outcome::Hunger;
    } else if ((state == State::Map || state == State::Home) && answers.leftAtTheOffer()) {
        record.outcome = Outcome::Left;
    } else if (record.problem.empty()) {
        // An earlier problem, such as the frame limit, is kept, as it says more than this one.
        record.problem = stuckAt("left the session");
    }
}

}  // namespace balance
