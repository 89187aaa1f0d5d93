/*
 * Fades an image out at a fixed step per frame, then disables it, after which Update returns
 * early.
 */
#include "game/ui/SceneFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void SceneFadeOut::Awake() {
  // Replaces any speed set before Awake.
  FadeOutSpeed = 0.03f;
  FadeLayer = gameObject().GetComponent<engine::Image>();
  transform().SetLocalScale({1, 1, 1});
}

void SceneFadeOut::Update() {
  engine::Image* layer = FadeLayer.get();
  if (!layer || !layer->enabled()) return;
  if (layer->color.a > 0)
    layer->color.a -= FadeOutSpeed;
  else
    layer->SetEnabled(false);
}
