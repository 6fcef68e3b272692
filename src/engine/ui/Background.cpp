/*
 * Stores the picture on the element's RawImage, creating one only for a non-empty texture, so
 * clearing an element without an image adds no component.
 */
#include "engine/ui/Background.h"

#include "engine/media/RawImage.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SetBackgroundImage(GameObject& element, Texture picture) {
  RawImage* image = element.GetComponent<RawImage>();
  if (!image) {
    if (!picture) return;
    image = &element.AddComponent<RawImage>();
  }
  image->texture = picture;
  image->uvRect = {0, 0, 1, 1};
}

Texture BackgroundImage(const GameObject& element) {
  const RawImage* image = element.GetComponent<RawImage>();
  return image ? image->texture : Texture{};
}

}  // namespace Engine
