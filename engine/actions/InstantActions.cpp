/*
 * Performs one-time effects on a node or through a callback. The whole effect happens in update(),
 * which ignores its fraction, so each call repeats it. Effects on a node are skipped while there
 * is no target. Clones are rebuilt from the stored settings.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ve {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleasedWith<CallFunc>(
        [&](CallFunc& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float t) {
    (void)t;
    // An empty function is accepted at creation and simply does nothing here.
    if (function_) {
        // The callback may drop the last other reference to this action. This one keeps function_
        // from being destroyed while it runs.
        RefPtr<CallFunc> keepAlive(this);
        function_();
    }
}

// Copies the callable: values it captured are duplicated, while captured pointers still lead to
// the same objects.
CallFunc* CallFunc::clone() const {
    return CallFunc::create(function_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleasedWith<CallFuncN>(
        [&](CallFuncN& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float t) {
    (void)t;
    // Without a target the function is not called at all, so it never receives null from here.
    if (function_ && target_ != nullptr) {
        RefPtr<CallFuncN> keepAlive(this);
        function_(target_);
    }
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(function_);
}

// There is nothing to set up, so the initializer just reports success.
Show* Show::create() {
    return createAutoreleasedWith<Show>([](Show&) { return true; });
}

void Show::update(float t) {
    (void)t;
    if (target_ != nullptr) {
        target_->setVisible(true);
    }
}

Show* Show::clone() const {
    return Show::create();
}

Hide* Hide::create() {
    return createAutoreleasedWith<Hide>([](Hide&) { return true; });
}

void Hide::update(float t) {
    (void)t;
    if (target_ != nullptr) {
        target_->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return Hide::create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    // Goes through init(), unlike the others here, which pass a lambda as initializer.
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float t) {
    (void)t;
    if (target_ != nullptr) {
        target_->removeFromParentAndCleanup(cleanup_);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(cleanup_);
}

}  // namespace ve
