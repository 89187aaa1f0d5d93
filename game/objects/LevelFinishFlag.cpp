#include "game/objects/LevelFinishFlag.h"
#include "game/state/Tags.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::RectTransform;

void LevelFinishFlag::Update() {
  if (finalmap && playermap) {
    engine::Vec3 flag = transform().position();
    finalmap->SetAnchoredPosition({flag.x, flag.y});
    float fx = finalmap->anchoredPosition().x;
    if (fx == 0) return;  // no share of nothing: the label keeps what it shows
    FitTrack(fx);
    float share = playermap->anchoredPosition().x / fx * 100;
    int p = static_cast<int>(std::lround(share));
    if (engine::Text* label = Completed.get()) label->SetText(p <= 100 ? std::to_string(p) + "%" : std::string());
    progress_ = std::clamp(p, 0, 100);
    return;
  }
  if (GameObject* flagMarker = scenes().FindWithTag(Tags::finalmap)) {
    finalmap = flagMarker->GetComponent<RectTransform>();
    if (GameObject* player = scenes().FindWithTag(Tags::playermap)) playermap = player->GetComponent<RectTransform>();
    if (GameObject* label = scenes().FindWithTag(Tags::completed)) Completed = label->GetComponentInChildren<engine::Text>(true);
  }
}

void LevelFinishFlag::FitTrack(float flagX) {
  // The markers sit on a track scaled so that the flag's x lands at its right end; each
  // marker is scaled back so that it keeps its own shape.
  if (flagX == fittedFor_) return;
  engine::Transform* track = finalmap->transform().parent();
  RectTransform* trackRect = track ? track->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!trackRect || trackRect->rect().w <= 0) return;
  fittedFor_ = flagX;
  float sx = trackRect->rect().w / flagX;
  track->SetLocalScale({sx, 1, 1});
  for (RectTransform* marker : {finalmap.get(), playermap.get()})
    if (marker && marker->transform().parent() == track) marker->transform().SetLocalScale({1 / sx, 1, 1});
}
