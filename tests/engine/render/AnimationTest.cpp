/*
 * Checks that sprite animation and particle bursts run on game time, and that drawing leaves the
 * game's state alone. The first cases build objects in the fixture's scene, step it with Frame()
 * at 60 frames a second and read back the sprite shown or the state of the particles. The last
 * case sets up two games of its own, differing only in render backend, and compares their end
 * states exactly. Frame counts carry the timing, so adding or dropping a Frame() call shifts the
 * checks after it.
 */
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"

using namespace engine;
using namespace rendertest;

namespace {

using AnimatorTest = RenderFixture;

TEST_F(AnimatorTest, FramesFollowGameTimeAndLoop) {
  auto& go = scene().CreateObject("coin");
  auto& body = scene().CreateObject("Sprite", &go.transform()).AddComponent<SpriteRenderer>();
  auto& anim = go.AddComponent<Animator>();
  Sprite red = sprites().Get("sprites/red"), blue = sprites().Get("sprites/blue"), quad = sprites().Get("sprites/quad");
  anim.AddState("spin", {red, blue, quad}, 0.1f);
  anim.Play("spin");
  EXPECT_EQ(body.sprite(), red) << "the first frame shows at once, on a child's renderer";
  // 60 frames a second: a frame of the animation every 6.
  struct Step {
    // Further frames to run since the previous check, not a total: the checks fall after 5, 6, 12,
    // 18 and 30 frames. At 30 frames 0.5 s have passed, five sprites on from red, and 5 mod 3 is
    // 2: quad.
    int frames;
    Sprite shown;
  } steps[] = {{5, red}, {1, blue}, {6, quad}, {6, red}, {12, quad}};
  int total = 0;
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) Frame();
    total += s.frames;
    EXPECT_EQ(body.sprite(), s.shown) << "after " << total << " frames";
  }
  anim.Play("spin");
  EXPECT_EQ(body.sprite(), quad) << "playing the same state goes on";
  anim.Play("spin", true);
  EXPECT_EQ(body.sprite(), red) << "unless restarted";
}

TEST_F(AnimatorTest, SpeedStatesThatStopAndUnknownNames) {
  auto& go = scene().CreateObject("player");
  auto& body = go.AddComponent<SpriteRenderer>();
  auto& anim = go.AddComponent<Animator>();
  anim.AddState("walk", "sprites/size/", 0);  // no frames: shows nothing, breaks nothing
  anim.AddState("die", {sprites().Get("sprites/red"), sprites().Get("sprites/blue")}, 0.1f, false);
  anim.speed = 2;
  anim.Play("die");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(body.sprite(), sprites().Get("sprites/blue")) << "twice as fast: 3 frames are 0.1 s of it";
  // A state counts as finished on reaching its last sprite, here at 0.1 s of the animation,
  // without waiting out that sprite's own 0.1 s.
  EXPECT_TRUE(anim.finished());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(body.sprite(), sprites().Get("sprites/blue")) << "stays on its last frame";
  // Emptied so that the message found below can only come from the Play() that follows.
  Log::ClearRecord();
  anim.Play("fly");
  EXPECT_EQ(anim.currentState(), "die");
  EXPECT_TRUE(Log::Contains("has no state \"fly\""));
  anim.Play("walk");
  Frame();
  EXPECT_EQ(anim.currentState(), "walk");
}

using ParticleTest = RenderFixture;

TEST_F(ParticleTest, ABurstLivesItsLifetimeOnTheEffectsStreamAlone) {
  // Copies taken before the burst exists: drawing from a copy later gives the number the live
  // stream would give next had nobody used it.
  Random before = ctx.random;
  Random effects = ctx.effectsRandom;
  auto& go = scene().CreateObject("boom");
  go.transform().SetPosition({3, 4, 0});
  ParticleBurst* made;
  {
    Scene::BuildScope build(scene());  // fields set before it awakes and plays
    made = &go.AddComponent<ParticleBurst>();
    made->minLifetime = made->maxLifetime = 0.5f;
  }
  ParticleBurst& burst = *made;
  EXPECT_EQ(burst.aliveCount(), 20);
  EXPECT_EQ(burst.particles()[0].position, (Vec2{3, 4}));
  EXPECT_EQ(ctx.random.NextU32(), before.NextU32()) << "the game's stream is untouched";
  EXPECT_NE(ctx.effectsRandom.NextU32(), effects.NextU32());
  Frame();
  EXPECT_NE(burst.particles()[0].position, (Vec2{3, 4})) << "they move on game time";
  ctx.time.timeScale = 0;
  Vec2 held = burst.particles()[0].position;
  Frame();
  EXPECT_EQ(burst.particles()[0].position, held) << "and stop while the game is paused";
  ctx.time.timeScale = 1;
  // The paused frame adds nothing to the burst's age: 1 frame before it and 27 after it make 28.
  for (int i = 0; i < 27; ++i) Frame();
  EXPECT_TRUE(burst.isAlive()) << "28/60 s old";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(burst.isAlive()) << "31/60 s old: past its half second";
}

TEST_F(ParticleTest, ABurstThatIsDoneCanTakeItsObjectWithIt) {
  auto& go = scene().CreateObject("boom");
  {
    Scene::BuildScope build(scene());
    auto& burst = go.AddComponent<ParticleBurst>();
    burst.destroyWhenDone = true;
    burst.minLifetime = burst.maxLifetime = 0.1f;
  }
  Handle<GameObject> h(&go);
  // 0.1 s is six frames, so the checks after 5 and 8 frames lie on either side of the end, clear
  // of rounding at the sixth.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(h);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(h) << "destroyed once its last particle died";
}

/// Drawing must not change the game: the same scene run with and without pictures
/// ends in the same state, to the bit.
TEST(RenderDeterminism, DrawingChangesNothingInTheGame) {
  // One complete game with a context of its own, so that neither run can use up the other's random
  // numbers. ctx is declared before scenes, which is constructed from it.
  struct Run {
    Context ctx;
    SceneManager scenes{ctx};
    Vec2 last;
    std::uint32_t next = 0;
    std::string shown;
    void Go(RenderBackend& backend) {
      InstallRender(scenes);
      SpriteLibrary::Of(scenes).SetAssetRoot(Fixtures());
      SpriteLibrary::Of(scenes).SetCacheFolder("");
      scenes.Register("S", [](Scene& s) {
        auto& cam = s.CreateObject("cam");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 5.5f;
        auto& p = s.CreateObject("p");
        auto& r = p.AddComponent<SpriteRenderer>("sprites/red");
        auto& a = p.AddComponent<Animator>();
        a.AddState("a", "sprites/", 0);
        a.AddState("b", {r.sprite(), SpriteLibrary::Of(s.manager()).Get("sprites/blue")}, 0.05f);
        a.Play("b");
        auto& burst = s.CreateObject("burst").AddComponent<ParticleBurst>();
        burst.count = 50;
      });
      scenes.LoadSceneNow("S");
      for (int i = 0; i < 40; ++i) {
        scenes.Simulate(5, (i + 1) / 60.0);
        backend.Render(scenes);
        scenes.SwitchIfPending();
      }
      auto* burst = scenes.active().FindObjectOfType<ParticleBurst>();
      last = burst->particles().back().position;
      // Shows whether anything used the streams: an extra draw from one of them while rendering
      // would move it on and, but for a coincidence, change the combined value.
      next = ctx.effectsRandom.NextU32() ^ ctx.random.NextU32();
      shown = scenes.active().FindObjectOfType<SpriteRenderer>()->sprite().name();
    }
  };
  Run drawn, headless;
  auto offscreen = CreateOffscreenBackend(380, 220);
  auto none = CreateNullBackend(380, 220);
  drawn.Go(*offscreen);
  headless.Go(*none);
  EXPECT_EQ(drawn.last, headless.last);
  EXPECT_EQ(drawn.next, headless.next);
  EXPECT_EQ(drawn.shown, headless.shown);
}

}  // namespace
