/*
 * Stands in for the game's screens with layers that write each recorded call as "name.call" into a
 * shared list. A Set builds the factories; running one creates a layer, gives it its name and
 * journal, and registers it for find() and visible(). Each recorder joins the common Screen base
 * with the role interface the root scene calls. The gameplay recorder also keeps session
 * statistics, so that callers have something to read.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/gameplay/roles/ScreenFactories.h"
#include "game/gameplay/session/GameSessionStatistics.h"

// Screens that only record what the root scene asks of them, in one shared journal, so that a
// test reads the calls of every screen in the order they happened.
namespace recording {

using Journal = std::shared_ptr<std::vector<std::string>>;

class Screen : public ve::Layer {
public:
    // Has to run before the first recorded call, since note() dereferences journal_, which is null
    // until then. Code running inside create() therefore cannot record.
    void setUp(std::string name, Journal journal) {
        name_ = std::move(name);
        journal_ = std::move(journal);
    }
    const std::string& name() const { return name_; }
    bool touchEnabled() const { return touch_; }

protected:
    void note(const std::string& call) const { journal_->push_back(name_ + "." + call); }
    void noteTouch(bool enabled) {
        touch_ = enabled;
        note(enabled ? "touch on" : "touch off");
    }

private:
    std::string name_;
    Journal journal_;
    // Starts enabled, and stays so in recorders that never call noteTouch, such as Plain and Shop.
    bool touch_ = true;
};

class Plain : public Screen {
public:
    VE_CREATE_FUNC(Plain)
};

class Touch : public Screen, public TouchScreen {
public:
    VE_CREATE_FUNC(Touch)
    void setTouchEnabled(bool enabled) override { noteTouch(enabled); }
};

class LevelStart : public Screen, public LevelStartScreen {
public:
    VE_CREATE_FUNC(LevelStart)
    void setTouchEnabled(bool enabled) override { noteTouch(enabled); }
    void setLevel(uint16_t level, bool withLadder) override {
        // For a screen named "levelStart", level 3 gives "levelStart.setLevel(3, ladder)" with the
        // ladder and "levelStart.setLevel(3)" without it.
        note("setLevel(" + std::to_string(level) + (withLadder ? ", ladder)" : ")"));
    }
};

class Shop : public Screen, public ShopScreen {
public:
    VE_CREATE_FUNC(Shop)
    void enablePlayLevelAfter(unsigned level, bool replay) override {
        note("enablePlayLevelAfter(" + std::to_string(level) + (replay ? ", replay)" : ")"));
    }
    void enableBuyingForChangedLevel() override { note("enableBuyingForChangedLevel"); }
};

class Settings : public Screen, public SettingsScreen {
public:
    VE_CREATE_FUNC(Settings)
    void enableResetProgressButton() override { note("enableResetProgressButton"); }
    void disableResetProgresButton() override { note("disableResetProgresButton"); }
};

class SessionEnd : public Screen, public SessionEndScreen {
public:
    VE_CREATE_FUNC(SessionEnd)
    void setTouchEnabled(bool enabled) override { noteTouch(enabled); }
    void Appear(GameSessionStatistics* statistics) override {
        // The level is read during the call and the pointer is not kept, so the entry stays right
        // after the statistics are replaced. Null is accepted and recorded as such.
        note(statistics != nullptr ? "Appear(level " + std::to_string(statistics->getLevel()) + ")"
                                   : "Appear(null)");
    }
    void Disappear() override { note("Disappear"); }
};

class Pause : public Screen, public PauseScreen {
public:
    VE_CREATE_FUNC(Pause)
    void setTouchEnabled(bool enabled) override { noteTouch(enabled); }
    // Changes the layer's real visibility, which Set::visible() reads, but records showing alone:
    // hiding leaves no entry. The using declaration below brings back the one-argument setVisible,
    // which this overload would otherwise hide; calls to that one are not recorded.
    void setVisible(bool visible, unsigned calories, unsigned time, unsigned score) override {
        ve::Layer::setVisible(visible);
        if (visible) {
            note("show(" + std::to_string(calories) + ", " + std::to_string(time) + ", " +
                 std::to_string(score) + ")");
        }
    }
    using ve::Layer::setVisible;
};

// The gameplay layer's session calls; the statistics are those of the last session started.
class Gameplay : public Screen, public GameplayScreen {
public:
    VE_CREATE_FUNC(Gameplay)
    void startNewGameSession(const unsigned& level, bool replay) override {
        // Replaces the previous session's object, so pointers obtained earlier from
        // getGameSessionStatistics() dangle after this.
        statistics_ = std::make_unique<GameSessionStatistics>();
        statistics_->setLevel(level);
        // The same for every session, so a caller that passes it on to the pause recorder produces
        // "pause.show(42, ...".
        statistics_->calories = 42;
        note("startNewGameSession(" + std::to_string(level) + (replay ? ", replay)" : ")"));
    }
    // The flag is dropped from the entry, and the statistics stay as they were.
    void restartGame(bool) override { note("restartGame"); }
    bool playNextLevel() override {
        // Reports success every time but starts no session: after a start at level 3 the
        // statistics still say 3.
        note("playNextLevel");
        return true;
    }
    void pauseGame() override { note("pauseGame"); }
    void resumeGame() override { note("resumeGame"); }
    void exitGame(bool creditBonusNectar) override {
        note(creditBonusNectar ? "exitGame(credit)" : "exitGame(no credit)");
    }
    void stopGame() override { note("stopGame"); }
    // Null until the first startNewGameSession; the layer keeps ownership.
    GameSessionStatistics* getGameSessionStatistics() override { return statistics_.get(); }
    // There is no plant here, so code under test that asks for one must cope with null.
    Plant* getPlant() override { return nullptr; }

private:
    std::unique_ptr<GameSessionStatistics> statistics_;
};

// Every role filled with a recording screen named after it; the created screens are kept in
// `created` by name.
struct Set {
    Journal journal = std::make_shared<std::vector<std::string>>();
    // Raw pointers that do not keep the screens alive, so find() and visible() may be used only
    // while the created screens still exist.
    std::shared_ptr<std::vector<Screen*>> created = std::make_shared<std::vector<Screen*>>();

    template <class Role, class Recorder>
    ScreenFactory<Role> factory(const std::string& name) const {
        // Captures copies of the shared pointers instead of the Set, so a factory may outlive it
        // and still write to the same lists.
        return [name, journal = journal, created = created] {
            Recorder* screen = Recorder::create();
            // Comes straight after creation, before the screen is handed out and can receive
            // calls.
            screen->setUp(name, journal);
            created->push_back(screen);
            journal->push_back(name + ".create");
            // One object fills both members of the slot, so calls through the role and changes to
            // the node reach the same recorder.
            return ScreenSlot<Role>{screen, screen};
        };
    }

    ScreenFactories all() const {
        ScreenFactories screens;
        screens.gameplay = factory<GameplayScreen, Gameplay>("gameplay");
        screens.home = factory<TouchScreen, Touch>("home");
        screens.map = factory<TouchScreen, Touch>("map");
        screens.achievements = factory<ve::Node, Plain>("achievements");
        screens.levelStart = factory<LevelStartScreen, LevelStart>("levelStart");
        screens.shop = factory<ShopScreen, Shop>("shop");
        screens.settings = factory<SettingsScreen, Settings>("settings");
        screens.developer = factory<ve::Node, Plain>("developer");
        screens.levelUp = factory<SessionEndScreen, SessionEnd>("levelUp");
        screens.collection = factory<ve::Node, Plain>("collection");
        screens.pause = factory<PauseScreen, Pause>("pause");
        screens.gameOver = factory<SessionEndScreen, SessionEnd>("gameOver");
        // A plain layer, as for the pop-ups below: its creation is journaled, but it is not added
        // to `created`, so find("dialogs") gives null and visible() leaves it out.
        screens.dialogs = [journal = journal] {
            journal->push_back("dialogs.create");
            return ve::Layer::create();
        };
        screens.popups = [journal = journal] {
            journal->push_back("popups.create");
            return ve::Layer::create();
        };
        return screens;
    }

    Screen* find(const std::string& name) const {
        for (Screen* screen : *created) {
            // When a factory has run twice, the older screen of that name is returned.
            if (screen->name() == name) {
                return screen;
            }
        }
        return nullptr;
    }
    // The names of the created screens that are visible, in creation order.
    std::vector<std::string> visible() const {
        std::vector<std::string> names;
        for (Screen* screen : *created) {
            if (screen->isVisible()) {
                names.push_back(screen->name());
            }
        }
        return names;
    }
};

}  // namespace recording
