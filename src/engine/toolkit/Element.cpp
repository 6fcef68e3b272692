/*
 * Links elements into a tree: the parent's list owns each child, while the child holds only a
 * plain pointer back.
 */
#include "engine/toolkit/Element.h"

namespace Engine::Toolkit {

Element& Element::Add(std::unique_ptr<Element> child) {
  Element& added = *child;
  child->parent = this;
  children.push_back(std::move(child));
  return added;
}

Element* Element::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[static_cast<std::size_t>(index)].get();
}

}  // namespace Engine::Toolkit
