#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

class ABButtonsController;

/// One of the on-screen A and B buttons: forwards presses, releases and a pressed finger
/// sliding onto it to the shared ABButtonsController (on `AB_ButtonMain`), and shows the
/// pressed picture while a finger holds it.
class AB_ButtonClick : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
 public:
  bool AButton = true;  ///< the A button; false for B
  engine::Handle<engine::GameObject> AB_ButtonMain;
  engine::Sprite pressedSprite;  ///< shown while held (none: no change)

  void Start() override;
  /// Hidden while held: released, as the release never comes.
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

 private:
  ABButtonsController* Controller();
  void ShowPressed(bool on);

  engine::Handle<ABButtonsController> ABController;
  std::uint32_t held_ = 0;  // the pointers pressing it
};
