#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/app/GameDriver.h"
#include "game/data/JsonParser.h"
#include "game/gameplay/GameScene.h"
#include "game/player/PlayerFiles.h"
#include "scripted/RootScreens.h"
#include "scripted/Taps.h"
#include "tests/game/support/LaunchWorld.h"

namespace launch_test {

// The launched game played through its root scene as a player plays it (taps: Taps.h): screens
// found by their class among the root scene's, frames until a condition holds, the custom events
// counted by name and every write of the player file counted on its way to the disk.
class RootScenePlayer {
public:
    explicit RootScenePlayer(LaunchWorld& world, std::vector<const char*> countedEvents = {})
        : world_(world), countedEvents_(std::move(countedEvents)) {
        PlayerFiles::setWriter([this](const rapidjson::Value& document, const std::string& path) {
            playerFileWrites_ += std::filesystem::path(path).filename() == "PlayerData.data";
            return JsonParser::writeDocument(document, path, true);
        });
    }
    ~RootScenePlayer() {
        removeListeners();
        PlayerFiles::resetWriter();
    }
    RootScenePlayer(const RootScenePlayer&) = delete;
    RootScenePlayer& operator=(const RootScenePlayer&) = delete;

    // Launches the game on a frame of that size and runs it to the root scene; then the events
    // are counted.
    bool launch(float frameWidth = 400, float frameHeight = 640) {
        removeListeners();
        if (!world_.launch(frameWidth, frameHeight) || !world_.driver().runToRootScene()) {
            return false;
        }
        ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : countedEvents_) {
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { ++events_[name]; }));
        }
        return true;
    }

    // The root scene's screen of that class; null when it has none.
    template <class Screen>
    static Screen* screen() {
        return scripted::rootScreen<Screen>();
    }

    static GameScene::State state() { return GameDriver::rootScene()->getCurrentState(); }
    static const char* stateName() { return GameDriver::screenName(); }

    void frames(int count) { world_.driver().runFrames(count); }
    // Frames until the condition holds, at most `limit`; whether it held.
    bool runUntil(const std::function<bool()>& condition, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition()) {
                return true;
            }
            world_.driver().runFrame();
        }
        return condition();
    }
    bool runToState(GameScene::State wanted, int limit) {
        return runUntil([wanted] { return state() == wanted; }, limit);
    }
    // Frames until a tap on the middle of the widget reaches it (shown, grown to its size by its
    // animation, touch on).
    bool runUntilTappable(const ve::ui::Widget* widget, int limit) {
        return widget != nullptr &&
               runUntil([widget] { return scripted::tappable(widget); }, limit);
    }

    int playerFileWrites() const { return playerFileWrites_; }
    int events(const std::string& name) const {
        const auto found = events_.find(name);
        return found == events_.end() ? 0 : found->second;
    }
    void forgetEvents() { events_.clear(); }

private:
    void removeListeners() {
        if (ve::Director::peekInstance() != nullptr) {
            for (const auto& listener : listeners_) {
                ve::Director::getInstance()->getEventDispatcher()->removeEventListener(
                    listener.get());
            }
        }
        listeners_.clear();
    }

    LaunchWorld& world_;
    std::vector<const char*> countedEvents_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
    std::map<std::string, int> events_;
    int playerFileWrites_ = 0;
};

}  // namespace launch_test
