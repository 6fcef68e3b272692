#include <gtest/gtest.h>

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
  GameObject& object = manager.CreateScene("Casts").CreateUiObject("Object");
  std::vector<Component*> components{&object.Transform(),
                                     &object.AddComponent<Image>(),
                                     &object.AddComponent<Label>(),
                                     &object.AddComponent<Canvas>(),
                                     &object.AddComponent<LayoutElement>(),
                                     &object.AddComponent<HorizontalLayoutGroup>(),
                                     &object.AddComponent<GridLayoutGroup>(),
                                     &object.AddComponent<ContentSizeFitter>()};
  GameObject& plain = manager.CreateScene("Plain").CreateObject("Plain");
  components.push_back(&plain.Transform());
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

}  // namespace
}  // namespace Engine
