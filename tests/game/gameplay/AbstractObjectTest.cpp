/*
 * Checks that an AbstractObject records the event listeners added through it and takes them off
 * the Director's dispatcher when it is destroyed or told to. Listening registers two in its
 * constructor, the tests dispatch events through the object or the dispatcher, and variables
 * captured by reference show what was heard.
 */
#include "game/gameplay/AbstractObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

class Listening : public AbstractObject {
public:
    explicit Listening(int& heard) {
        // Steps of 1 and 10 make the sum tell which listeners ran: 11 means that each ran once.
        // The counter is captured by reference, so it must outlive the object.
        addCustomEventListener("ping", [&heard](ve::EventCustom*) { ++heard; });
        addCustomEventListener("ping", [&heard](ve::EventCustom*) { heard += 10; });
    }
};

class AbstractObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ve::Director::resetInstance(); }
    void TearDown() override { ve::Director::resetInstance(); }

    static ve::EventDispatcher& dispatcher() {
        // Fetched anew on each call, because resetInstance() puts an end to the earlier Director.
        return *ve::Director::getInstance()->getEventDispatcher();
    }
};

TEST_F(AbstractObjectTest, ListenersLiveExactlyAsLongAsTheObject) {
    int heard = 0;
    std::unique_ptr<AbstractObject> object = std::make_unique<Listening>(heard);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 11);
    object.reset();  // through the base
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 11);
    EXPECT_EQ(dispatcher().getListenerCount("ping"), 0u);
}

TEST_F(AbstractObjectTest, RemovingListenersForgetsThem) {
    int heard = 0;
    Listening object(heard);
    ASSERT_EQ(object.getEventListenersCount(), 2u);
    ve::EventListenerCustom* extra =
        object.addCustomEventListener("pong", [&heard](ve::EventCustom*) { heard += 100; });
    // The record falls from three listeners back to the two of the constructor.
    object.removeEventListener(extra);
    EXPECT_EQ(object.getEventListenersCount(), 2u);
    object.dispatchCustomEvent("pong");
    EXPECT_EQ(heard, 0);

    object.removeAllEventListeners();
    EXPECT_EQ(object.getEventListenersCount(), 0u);
    object.dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 0);
}

TEST_F(AbstractObjectTest, FixedPriorityListenersAreRecordedToo) {
    int heard = 0;
    std::vector<int> order;
    {
        AbstractObject object;
        object.addEventListenerWithFixedPriority(
            ve::EventListenerCustom::create("ping",
                                            [&order](ve::EventCustom*) { order.push_back(2); }),
            2);
        // Added second but heard first: its place is ahead of fixed priority 2, whatever the order
        // of adding.
        object.addCustomEventListener("ping", [&order](ve::EventCustom*) { order.push_back(1); });
        object.dispatchCustomEvent("ping");
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
    }
    // The end of the scope has destroyed the object, so neither listener hears this.
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(heard, 0);
}

}  // namespace
