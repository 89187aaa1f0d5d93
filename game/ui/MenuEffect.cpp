/*
 * Hides an image, then shows it and starts its animation after a random delay, so several of these
 * on one menu do not move in step.
 */
#include "game/ui/MenuEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"

MenuEffect::MenuEffect() { Method("start", &MenuEffect::start); }

void MenuEffect::Start() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  Invoke(&MenuEffect::start, random().Value());
}

void MenuEffect::start() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image) image->SetEnabled(true);
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
    animator->speed = 0.1f + 0.2f * random().Value();
    if (image && !animator->frameSink) {
      // The sink holds a handle rather than the plain pointer, so a frame that arrives after the
      // image is gone is dropped. A sink that is already set is kept.
      engine::Handle<engine::Image> target = image;
      animator->frameSink = [target](const engine::Sprite& s) {
        if (engine::Image* i = target.get()) i->sprite = s;
      };
    }
    animator->Play("Menu_Effect");
  }
}
