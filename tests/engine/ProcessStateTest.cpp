/*
 * Checks that ve::ProcessState::resetAll brings the process back to its starting state: it drops
 * the instances held in slots, the latest registered first, and then restores the stores. The
 * small classes here write their own end into a shared journal, and the tests compare its entries
 * with the expected order. The journal and the slots outlive a single test, so the fixture resets
 * them around each one.
 */
#include "engine/base/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/InstanceSlot.h"

namespace {

// A function-local static is built on first use, so destructors and the store's callback can write
// to it whenever they run.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// A process-wide instance that notes its own end.
template <int Id>
struct Noted {
    ~Noted() { journal().push_back("dropped " + std::to_string(Id)); }
    static Noted* getInstance() {
        // Each Id is a type of its own and so has its own slot; after a reset the next call makes
        // a new object.
        return ve::InstanceSlot<Noted>::getOrMake([] { return new Noted(); });
    }
};

// An instance whose end asks for another one, as a manager's destructor asks for the director.
struct Reaching {
    ~Reaching() {
        journal().push_back("dropped reaching");
        // Fills a slot while resetAll is still running, after the dropping has begun.
        Noted<9>::getInstance();
    }
};

// One whose class does extra work on reset (as the director purges its scene first).
struct WithOwnReset {
    static void resetInstance() {
        journal().push_back("own reset");
        ve::InstanceSlot<WithOwnReset>::reset();
    }
};

int storeValue = 0;
// Registered once, when the program's statics are set up, so its callback runs on each resetAll of
// this binary, those of SetUp and TearDown included.
const ve::ProcessStore restoredStore{"test store", [] {
                                         journal().push_back("store restored");
                                         storeValue = 0;
                                     }};

class ProcessStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::ProcessState::resetAll();
        // Cleared after the reset, which itself writes "store restored" and the end of anything
        // left over.
        journal().clear();
    }
    void TearDown() override { ve::ProcessState::resetAll(); }
};

TEST_F(ProcessStateTest, DropsInstancesInReverseOrderOfFirstFillThenRestoresStores) {
    Noted<1>::getInstance();
    Noted<2>::getInstance();
    Noted<1>::getInstance();
    // Emptied and filled again: it keeps its place from the first fill.
    ve::InstanceSlot<Noted<1>>::reset();
    // The reset above has just written "dropped 1", which would shift the entries compared below.
    journal().clear();
    Noted<1>::getInstance();
    Noted<3>::getInstance();
    storeValue = 5;

    const std::vector<std::string> names = ve::ProcessState::instanceNames();
    // Three names for four fills: Noted<1> is listed once, still first, and is therefore dropped
    // last.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0].find("Noted<1>"), std::string::npos) << names[0];
    EXPECT_NE(names[2].find("Noted<3>"), std::string::npos) << names[2];

    ve::ProcessState::resetAll();
    const std::vector<std::string> expected{"dropped 3", "dropped 2", "dropped 1",
                                            "store restored"};
    EXPECT_EQ(std::vector<std::string>(journal().begin(), journal().begin() + 4), expected);
    EXPECT_EQ(storeValue, 0);
    EXPECT_EQ(ve::InstanceSlot<Noted<1>>::get(), nullptr);
    EXPECT_TRUE(ve::ProcessState::instanceNames().empty());
}

TEST_F(ProcessStateTest, AnInstanceFilledWhileAnotherDropsIsDroppedToo) {
    ve::InstanceSlot<Reaching>::getOrMake([] { return new Reaching(); });
    ve::ProcessState::resetAll();
    EXPECT_EQ(ve::InstanceSlot<Noted<9>>::get(), nullptr);
    // The late instance goes before the stores are restored, so a store never comes back ahead of
    // a destructor that may still change it.
    const std::vector<std::string> expected{"dropped reaching", "dropped 9", "store restored"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(ProcessStateTest, RunsTheClassesOwnResetAndRegistersAgainAfterIt) {
    ve::InstanceSlot<WithOwnReset>::getOrMake([] { return new WithOwnReset(); });
    ve::ProcessState::resetAll();
    ve::InstanceSlot<WithOwnReset>::getOrMake([] { return new WithOwnReset(); });
    // The reset took the class off the list and the second fill put it back, so its own reset runs
    // twice in all.
    ASSERT_EQ(ve::ProcessState::instanceNames().size(), 1u);
    ve::ProcessState::resetAll();
    EXPECT_EQ(ve::InstanceSlot<WithOwnReset>::get(), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "own reset"), 2);
}

TEST_F(ProcessStateTest, AnUnownedSlotOnlyForgetsItsInstance) {
    using Unowned = ve::InstanceSlot<int, int*>;
    // Lives on the stack: a slot that deleted its pointer would break here.
    int value = 7;
    Unowned::set(&value);
    ve::ProcessState::resetAll();
    EXPECT_EQ(Unowned::get(), nullptr);
    EXPECT_EQ(value, 7);
}

}  // namespace
