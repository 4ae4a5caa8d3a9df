/*
 * Checks the reference counting of engine objects: creation into the autorelease pool, release
 * when the pool drains, and the counts held by RefPtr. The tests watch a counter of live objects,
 * so both a leak and an early delete show up as a wrong number.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace {

class Tracked : public ve::Ref {
public:
    static Tracked* create(bool succeed, int* alive) {
        return ve::createAutoreleased<Tracked>(succeed, alive);
    }
    bool init(bool succeed, int* alive) {
        alive_ = alive;
        // Counted before the result is known, because the destructor also runs after a failed init
        // and takes one off again.
        ++*alive_;
        return succeed;
    }
    ~Tracked() override { --*alive_; }

private:
    int* alive_ = nullptr;
};

class RefTest : public ::testing::Test {
protected:
    // Draining here destroys leftover objects while `alive` still exists, since their destructors
    // write to it.
    void TearDown() override { ve::AutoreleasePool::getInstance()->clear(); }
    int alive = 0;
};

TEST_F(RefTest, CreatedObjectLivesUntilThePoolDrainsUnlessRetained) {
    Tracked* dropped = Tracked::create(true, &alive);
    ve::RefPtr<Tracked> kept = Tracked::create(true, &alive);
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    // One reference belongs to the pool and one to `kept`. The drain takes the first away.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    ve::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(RefTest, FailedInitYieldsNullAndFreesTheObject) {
    EXPECT_EQ(Tracked::create(false, &alive), nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ve::AutoreleasePool::getInstance()->getObjectCount(), 0u);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileThePoolDrainsAreReleasedToo) {
    struct Chain : ve::Ref {
        explicit Chain(int* alive) : alive(alive) { ++*alive; }
        ~Chain() override {
            --*alive;
            if (depth > 0) {
                auto* next = new Chain(alive);
                next->depth = depth - 1;
                next->autorelease();
            }
        }
        int* alive;
        int depth = 0;
    };
    auto* first = new Chain(&alive);
    // Depth 3 makes four objects in a row, each put into the pool by the destructor of the one
    // before. A single `clear()` must go on until none is left.
    first->depth = 3;
    first->autorelease();
    ve::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(alive, 0);
}

TEST_F(RefTest, RefPtrCopiesAndMovesKeepTheCountRight) {
    ve::RefPtr<Tracked> first = Tracked::create(true, &alive);
    ve::AutoreleasePool::getInstance()->clear();
    ve::RefPtr<Tracked> copy = first;
    EXPECT_EQ(first->getReferenceCount(), 2u);
    ve::RefPtr<Tracked> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // `moved` already holds this object, so the old reference goes and a new one comes, and the
    // count stays at 2.
    moved = first;  // same object
    EXPECT_EQ(first->getReferenceCount(), 2u);
    first.reset();
    moved.reset();
    EXPECT_EQ(alive, 0);
}

}  // namespace
