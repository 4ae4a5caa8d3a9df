/*
 * Keeps one process-wide list of animated objects and advances each of them once per scheduler
 * tick through the phase that installOn registers. The list holds plain pointers and owns nothing,
 * so an object must be removed before it dies. Removal during a tick only blanks the entry, and
 * the list is compacted once the loop is over. The same registry holds the optional factory that
 * replaces the built-in sprite pictures.
 */
#include "engine/gaf/GafPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/gaf/GafObject.h"
#include "engine/gaf/GafSprite.h"
#include "engine/scheduler/Scheduler.h"

namespace ve {

namespace {

struct Registry {
    std::vector<GafObject*> objects;
    bool advancing = false;
    bool hasHoles = false;
    GafPlayer::SpriteFactory spriteFactory;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void GafPlayer::setSpriteFactory(SpriteFactory factory) {
    registry().spriteFactory = std::move(factory);
}

Node* GafPlayer::createSprite(const std::string& frameName) {
    const SpriteFactory& factory = registry().spriteFactory;
    return factory ? factory(frameName) : createGafSprite(frameName);
}

void GafPlayer::installOn(Scheduler* scheduler) {
    if (scheduler != nullptr) {
        scheduler->setAnimationPhase(&GafPlayer::advance);
    }
}

void GafPlayer::advance(float dt) {
    Registry& state = registry();
    state.advancing = true;
    // Objects made during the phase (none are: advancing calls no game code) wait for the next.
    const size_t count = state.objects.size();
    // Goes by index because an add during the loop may reallocate the vector; the null test skips
    // entries removed earlier in this tick.
    for (size_t index = 0; index < count; ++index) {
        if (GafObject* object = state.objects[index]) {
            object->advanceBy(dt);
        }
    }
    state.advancing = false;
    if (state.hasHoles) {
        std::erase(state.objects, nullptr);
        state.hasHoles = false;
    }
}

void GafPlayer::add(GafObject* object) {
    registry().objects.push_back(object);
}

void GafPlayer::remove(GafObject* object) {
    Registry& state = registry();
    const auto found = std::find(state.objects.begin(), state.objects.end(), object);
    if (found == state.objects.end()) {
        return;
    }
    // Erasing here during a tick would shift later objects down, so the loop would miss one and
    // then read past the end.
    if (state.advancing) {
        *found = nullptr;
        state.hasHoles = true;
    } else {
        state.objects.erase(found);
    }
}

// Skips blanked entries, so the count is right even during a tick.
size_t GafPlayer::objectCount() {
    const Registry& state = registry();
    return static_cast<size_t>(
        std::count_if(state.objects.begin(), state.objects.end(), [](auto* o) { return o; }));
}

}  // namespace ve

namespace {

const ve::ProcessStore restoredOnReset{"GafPlayer",
                                       [] { ve::GafPlayer::setSpriteFactory(nullptr); }};

}  // namespace
