#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Button;
class Canvas;
class FontCache;
class SceneManager;

/// The interface of a running game: its canvases (of the loaded scene and of the kept
/// objects alike), the window size it is laid out for, the fonts, and the delivery of
/// pointer events. One per scene manager, a system of the kept-objects scene made
/// on first use; the frame loop calls BeforeUpdate once a frame, after
/// the physics steps and before any Update.
///
/// Pointer events (Input::pointerEvents of the frame, in order) go to the object of the
/// topmost hit-testable graphic under the pointer: canvases by sorting order, then the
/// hierarchy's draw order. Each pointer is tracked on its own, so a finger can hold one
/// control while another taps a second one. For each pointer:
/// - press: enter (see below), then down to the first object from the hit upward that
///   has a down handler (else a click handler): that object holds the press; the first
///   object with a drag handler holds the drag;
/// - move: enter/exit as the pointer crosses objects (the mouse always, a finger only
///   while pressed), then a drag to the drag holder when the pointer is down;
/// - release: up to the press holder, a click when the hit's click holder is the press
///   holder, then (a finger) exit from everything it was over.
/// Enter and exit go to every object between the old or new hit and their common parent.
/// Only active, enabled components receive events.
///
/// Drawing: the window and offscreen backends call DrawOverlay after the world; it
/// builds the draw list (BuildUiDrawList) and paints it. Nothing of this runs headless.
class UiSystem final : public SceneSystem, public ScreenOverlay {
 public:
  static constexpr int kMaxPointers = 16;

  explicit UiSystem(SceneManager& scenes);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The interface of `scenes`, made when there is none yet.
  static UiSystem& Of(SceneManager& scenes);
  /// As Of, without making one.
  static UiSystem* Find(SceneManager& scenes);

  void BeforeUpdate() override;
  /// Paints the interface of the loaded scene and of the kept objects, back to front.
  void DrawOverlay(Painter& painter) override;

  /// The window size in pixels the interface is laid out and hit-tested for: the
  /// context's platform screen size when pointer events arrive, and the drawn size
  /// (BuildUiDrawList sets it). The context's reference size until then.
  Vec2 viewport() const { return viewport_; }
  /// Sets the window size, and the view the canvases are laid out on in it.
  void SetViewport(Vec2 pixels);
  /// Where root canvases are laid out, in window pixels: the main camera's view when its
  /// shape is fixed (the bars around it stay clear of the interface), else the window.
  Rect layoutArea() const { return area_; }

  /// The object of the topmost hit-testable graphic under `screen`, or null.
  GameObject* Raycast(Vec2 screen);
  /// Delivers pointer events in order (BeforeUpdate does it with the frame's input).
  void DeliverPointerEvents(const std::vector<Input::PointerEvent>& events);
  /// Whether a pointer is down, and the object that holds its press (null if none).
  bool pointerDown(int id) const;
  GameObject* pointerPress(int id) const;

  FontCache& fonts();

  // Canvases join and leave as they wake and are destroyed.
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  /// Buttons join as they wake (the keyboard's focus looks among them, not among all
  /// the objects of the scenes).
  void AddButton(Button& b);
  /// Every live button that woke, in the order they woke; the destroyed ones are dropped
  /// by each call.
  const std::vector<Handle<Button>>& buttons();
  /// Active root canvases in drawing order (lowest sortingOrder first; ties: first made
  /// first). The list is rebuilt by each call and reused.
  const std::vector<Canvas*>& SortedCanvases();

 private:
  struct Pointer {
    bool known = false;
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Handle<GameObject> over;   // the hit object the enter/exit events last went to
    Handle<GameObject> press;  // holds the press
    Handle<GameObject> drag;   // holds the drag
  };
  void Press(int id, Pointer& p, Vec2 at);
  void Move(int id, Pointer& p, Vec2 at, Vec2 delta);
  void Release(int id, Pointer& p, Vec2 at, bool allowClick);
  void MoveOver(int id, Pointer& p, GameObject* hit);
  PointerEventData Data(int id, const Pointer& p, GameObject* hit, Vec2 delta) const;

  struct TextTexture {
    std::uint64_t textId = 0;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::uint64_t drawn = 0;  // the last drawing that used it
  };
  SDL_Texture* TextureFor(SDL_Renderer* renderer, const UiDrawCommand& c);

  SceneManager& scenes_;
  Vec2 viewport_;
  Rect area_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Handle<Button>> buttons_;
  std::array<Pointer, kMaxPointers> pointers_;
  std::unique_ptr<FontCache> fonts_;
  // Drawing. Text textures belong to the renderer that made them and die with it.
  UiDrawList drawList_;
  SDL_Renderer* textRenderer_ = nullptr;
  const void* textAtlas_ = nullptr;
  std::vector<TextTexture> textTextures_;
  std::uint64_t drawCount_ = 0;
};

}  // namespace engine
