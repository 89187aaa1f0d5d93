#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

/// The HUD's three weapon buttons. Each click fires its weapon when its counter is above
/// 0 or the weapons are unlimited, and shows the button opaque; otherwise it fires
/// nothing and dims the button to half opacity. The buttons' images are the objects
/// tagged "bomb_Button", "Fire_Button" and "Leaser_Button", looked up on the first frame.
/// The weapons' keys and pad buttons (Laser, Flame, Bomb) press the buttons while the
/// game runs and the row of buttons is up.
class tam_btn : public engine::Component {
 public:
  tam_btn();
  void Start() override;
  void Update() override;

  /// The bomb button.
  void C_btn_Clicked();
  /// The flame button.
  void F_btn_Clicked();
  /// The laser button.
  void L_btn_Clicke();

 private:
  engine::Handle<engine::Image> bomb_Button_IMG, Fire_Button_IMG, Leaser_Button_IMG;
};
