#include "services/common/SimulatedWaits.h"

#include "engine/base/InstanceSlot.h"

namespace services {
namespace {

// Game time comes in float steps: 1.9f + 0.1f must reach a wait of 2 s.
constexpr double kTolerance = 1e-5;

}  // namespace

SimulatedWaits& SimulatedWaits::getInstance() {
    return *ve::InstanceSlot<SimulatedWaits>::getOrMake([] { return new SimulatedWaits(); });
}

void SimulatedWaits::resetInstance() {
    ve::InstanceSlot<SimulatedWaits>::reset();
}

void SimulatedWaits::after(float seconds, std::function<void()> done) {
    waits_.push_back({clock_ + seconds, std::move(done)});
}

void SimulatedWaits::after(float seconds, std::weak_ptr<const void> owner,
                           std::function<void()> done) {
    after(seconds, [owner = std::move(owner), done = std::move(done)] {
        if (!owner.expired()) {
            done();
        }
    });
}

void SimulatedWaits::update(float dt) {
    clock_ += dt;
    // Waits added by a finishing wait run on a later update.
    std::vector<Wait> due;
    for (auto it = waits_.begin(); it != waits_.end();) {
        if (it->dueAt <= clock_ + kTolerance) {
            due.push_back(std::move(*it));
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    for (Wait& wait : due) {
        wait.done();
    }
}

}  // namespace services
