/*
 * Plays named lists of sprites by turning accumulated game time into a frame index. Play picks a
 * state and rewinds it, Update advances the clock, and both leave it to Show to send the frame to
 * frameSink or a SpriteRenderer. The playing state is kept as an index into states_.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::AddState(std::string name, std::vector<Sprite> frames, float frameTime, bool loop) {
  // Looked up before `name` is moved from. A known name is replaced in its own slot, so current_
  // still points at the same state.
  int at = Find(name);
  State s{std::move(name), std::move(frames), frameTime > 0 ? frameTime : 0.1f, loop};
  if (at >= 0)
    states_[static_cast<std::size_t>(at)] = std::move(s);
  else
    states_.push_back(std::move(s));
}

void Animator::AddState(std::string name, std::string_view prefix, int count, float frameTime, bool loop) {
  SpriteLibrary& lib = SpriteLibrary::Of(scenes());
  std::vector<Sprite> frames;
  for (int i = 0; i < count; ++i) frames.push_back(lib.Get(std::string(prefix) + std::to_string(i)));
  AddState(std::move(name), std::move(frames), frameTime, loop);
}

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view Animator::currentState() const {
  return current_ >= 0 ? std::string_view(states_[static_cast<std::size_t>(current_)].name) : std::string_view();
}

bool Animator::finished() const {
  if (current_ < 0) return false;
  const State& s = states_[static_cast<std::size_t>(current_)];
  // With 4 frames this is true from index 3 on, as soon as the last frame shows, not after its
  // time has run out.
  return !s.loop && frame_ >= static_cast<int>(s.frames.size()) - 1;
}

void Animator::Play(std::string_view state, bool restart) {
  int at = Find(state);
  if (at < 0) {
    Log::Error("animator on \"" + gameObject().name() + "\" has no state \"" + std::string(state) + "\"");
    return;
  }
  if (at == current_ && !restart) return;
  current_ = at;
  frame_ = 0;
  elapsed_ = 0;
  Show();
}

void Animator::Show() {
  if (current_ < 0) return;
  const State& s = states_[static_cast<std::size_t>(current_)];
  if (s.frames.empty()) return;
  if (frameSink) {
    frameSink(s.frames[static_cast<std::size_t>(frame_)]);
    return;
  }
  // The object's own renderer wins over its children's. The find is kept in target, so later
  // frames skip the search.
  if (!target) {
    SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
    if (!r) r = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    target = r;
    if (!target) return;
  }
  target->SetSprite(s.frames[static_cast<std::size_t>(frame_)]);
}

void Animator::Update() {
  if (current_ < 0) return;
  const State& s = states_[static_cast<std::size_t>(current_)];
  int n = static_cast<int>(s.frames.size());
  if (n == 0) return;
  elapsed_ += time().deltaTime * speed;
  // A negative speed can run the clock back only as far as the first frame.
  if (elapsed_ < 0) elapsed_ = 0;
  // A hair of slack: six 1/60 s frames make 0.1 s even when the float sum falls short.
  long long f = static_cast<long long>(std::floor(elapsed_ / s.frameTime + 1e-4f));
  // With 4 frames and f = 6, a loop shows 6 % 4 = 2, while a state that stops stays on 3.
  int next = s.loop ? static_cast<int>(f % n) : static_cast<int>(f < n - 1 ? f : n - 1);
  // Dropping whole rounds keeps elapsed_ small, so adding a short deltaTime does not lose
  // precision in a long loop.
  if (s.loop && elapsed_ >= s.frameTime * static_cast<float>(n)) elapsed_ = std::fmod(elapsed_, s.frameTime * n);
  if (next != frame_) {
    frame_ = next;
    Show();
  }
}

}  // namespace engine
