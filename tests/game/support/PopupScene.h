#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/app/FixedStepClock.h"
#include "game/app/FixedStepMode.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "services/plugins/ScriptedPlugins.h"
#include "tests/game/support/GameProcess.h"
#include "tests/game/support/ScreenshotWindow.h"
#include "tests/support/TestFolder.h"

// The pop-ups' stage until the screens exist: the settings store of the loading stages over the
// built content pack, the player's data on a fresh writable folder, scripted plug-ins and a Java
// side that records its calls; in the running scene a screen container holding a stand-in screen
// (a button and a full-screen area that count their taps, a shop button), the dialogs layer and
// the pop-up stack's main layer, as the root scene adds them.
namespace popup_test {

// A screen that counts what reaches it: taps on its button and taps anywhere else on it. It
// carries a shop button and an energy widget as the screens do.
class StandInScreen : public ve::Layer {
public:
    static StandInScreen* create() { return ve::createAutoreleased<StandInScreen>(); }

    bool init() override {
        if (!ve::Layer::init()) {
            return false;
        }
        auto* anywhere = ve::EventListenerTouchOneByOne::create();
        anywhere->setSwallowTouches(true);
        anywhere->onTouchBegan = [this](ve::Touch*, ve::Event*) {
            ++screenTaps;
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(anywhere, this);

        button = VelmoraButton::create(Textures::BUTTON_PLAY, "", "",
                                       VelmoraButton::TextureResType::PLIST);
        button->setPosition(100, 160 + Settings::offsetY);
        button->addOnTouchBeganEventListener([this] { ++buttonTaps; });
        addChild(button);

        shopButton = ShopButton::create();
        shopButton->setPosition(170, 290 + Settings::offsetY);
        shopButton->addOnTouchBeganEventListener([this] { ++shopTaps; });
        addChild(shopButton);

        energyWidget = EnergyWidget::create();
        energyWidget->setPosition(100, 295 + Settings::offsetY);
        addChild(energyWidget);
        return true;
    }

    VelmoraButton* button = nullptr;
    ShopButton* shopButton = nullptr;
    EnergyWidget* energyWidget = nullptr;
    int buttonTaps = 0;
    int screenTaps = 0;
    int shopTaps = 0;
};

class PopupScene {
public:
    // In a real window for screenshots (HD class), or headless (SD class).
    enum Display { Headless, InWindow };

    explicit PopupScene(Display display = Headless) {
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Warning);
        writable_ = test_support::freshTestFolder();
        test_support::useBuiltContentPack(writable_);
        if (display == InWindow) {
            window_.open();
            Settings::resType = "HD";
            Settings::resFactor = 2;
        }
        java_ = std::make_unique<host::RecordingJavaSide>();
        installPlugins();
        loadStore();
        buildScene();
    }

    ~PopupScene() {
        window_.close();
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Debug);
        std::filesystem::remove_all(writable_);
    }

    PopupScene(const PopupScene&) = delete;
    PopupScene& operator=(const PopupScene&) = delete;

    // One frame of the display; the fixed-step clock runs a tick in most but not all of them (its
    // accumulator carries just under a step now and then), so wait two frames for a tick.
    static void frame(float dt = FixedStepClock::kStep) {
        ve::Director::getInstance()->mainLoop(dt);
    }
    static void frames(int count) {
        for (int index = 0; index < count; ++index) {
            frame();
        }
    }
    static void tap(const ve::Vec2& location) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, location);
        dispatcher->dispatchTouchEnded(0, location);
    }
    // A tap on the centre of a node, wherever it is in the tree.
    static void tap(const ve::Node& node) { tap(node.convertToWorldSpaceAR({0, 0})); }

    // The events the stack and the pop-ups send, in order, from now on.
    void record(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            listeners_.emplace_back(dispatcher()->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { events.push_back(name); }));
        }
    }

    static ve::EventDispatcher* dispatcher() {
        return ve::Director::getInstance()->getEventDispatcher();
    }
    static SplashLayersManager& stack() { return *SplashLayersManager::getInstance(); }
    static DialogsManager& dialogs() { return *DialogsManager::getInstance(); }
    static PlayerDataManager& player() { return *PlayerDataManager::getInstance(); }

    ve::Scene& scene() const { return *scene_; }
    ve::Node& container() const { return *container_; }
    StandInScreen& screen() const { return *screen_; }
    host::RecordingJavaSide& java() const { return *java_; }
    plugins::ScriptedAdColony& adColony() const { return *adColony_; }
    plugins::ScriptedIAP& iap() const { return *iap_; }
    plugins::ScriptedFacebook& facebook() const { return *facebook_; }
    // Open only in a window under a display.
    test_support::ScreenshotWindow& window() { return window_; }
    std::string writable(const std::string& name) const { return (writable_ / name).string(); }

    // The player file as the game's own reader decodes it; an empty object when unreadable.
    rapidjson::Document playerFile() const {
        rapidjson::Document document;
        if (auto parsed = JsonParser::parseFile(writable("PlayerData.data"), false, true)) {
            document.CopyFrom(*parsed, document.GetAllocator());
        } else {
            document.SetObject();
        }
        return document;
    }

    std::vector<std::string> events;

private:
    void installPlugins() {
        auto adColony = std::make_unique<plugins::ScriptedAdColony>();
        adColony_ = adColony.get();
        plugins::AdColonyPlugin::setInstance(std::move(adColony));
        auto iap = std::make_unique<plugins::ScriptedIAP>();
        iap_ = iap.get();
        plugins::IAPPlugin::setInstance(std::move(iap));
        auto facebook = std::make_unique<plugins::ScriptedFacebook>();
        facebook_ = facebook.get();
        plugins::FacebookPlugin::setInstance(std::move(facebook));
    }

    // The loading stages that the pop-ups read, in their order.
    static void loadStore() {
        LoadingStages::runStages(LoadingStages::kStringsStage, false);
        FormulaManager::create();
    }

    void buildScene() {
        ve::Director* director = ve::Director::getInstance();
        director->setAnimationInterval(FixedStepClock::kStep);
        FixedStepMode::install(director);
        scene_ = ve::Scene::create();
        director->runWithScene(scene_.get());
        frame(0);
        dispatcher()->dispatchCustomEvent("CHANGE_FPS");
        container_ = ve::Node::create();
        scene_->addChild(container_.get());
        screen_ = StandInScreen::create();
        container_->addChild(screen_.get());
        DialogsManager::create();
        container_->addChild(DialogsManager::getInstance()->getDialogsLayer());
        SplashLayersManager::create();
        container_->addChild(SplashLayersManager::getInstance()->getMainLayer());
        frame();
    }

    void resetProcess() {
        for (const auto& listener : listeners_) {
            if (ve::Director* director = ve::Director::getInstance()) {
                director->getEventDispatcher()->removeEventListener(listener.get());
            }
        }
        listeners_.clear();
        screen_ = nullptr;
        container_ = nullptr;
        scene_ = nullptr;
        SplashLayersManager::resetInstance();
        DialogsManager::resetInstance();
        StringsManager::resetInstance();
        plugins::AdColonyPlugin::resetInstance();
        plugins::IAPPlugin::resetInstance();
        plugins::FacebookPlugin::resetInstance();
        java_.reset();
        test_support::resetGameProcess();
    }

    std::filesystem::path writable_;
    test_support::ScreenshotWindow window_;
    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<ve::Node> container_;
    ve::RefPtr<StandInScreen> screen_;
    std::unique_ptr<host::RecordingJavaSide> java_;
    plugins::ScriptedAdColony* adColony_ = nullptr;
    plugins::ScriptedIAP* iap_ = nullptr;
    plugins::ScriptedFacebook* facebook_ = nullptr;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

}  // namespace popup_test
