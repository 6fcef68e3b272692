#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

struct Casts {
  const char* target;
  const void* (*remembered)(Component*);
  const void* (*dynamic)(Component*);
};

template <typename T>
Casts CastTo(const char* name) {
  return {name, [](Component* c) -> const void* { return ComponentCast<T>(c); },
          [](Component* c) -> const void* { return dynamic_cast<T*>(c); }};
}

TEST(ComponentCast, AgreesWithDynamicCastOnceRememberedAndAcrossInterfaces) {
  SceneManager manager;
  std::vector<Component*> components;
  // Two objects of each kind: what is remembered from the one holds for the other.
  for (int copy = 0; copy < 2; ++copy) {
    GameObject& object = manager.CreateScene("Casts").CreateUiObject("Object");
    components.insert(
        components.end(),
        {&object.Transform(), &object.AddComponent<Image>(), &object.AddComponent<Label>(),
         &object.AddComponent<Canvas>(), &object.AddComponent<LayoutElement>(),
         &object.AddComponent<HorizontalLayoutGroup>(), &object.AddComponent<GridLayoutGroup>(),
         &object.AddComponent<ContentSizeFitter>()});
    GameObject& plain = manager.CreateScene("Plain").CreateObject("Plain");
    components.push_back(&plain.Transform());
  }
  // Interfaces beside the component base (a layout provider in a label sits at an offset), a
  // base of several types and exact types; each pair twice, the second from memory, in an order
  // that lets the types take each other's places in the memo.
  const std::vector<Casts> casts{CastTo<Graphic>("Graphic"),
                                 CastTo<LayoutProvider>("LayoutProvider"),
                                 CastTo<LayoutController>("LayoutController"),
                                 CastTo<LayoutGroup>("LayoutGroup"),
                                 CastTo<RectTransform>("RectTransform"),
                                 CastTo<Transform>("Transform"),
                                 CastTo<Canvas>("Canvas")};
  for (int round = 0; round < 2; ++round)
    for (const Casts& cast : casts)
      for (std::size_t i = 0; i < components.size(); ++i)
        EXPECT_EQ(cast.remembered(components[i]), cast.dynamic(components[i]))
            << cast.target << " of component " << i << " in round " << round;
  EXPECT_EQ(ComponentCast<Label>(static_cast<Component*>(nullptr)), nullptr);
}

// An interface held as a virtual base: where it lies from the component base depends on the
// class that holds it last, and differs while a base class is being built or torn down inside
// a derived one.
struct Shown {
  virtual ~Shown() = default;
  int shown = 1;
};

struct SharedShown : Component, virtual Shown {
  SharedShown() { agreedWhileBuilt = Agrees(); }
  ~SharedShown() override {
    if (teardownVerdict) *teardownVerdict = Agrees();
  }
  bool Agrees() {
    Component* self = this;
    return ComponentCast<Shown>(self) == dynamic_cast<Shown*>(self) &&
           ComponentCast<SharedShown>(self) == dynamic_cast<SharedShown*>(self);
  }
  bool agreedWhileBuilt = false;
  static inline bool* teardownVerdict = nullptr;  // where a destructor tells whether it agreed
};

struct WideShown : SharedShown {
  char padding[48] = {};
};

TEST(ComponentCast, FindsVirtualBasesWhereverTheyLie) {
  // An object of the base class alone first, so that its layout is remembered before the
  // derived class builds and tears down a base of that class.
  auto alone = std::make_unique<SharedShown>();
  auto wide = std::make_unique<WideShown>();
  EXPECT_TRUE(alone->agreedWhileBuilt);
  EXPECT_TRUE(wide->agreedWhileBuilt);
  for (int round = 0; round < 2; ++round)
    for (Component* component :
         {static_cast<Component*>(alone.get()), static_cast<Component*>(wide.get())}) {
      EXPECT_EQ(ComponentCast<Shown>(component), dynamic_cast<Shown*>(component)) << round;
      EXPECT_EQ(ComponentCast<WideShown>(component), dynamic_cast<WideShown*>(component));
    }
  bool agreedWhileTornDown = false;
  SharedShown::teardownVerdict = &agreedWhileTornDown;
  wide.reset();
  SharedShown::teardownVerdict = nullptr;
  EXPECT_TRUE(agreedWhileTornDown);
  EXPECT_TRUE(alone->Agrees());
}

// Many component types, more than the memo has places for, that hold an interface before or
// after the component base, as a virtual base, or not at all.
struct Counted {
  virtual ~Counted() = default;
  int counted = 0;
};
struct VirtuallyCounted : virtual Counted {};
template <int N, int Place>
struct Nothing {};

template <int N>
struct Numbered
    : std::conditional_t<N % 4 == 1, Counted, Nothing<N, 0>>,
      Component,
      std::conditional_t<N % 4 == 2, Counted,
                         std::conditional_t<N % 4 == 3, VirtuallyCounted, Nothing<N, 1>>> {
  char padding[N % 5 * 8 + 1] = {};
};

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> made;
  (made.push_back(std::make_unique<Numbered<N>>()), ...);
  return made;
}

TEST(ComponentCast, AgreesWithDynamicCastWhileThreadsFillTheMemo) {
  const auto components = MakeNumbered(std::make_integer_sequence<int, 90>());
  constexpr int Threads = 6;
  constexpr int Rounds = 200;
  std::atomic<int> disagreed{0}, converted{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < Rounds; ++round)
        for (std::size_t i = 0; i < components.size(); ++i) {
          // Each thread walks the list from a place of its own, so that types meet in the memo.
          const std::size_t at = (i + static_cast<std::size_t>(t) * 17) % components.size();
          Component* component = components[at].get();
          Counted* cast = ComponentCast<Counted>(component);
          if (cast != dynamic_cast<Counted*>(component)) disagreed.fetch_add(1);
          if (cast && cast->counted == 0) converted.fetch_add(1);
        }
    });
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(disagreed.load(), 0);
  // Three types in four hold the interface.
  EXPECT_EQ(converted.load(), Threads * Rounds * 67);
}

}  // namespace
}  // namespace Engine
