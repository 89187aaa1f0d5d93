// Compiled by the checked_calls test, once as it stands (it must compile) and once with
// MISSPELT defined (it must not): calls by member are checked where they are written.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"

class Walker : public engine::Component {
 public:
  Walker() { Method("WalkAnimation", &Walker::WalkAnimation); }
  void WalkAnimation() {}
  void Step(int) {}

  void Use(engine::Button& button) {
#ifdef MISSPELT
    Invoke(&Walker::WalkAnimaton, 0.1f);
    CancelInvoke(&Walker::WalkAnimaton);
    button.AddCall(*this, &Walker::WalkAnimaton);
    engine::TweenCallback::To(*this, &Walker::Step, 1, 2);  // one argument too many
#else
    Invoke(&Walker::WalkAnimation, 0.1f);
    InvokeRepeating(&Walker::WalkAnimation, 0.1f, 0.1f);
    CancelInvoke(&Walker::WalkAnimation);
    (void)IsInvoking(&Walker::WalkAnimation);
    button.AddCall(*this, &Walker::WalkAnimation);
    (void)engine::TweenCallback::To(*this, &Walker::Step, 1);
#endif
  }
};
