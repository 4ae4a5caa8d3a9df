#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace services {

// The waits of the desktop stand-ins (a video playing, a purchase going through) run on the game
// clock, not on the wall clock: start-up schedules update on the engine's scheduler every tick,
// and tests advance it themselves. Runs on the main thread.
class SimulatedWaits {
public:
    static SimulatedWaits& getInstance();
    static void resetInstance();

    // Runs `done` from the first update at which `seconds` of game time have passed.
    void after(float seconds, std::function<void()> done);
    // The same, skipped when `owner` has gone by then.
    void after(float seconds, std::weak_ptr<const void> owner, std::function<void()> done);
    void update(float dt);
    size_t pendingCount() const { return waits_.size(); }

private:
    struct Wait {
        double dueAt;
        std::function<void()> done;
    };

    double clock_ = 0.0;
    std::vector<Wait> waits_;
};

}  // namespace services
