// The level progress marker ("playermap") follows the player, also when it appears after
// the level has started.
#include "engine/ui/RectTransform.h"
#include "tests/game/player/PlayerWorld.h"

using namespace playertest;

namespace {

using PlayerMapMarker = PlayerWorld;

TEST_F(PlayerMapMarker, AMarkerThatAppearsLaterIsFoundAndFollowsThePlayer) {
  BuildFlat();
  app.input().QueueKey(engine::Key::Right, true);
  Frames(30);
  engine::GameObject& marker = app.scenes().active().CreateObject("progress");
  auto& rect = engine::RectTransform::Of(marker);
  marker.SetTag("playermap");
  Frames(2);
  const engine::Vec3 p = player->transform().localPosition();
  EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(p.x, p.y));
  EXPECT_GT(p.x, 3.0f) << "the player walked";
}

}  // namespace
