#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Graphic;
}

/// A short message over the interface: it pops in, stays a moment and fades out, then
/// destroys its object. Timed in unscaled time, so it plays while the game is stopped.
class ToastController : public engine::Component {
 public:
  ToastController();

  engine::Handle<engine::GameObject> text;  ///< carries the label

  /// Seconds from appearing to being destroyed.
  static constexpr float kPopSeconds = 0.15f, kHoldSeconds = 1.6f, kFadeSeconds = 0.4f;

  void SetText(const std::string& txt);
  const std::string& Text() const { return text_; }
  void Destroy();

  void Start() override;
  void Update() override;

 private:
  void Apply(float scale, float alpha);
  std::string text_;
  std::vector<engine::Graphic*> graphics_;  // the toast's pictures and label, faded together
  float age_ = 0;
};
