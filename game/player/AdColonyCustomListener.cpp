/*
 * Handles the video-ads plug-in's callbacks: a successful reward dispatches a custom event, and
 * the others write a log line.
 */
#include "game/player/AdColonyCustomListener.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"

namespace {

constexpr const char* kTag = "AdColony";

}  // namespace

// The dispatcher is kept as a plain pointer and not owned, so it must outlive this listener.
AdColonyCustomListener::AdColonyCustomListener(ve::EventDispatcher* dispatcher)
    : dispatcher_(dispatcher ? dispatcher : ve::Director::getInstance()->getEventDispatcher()) {}

void AdColonyCustomListener::onAdColonyChange(const plugins::AdColonyAdInfo& info, bool available) {
    ve::Log::info(kTag, "AdColony Change %d %s", available ? 1 : 0, info.name.c_str());
}

void AdColonyCustomListener::onAdColonyReward(const plugins::AdColonyAdInfo&, const std::string&,
                                              int, bool success) {
    // The currency name and amount are ignored, so listeners learn just that an ad was rewarded.
    if (success) {
        dispatcher_->dispatchCustomEvent(Events::ADS_WATCHED);
    }
}

void AdColonyCustomListener::onAdColonyStarted(const plugins::AdColonyAdInfo&) {
    ve::Log::info(kTag, "AdColony Started");
}

void AdColonyCustomListener::onAdColonyFinished(const plugins::AdColonyAdInfo&) {
    ve::Log::info(kTag, "AdColony Finished");
}
