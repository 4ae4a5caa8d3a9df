/*
 * Declares actions that finish in a single update: callbacks, visibility switches and removal from
 * the parent. Their settings are fixed at creation, and update() changes none of them, so an
 * action can be run again or cloned.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace ve {

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    // May be empty, in which case update() does nothing.
    std::function<void()> function_;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool initWithFunction(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> function_;
};

// Makes the target visible. It has no settings, so a clone is just a new instance.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};

// The counterpart of Show: makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    // Handed to the node on removal, and kept by clone().
    bool cleanup_ = true;
};

}  // namespace ve
