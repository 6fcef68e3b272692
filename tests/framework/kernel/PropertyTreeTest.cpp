/*
 * Checks the kernel's basic parts: lookup, merging and refusal in the property tree, the choice
 * between raising and reporting an error, change announcements, the counting semaphore and the
 * queue. The fixture records the console and installs an error policy, so a case can check either
 * the exception or the logged text. That policy is itself a property tree with one leaf, and cases
 * switch it with UsePolicy when they need the reporting form.
 */
#include "framework/kernel/PropertyTree.h"

#include <gtest/gtest.h>

#include "base/Console.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/ManagedQueue.h"
#include "framework/kernel/Semaphore.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello {
namespace {

/// Captures the engine console, and sets the exceptions policy for the test's duration.
class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
    UsePolicy("true");
  }
  void TearDown() override {
    UsePolicy("false");  // back to the state before any configuration: errors are only reported
    // Exceptions was handed a bare pointer to the diagnostics tree, and the sink captures this
    // fixture; both are let go here, before the members are destroyed.
    Exceptions::Deinitialize();
    Base::Console::SetSink(previous);
  }
  void UsePolicy(const std::string& throwExceptions) {
    // Builds a fresh tree on each call, so nothing from an earlier policy carries over. The member
    // owns it, as Initialize receives a bare pointer.
    diagnostics = std::make_shared<PropertyTree>();
    diagnostics->AddProperty("throwExceptions", throwExceptions);
    Exceptions::Initialize(diagnostics.get());
  }

  std::shared_ptr<PropertyTree> diagnostics;
  std::vector<std::string> console;
  Base::Console::Sink previous;
};

using PropertyTreeTest = KernelTest;

TEST_F(PropertyTreeTest, ResolvesPathsLevelByLevelAfterTheLiteralKey) {
  PropertyTree tree;
  // The slash is part of one key here. GetProperty tries that literal key first, while
  // ContainsPropertyKey walks the levels and finds no subtree a.
  tree.AddProperty("a/b", "literal");
  EXPECT_EQ(tree.GetProperty("a/b")->Value(), "literal");
  EXPECT_FALSE(tree.ContainsPropertyKey("a/b")) << "no subtree a holds a leaf b";

  auto a = std::make_shared<PropertyTree>();
  PropertyTree root;
  root.AddPropertyTree("a", a);
  a->AddProperty("b", "nested");
  EXPECT_TRUE(root.ContainsPropertyKey("a/b"));
  EXPECT_TRUE(root.ContainsKey("a"));
  EXPECT_EQ(root.GetProperty("a/b")->Value(), "nested");

  EXPECT_EQ(root.GetPropertyTree("a/x"), nullptr);
  EXPECT_TRUE(console.empty()) << "a missing last segment does not warn";
  // Here b is a leaf, so the walk stops after a with b/c left over, and that remainder is what the
  // warning quotes.
  EXPECT_EQ(root.GetPropertyTree("a/b/c"), nullptr);
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0], "Requested path b/c cannot be resolved in property tree ");
}

TEST_F(PropertyTreeTest, GetOrCreateAddsTheMissingPathAndReturnsTheStoredLeaf) {
  PropertyTree tree;
  // The second argument turns the lookup into get-or-create: subtree x and leaf y are made,
  // holding 5. Once the leaf exists the argument is ignored, so asking with 7 later still gives 6.
  auto leaf = tree.GetProperty("x/y", "5");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(tree.GetProperty("x/y"), leaf);
  leaf->SetValue("6");
  EXPECT_EQ(tree.GetProperty("x/y")->Value(), "6");
  EXPECT_EQ(tree.GetProperty("x/y", "7")->Value(), "6");
}

TEST_F(PropertyTreeTest, RejectsKeysTakenByTheOtherKindWithTheirMessages) {
  PropertyTree tree;
  tree.AddPropertyTree("node", std::make_shared<PropertyTree>());
  tree.AddProperty("leaf", "1");
  // The inner handler checks the message and rethrows, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          tree.AddProperty("node", "2");
        } catch (const ArgumentException& error) {
          EXPECT_STREQ(error.what(),
                       "A property with the same key 'node' already exists in the property tree. "
                       "Consider using AddOrUpdateProperty method if you want different "
                       "behaviour.");
          throw;
        }
      },
      ArgumentException);
  EXPECT_THROW(tree.AddPropertyTree("leaf", std::make_shared<PropertyTree>()), ArgumentException);

  // With raising switched off, the same refusal comes back as a null result and a log line.
  // Comparing rfind from position 0 with 0 tests for a prefix.
  UsePolicy("false");
  EXPECT_EQ(tree.AddProperty("leaf", "3"), nullptr);
  EXPECT_EQ(tree.GetProperty("leaf")->Value(), "1") << "a refused add changes nothing";
  EXPECT_EQ(console.back().rfind("Exception has not been thrown! A property with", 0), 0u);
}

TEST_F(PropertyTreeTest, ARemovedEntrysPlaceGoesToTheNextOneAdded) {
  PropertyTree tree;
  for (const char* key : {"a", "b", "c"}) tree.AddProperty(key, key);
  // Removing b frees the middle place and d fills it: a, b, c becomes a, d, c and not a, c, d.
  tree.RemoveProperty("b");
  tree.AddProperty("d", "d");
  std::string order;
  tree.Properties().ForEach([&](const std::string& key, const auto&) { order += key; });
  EXPECT_EQ(order, "adc");
}

TEST_F(PropertyTreeTest, UpdateMergesThenAnnouncesLeavesThenTheTree) {
  PropertyTree tree;
  auto number = tree.AddProperty("n", "1");
  tree.AddProperty("same", "s");
  auto sub = std::make_shared<PropertyTree>();
  tree.AddPropertyTree("gone", sub);
  tree.AddPropertyTree("kept", std::make_shared<PropertyTree>());

  // Each entry meets a different case: n changes from 1 to 2, same stays equal, gone turns a
  // subtree into a leaf through the text null, kept is refused because 3 is not null, and new
  // brings in a subtree.
  PropertyTree patch;
  patch.AddProperty("n", "2");
  patch.AddProperty("same", "s");
  patch.AddProperty("gone", "null");
  patch.AddProperty("kept", "3");
  auto lent = std::make_shared<PropertyTree>();
  patch.AddPropertyTree("new", lent);

  std::vector<std::string> events;
  Base::Lifetime lifetime;
  // The handler runs for n yet already sees new, the last entry of the patch, so announcements
  // wait for the whole merge.
  number->ValueChangedFrom.Connect(
      [&](std::string now, std::string before) {
        events.push_back(before + "->" + now);
        EXPECT_TRUE(tree.ContainsPropertyTreeKey("new")) << "the merge is complete";
      },
      lifetime);
  tree.ObjectChanged.Connect([&] { events.push_back("tree"); }, lifetime);
  tree.Update(patch);

  EXPECT_EQ(events, (std::vector<std::string>{"1->2", "tree"}));
  EXPECT_EQ(tree.GetProperty("gone")->Value(), "null");
  EXPECT_TRUE(tree.ContainsPropertyTreeKey("kept"));
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0],
            "The change from PropertyTree to Property is not supported for values other than "
            "'null'!");
  tree.GetPropertyTree("new")->AddProperty("k", "v");
  EXPECT_TRUE(lent->ContainsPropertyKey("k")) << "the patch's node is shared, not copied";
}

using ExceptionsTest = KernelTest;

TEST_F(ExceptionsTest, FollowsTheDiagnosticsLeafLive) {
  struct Case {
    const char* value;
    bool raises;
  };
  for (auto [value, raises] : {Case{"TRUE", true}, Case{"True", true}, Case{"false", false},
                               Case{"0", false}, Case{"yes", false}}) {
    UsePolicy(value);
    EXPECT_EQ(Exceptions::ThrowsExceptions(), raises) << value;
  }
  UsePolicy("true");
  // Written straight to the leaf without another Initialize, so the policy has to follow the leaf
  // and not a copy taken at start.
  diagnostics->GetProperty("throwExceptions")->SetValue("false");
  EXPECT_FALSE(Exceptions::ThrowsExceptions());

  std::vector<std::string> order;
  Base::Lifetime lifetime;
  Exceptions::WouldThrow().Connect([&](std::exception_ptr) { order.push_back("event"); }, lifetime);
  // Replaces the recording sink so that both notifications land in one list and their order can be
  // compared; TearDown puts the earlier sink back.
  Base::Console::SetSink([&](Base::Console::Level, std::string_view) { order.push_back("log"); });
  Exceptions::Throw(InvalidOperationException("x"));
  EXPECT_EQ(order, (std::vector<std::string>{"event", "log"}));

  Exceptions::Initialize(nullptr);
  EXPECT_TRUE(Exceptions::ThrowsExceptions()) << "no diagnostics section: errors are raised";
}

TEST(SmartProperty, AnnouncesOnlyRealChangesInOrder) {
  SmartProperty<int> value(1);
  std::vector<std::string> events;
  Base::Lifetime lifetime;
  value.ValueChanged.Connect([&](int now) { events.push_back("changed " + std::to_string(now)); },
                             lifetime);
  value.ValueChangedFrom.Connect(
      [&](int now, int before) {
        events.push_back("from " + std::to_string(before) + " " + std::to_string(now));
      },
      lifetime);
  value.SmartPropertyValueChanged.Connect([&](ISmartProperty<>&) { events.push_back("untyped"); },
                                          lifetime);
  value.SetValue(1);
  EXPECT_TRUE(events.empty());
  value.SetValue(2);
  // Update reports whether the value changed. The two Update calls and SendUpdateEvent together
  // add one round of entries, in which 2, the value handed over, appears as the one before: from 2
  // 3.
  EXPECT_TRUE(value.Update(3));
  EXPECT_FALSE(value.Update(3));
  value.SendUpdateEvent(2);
  EXPECT_EQ(events, (std::vector<std::string>{"changed 2", "from 1 2", "untyped", "changed 3",
                                              "from 2 3", "untyped"}));
  EXPECT_THROW(value.SetUntypedValue(std::string("x")), InvalidCastException);
  value.SetUntypedValue(4);
  EXPECT_EQ(value.Value(), 4);
}

TEST_F(ExceptionsTest, SemaphoreLocksOnceAndReportsAnExtraRelease) {
  Semaphore semaphore;
  int locked = 0, unlocked = 0;
  Base::Lifetime lifetime;
  semaphore.Locked.Connect([&] { ++locked; }, lifetime);
  semaphore.Unlocked.Connect([&] { ++unlocked; }, lifetime);
  // The count goes 0, 1, 2, 1, 0. Locked fires on leaving 0 and Unlocked on coming back to it, so
  // each is seen once.
  semaphore.Raise();
  semaphore.Raise();
  semaphore.Release();
  semaphore.Release();
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(unlocked, 1);
  UsePolicy("false");
  semaphore.Release();
  EXPECT_EQ(semaphore.Value(), 0);
  EXPECT_EQ(
      console.back(),
      "Exception has not been thrown! Semaphore exception: Value is 0 when trying to release");
}

TEST(ManagedQueue, RemovesFromTheMiddleKeepingOrder) {
  ManagedQueue<int> queue;
  for (int i = 1; i <= 4; ++i) queue.Enqueue(i);
  queue.RemoveAllMatching([](int value) { return value % 2 == 0; });
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3}));
  // After 2 and 4 are gone, removing 1 leaves 3 alone; dequeuing it empties the queue, and Peek on
  // an empty queue raises.
  EXPECT_TRUE(queue.Remove(1));
  EXPECT_EQ(queue.Dequeue(), 3);
  EXPECT_THROW(queue.Peek(), InvalidOperationException);
}

TEST_F(PropertyTreeTest, TheContainerViewIsRefusedAndOnlyTreesAreWrittenAsContainers) {
  PropertyTree tree;
  tree.AddProperty("a", "1");
  EXPECT_THROW(tree.Containers(), NotSupportedException);
  EXPECT_THROW(tree.ContainsContainerKey("a"), NotSupportedException);
  EXPECT_THROW(tree.AddContainer("b", std::make_shared<PropertyTree>()), NotSupportedException);
  EXPECT_THROW(tree.GetContainer("a"), NotSupportedException);
  EXPECT_THROW(tree.RemoveContainer("a"), NotSupportedException);
  EXPECT_EQ(tree.GetProperty("a")->Value(), "1") << "a refused call changes nothing";
  EXPECT_EQ(Json::GetJsonFromContainer(tree), Json::GetJsonFromPropertyTree(tree));
  EXPECT_THROW(Json::GetContainerFromJson("{}"), NotSupportedException);
}

}  // namespace
}  // namespace Tarvello
