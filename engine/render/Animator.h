#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

/// Flip-book animation: named states, each a list of frames shown `frameTime` seconds
/// apiece (on game time, times `speed`), looping or stopping on the last frame. It sets
/// the sprite of the SpriteRenderer on its object (or the first one among its
/// children), so headless runs show the same frames.
class Animator : public Component {
 public:
  struct State {
    std::string name;
    std::vector<Sprite> frames;
    float frameTime = 0.1f;
    bool loop = true;
  };

  float speed = 1;
  /// Where frames go; null: found on the first frame.
  Handle<SpriteRenderer> target;
  /// When set, frames go here instead (an interface picture, for one).
  std::function<void(const Sprite&)> frameSink;

  void AddState(std::string name, std::vector<Sprite> frames, float frameTime = 0.1f, bool loop = true);
  /// Frames "<prefix>0" ... "<prefix>(count-1)" from the sprite library.
  void AddState(std::string name, std::string_view framePrefix, int count, float frameTime = 0.1f,
                bool loop = true);
  bool HasState(std::string_view name) const { return Find(name) >= 0; }

  /// Shows `state` from its first frame. The state already playing goes on unless
  /// `restart`. An unknown name is logged and changes nothing.
  void Play(std::string_view state, bool restart = false);
  /// The playing state's name; empty before the first Play.
  std::string_view currentState() const;
  int frameIndex() const { return frame_; }
  /// A state that does not loop has reached its last frame.
  bool finished() const;

  void Update() override;

 private:
  int Find(std::string_view name) const;
  void Show();
  std::vector<State> states_;
  int current_ = -1;
  int frame_ = 0;
  float elapsed_ = 0;
};

}  // namespace engine
