/*
 * Checks two ways of calling code indirectly: messages sent to game objects by action name, and
 * typed events with subscribers. Receivers register their actions in describe and log what
 * arrives, so a test can tell who was reached and with which argument. The event tests cover
 * subscribers that leave during a raise, and class-wide state that returns to its initial value
 * when the world is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/data/Types.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

struct Receiver : Component {
    std::vector<std::string> got;
    // Tenths of a second keep the fraction visible in an integer: 1.5 is logged as "Pause 15" and
    // an int 2 as "Pause 20".
    void Pause(float seconds) { got.push_back("Pause " + std::to_string(static_cast<int>(seconds * 10))); }
    void Despawn() { got.push_back("Despawn"); }
    void Named(std::string s) { got.push_back("Named " + s); }
    // A message finds a method through the string registered here, not through the C++ name.
    void describe(Fields& f) {
        f.action("Pause", &Receiver::Pause);
        f.action("Despawn", &Receiver::Despawn);
        f.action("Named", &Receiver::Named);
    }
};

// Registers no action; a broadcast must pass over it and still reach the others.
struct Deaf : Component {};

TEST(MessagesTest, BroadcastReachesActiveDescendantsThatRegisteredTheAction) {
    test::TestWorld tw;
    GameObject* root = tw.Create("root");
    GameObject* child = tw.Create("child");
    GameObject* hidden = tw.Create("hidden");
    child->transform()->SetParent(root->transform());
    hidden->transform()->SetParent(child->transform());
    auto* r1 = root->AddComponent<Receiver>();
    root->AddComponent<Deaf>();
    auto* r2 = child->AddComponent<Receiver>();
    auto* r3 = hidden->AddComponent<Receiver>();
    // Deactivated only after its receiver was added, so its silence comes from being inactive and
    // not from lacking the action.
    hidden->SetActive(false);

    root->BroadcastMessage("Pause", 1.5f);
    root->BroadcastMessage("Pause", 2);  // an int argument reaches a float action
    child->BroadcastMessage("Named", std::string("x"));
    // No receiver registered this name, and the broadcast simply has no effect.
    root->BroadcastMessage("NoSuchMessage");
    child->SendMessage("Despawn");

    EXPECT_EQ(r1->got, (std::vector<std::string>{"Pause 15", "Pause 20"}));
    EXPECT_EQ(r2->got, (std::vector<std::string>{"Pause 15", "Pause 20", "Named x", "Despawn"}));
    EXPECT_TRUE(r3->got.empty()) << "inactive objects hear nothing";
}

TEST(EventsTest, SubscribersRunInOrderAndMayUnsubscribeWhileRaised) {
    Event<int> e;
    std::vector<int> calls;
    // Declared ahead of the first lambda, which captures it by reference and so reads the real
    // token when raised, not this 0.
    Event<int>::Token second = 0;
    const auto first = e.Subscribe([&](int v) {
        calls.push_back(v);
        e.Unsubscribe(second);  // the copy being raised still calls it this time
    });
    second = e.Subscribe([&](int v) { calls.push_back(v * 10); });
    Event<int>::Token self = 0;
    self = e.Subscribe([&](int v) {
        calls.push_back(v * 100);
        e.Unsubscribe(self);
    });
    e.Raise(1);
    // Only the first subscriber is left and logs 2. It unsubscribes the second token again, which
    // must be harmless.
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 100, 2}));
    EXPECT_TRUE(e.HasSubscribers());
    e.Unsubscribe(first);
    EXPECT_FALSE(e.HasSubscribers());
}

struct Tally {
    static inline ClassWideEvent<int> onDestroyedUnit;
    static inline ClassWide<int> cashEarned{0};
};

TEST(EventsTest, ClassWideStateIsResetWhenTheWorldGoes) {
    {
        test::TestWorld tw;
        Tally::onDestroyedUnit.Subscribe([](int cash) { Tally::cashEarned += cash; });
        Tally::onDestroyedUnit.Raise(25);
        EXPECT_EQ(Tally::cashEarned, 25);
    }
    EXPECT_FALSE(Tally::onDestroyedUnit.HasSubscribers());
    EXPECT_EQ(Tally::cashEarned, 0);
}

}  // namespace
}  // namespace gp
