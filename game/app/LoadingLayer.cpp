/*
 * Builds the loading screen's nodes once, then lets the per-frame update drive the whole start-up:
 * a tick runs the stage numbered by stage_, raises the counter and sets the bar from it. A stage
 * blocks its tick, so the bar can only move between stages. When the counter reaches the final
 * stage, finish() builds the root scene and hands over to it. If that scene cannot be built, the
 * updates have already stopped and this screen stays up with its pictures.
 */
#include "game/app/LoadingLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"
#include "game/app/LoadingStages.h"
#include "game/app/ScreenList.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/gameplay/GameScene.h"

namespace {
constexpr const char* kTag = "Loader";
// "Textures/<class>/loading.png" is 1440 pixels wide at factor 1 (HDR), drawn over the 200 design
// units.
constexpr float kPictureScale = 0.13888f;
}  // namespace

LoadingLayer* LoadingLayer::create() {
    return ve::createAutoreleased<LoadingLayer>();
}

bool LoadingLayer::init() {
    if (!ve::Scene::init()) {
        return false;
    }
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight;
    const float offsetY = Settings::offsetY;

    auto* background = ve::DrawNode::create();
    background->setLineWidth(2);
    background->drawSolidRect({0, 0}, {width * 0.5f, height * 0.5f + 2 * offsetY},
                              ve::Color4F::WHITE);
    addChild(background);

    // The sheets start decoding on their threads before this picture is decoded here.
    Cache::prefetchAtlases();
    const std::string picturePath = "Textures/" + Settings::resType + "/loading.png";
    picture_ = ve::Sprite::create(picturePath);
    if (picture_ != nullptr) {
        // 1440 x 0.13888 is about 200 units at factor 1; the factor makes a picture of 720 pixels
        // at factor 2 come out equally wide.
        picture_->setScale(kPictureScale * Settings::resFactor);
        picture_->setPosition(width * 0.5f, height * 0.5f + offsetY);
        addChild(picture_);
    } else {
        ve::Log::error(kTag, "No loading picture %s: the loading screen shows only its bar",
                       picturePath.c_str());
    }

    ve::Sprite* bar = ve::Sprite::create("Textures/bar.png");
    // An empty sprite stands in for a missing bar picture, because update() and finish() use
    // progressBar_ without a null check.
    progressBar_ = ve::ProgressTimer::create(bar != nullptr ? bar : ve::Sprite::create());
    progressBar_->setAnchorPoint({0.5f, 0.5f});
    progressBar_->setScale(Settings::SizeChange * 1.04f, Settings::SizeChange);
    progressBar_->setType(ve::ProgressTimer::Type::BAR);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge, along x
    // only.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPercentage(kFirstPercentage);
    progressBar_->setPosition(width * 0.5f, height * 0.1f + offsetY);
    addChild(progressBar_);
    scheduleUpdate();
    return true;
}

void LoadingLayer::update(float) {
    ve::Log::info(kTag, "Loader stage %d", stage_);
    if (stage_ == LoadingStages::kFinalStage) {
        // The bar keeps 22 / 23: it last moved after the stage before.
        finish();
        return;
    }
    // Sheets decoded meanwhile go up to the renderer now, so their pixels do not wait in memory
    // for the sheets' stage.
    ve::TextureCache::getInstance()->uploadPrefetched();
    LoadingStages::run(stage_);
    ++stage_;
    // The division needs the cast, as 1 / 23 in integers is 0. After stage 0 the bar stands at
    // about 4.35, after stage 21 at about 95.65.
    progressBar_->setPercentage(
        static_cast<float>(static_cast<double>(stage_) / LoadingStages::kCount * 100.0));
}

void LoadingLayer::finish() {
    // A value other than kFinalStage keeps finish() from being entered again; LoadingStages::run()
    // refuses 100 with a log line should another update arrive.
    stage_ = 100;
    unscheduleUpdate();
    ve::Scene* root = GameScene::createScene(ScreenList::all());
    if (root == nullptr) {
        ve::Log::error(kTag,
                       "The root scene cannot be built: the game stays on the loading screen");
        return;
    }
    if (!changeFpsSent_) {
        changeFpsSent_ = true;
        getEventDispatcher()->dispatchCustomEvent(kChangeFpsEvent);
    }
    ve::Director::getInstance()->replaceScene(root);
    // Nothing draws them again: they go with this scene.
    ve::TextureCache* cache = ve::TextureCache::getInstance();
    for (ve::Sprite* sprite : {picture_, progressBar_->getSprite()}) {
        if (sprite != nullptr && sprite->getTexture() != nullptr) {
            cache->removeTexture(sprite->getTexture());
        }
    }
}

namespace {

const ve::ProcessStore restoredOnReset{"LoadingLayer", &LoadingLayer::resetProcessState};

}  // namespace
