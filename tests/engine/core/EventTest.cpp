// Events: subscription order, removal and addition while raising, subscriptions that clean up.
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, int> event;
    std::vector<int> calls;
    Subscription a = event.Subscribe([&](int x, int y) { calls.push_back(x * 10 + y); });
    Subscription b = event.Subscribe([&](int x, int y) { calls.push_back(-(x * 10 + y)); });
    event.Invoke(1, 2);
    EXPECT_EQ(calls, (std::vector<int>{12, -12}));
}

TEST(EventTest, RemovalWhileRaisingSkipsTheRemovedHandler) {
    Event<> event;
    std::vector<int> calls;
    Subscription second;
    Subscription first = event.Subscribe([&] {
        calls.push_back(1);
        second.Reset(); // a later handler removed by an earlier one is not called
        first.Reset();  // and a handler may remove itself
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    Subscription third = event.Subscribe([&] { calls.push_back(3); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, HandlerAddedWhileRaisingWaitsForTheNextRaise) {
    Event<> event;
    std::vector<int> calls;
    Subscription added;
    Subscription first = event.Subscribe([&] {
        calls.push_back(1);
        if (!added.IsActive()) {
            added = event.Subscribe([&] { calls.push_back(2); });
        }
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(EventTest, SubscriptionsEndWithTheirOwnerAndOutliveTheirEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        Subscription scoped = event->Subscribe([&] { ++calls; });
        event->Invoke();
    }
    event->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event->HasHandlers());

    Subscription survivor = event->Subscribe([&] { ++calls; });
    Subscription moved = std::move(survivor);
    event.reset();
    EXPECT_FALSE(moved.IsActive());
    moved.Reset(); // the event is gone: nothing to do, nothing to crash
}

} // namespace engine::test
