#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/MethodArgs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct AudioClip;
class SceneManager;

/// A clickable control. A click is a press and a release over the same button with
/// the same pointer, while it is interactable. A click plays `clickSound` (through the
/// context's audio), then makes the calls by method name (delivered to the target object
/// as SendMessage does), then calls the listeners, in the order they were added.
/// The look follows the state: pressed (held by a pointer that is over it), disabled
/// (not interactable) or normal, as a tint of the target graphic or a sprite swap.
/// A button joins the interface (UiSystem::buttons) when it wakes.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  Transition transition = Transition::ColorTint;
  /// The graphic whose look changes; the object's own Graphic when not set.
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Sprite pressedSprite;   ///< SpriteSwap: shown while pressed (the default Sprite: no swap)
  Sprite disabledSprite;  ///< SpriteSwap: shown while not interactable
  const AudioClip* clickSound = nullptr;
  float clickVolume = 1;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Held down by a pointer that is over it.
  bool isPressed() const { return (pressedMask_ & insideMask_) != 0; }

  /// On click: `target`'s components that registered `method` are called with `args`.
  void AddCall(GameObject& target, std::string method, std::vector<Arg> args = {});
  /// On click: the member `fn` of `target` (delivered to its object as above). A
  /// misspelt member does not compile; one `target` never registered is reported once.
  template <class T, class R, class... P, class... A>
  void AddCall(T& target, R (T::*fn)(P...), A&&... args) {
    if (const std::string* name = target.Resolve(fn, "a button call"))
      AddCall(target.gameObject(), *name, ArgsFor<P...>::Pack(std::forward<A>(args)...));
  }
  void AddListener(std::function<void()> fn);
  void RemoveAllCalls() { calls_.clear(); }
  void RemoveAllListeners() { listeners_.clear(); }

  /// A click, as from a pointer: false (and nothing happens) unless the button is
  /// active, enabled and interactable.
  bool Press();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  struct Call {
    Handle<GameObject> target;
    std::string targetName;  // for the log line once the target is gone
    std::string method;
    std::vector<Arg> args;
  };
  static std::uint32_t Bit(int pointerId);
  void ApplyLook();
  Graphic* ResolveTarget();

  bool interactable_ = true;
  std::uint32_t pressedMask_ = 0;  // pointers that went down on this button and are still down
  std::uint32_t insideMask_ = 0;   // pointers over it
  std::vector<Call> calls_;
  std::vector<std::function<void()>> listeners_;
};

/// Clicks the first (in creation order) active, enabled, interactable and not
/// scaled-away Button whose object is named `name`, in the loaded scene or among the
/// kept objects. False, with a log line, when there is none. For tests and scripted runs.
bool ClickButtonByName(SceneManager& scenes, std::string_view name);

}  // namespace engine
