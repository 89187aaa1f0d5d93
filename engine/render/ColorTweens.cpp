/*
 * Fades or recolours an object and its children with a single tween. FadeTo and ColorTo give the
 * runner a tweener that notes the starting colours in Begin and blends each of them toward one
 * shared target in Apply.
 */
#include "engine/render/ColorTweens.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

/// The colours of the renderers found when the tween begins (the object's and its
/// children's, inactive ones too), or only their alpha.
class RendererColorTweener : public Tweener {
 public:
  RendererColorTweener(bool alphaOnly, Color to) : alphaOnly_(alphaOnly), to_(to) {}
  TweenKind kind() const override { return alphaOnly_ ? TweenKind::Fade : TweenKind::Color; }
  void Begin(GameObject& go, const TweenParams&) override {
    std::vector<Renderer*> rs;
    go.GetComponentsInChildren<Renderer>(rs, true);
    renderers_.reserve(rs.size());
    from_.reserve(rs.size());
    for (Renderer* r : rs) {
      renderers_.emplace_back(r);
      // Pushed in step with renderers_, so index i means the same renderer in both lists.
      from_.push_back(r->color);
    }
  }
  bool Apply(GameObject&, const TweenParams&, float e, float&) override {
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
      Renderer* r = renderers_[i].get();
      // A renderer destroyed during the tween is skipped, and the rest carry on.
      if (!r) continue;
      // Writes alpha alone, so red, green and blue may change elsewhere meanwhile. From 0.8 to
      // 0.2, e = 0.5 gives 0.5.
      if (alphaOnly_) r->color.a = Lerp(from_[i].a, to_.a, e);
      else r->color = Lerp(from_[i], to_, e);
    }
    return false;
  }

 private:
  bool alphaOnly_;
  Color to_;
  std::vector<Handle<Renderer>> renderers_;
  std::vector<Color> from_;
};

}  // namespace

TweenId FadeTo(TweenRunner& tweens, GameObject& go, float alpha, TweenParams p) {
  // The white is never used: with alphaOnly_ set, Apply reads only to_.a.
  return tweens.Add(go, std::make_unique<RendererColorTweener>(true, Color{1, 1, 1, alpha}), std::move(p));
}

TweenId ColorTo(TweenRunner& tweens, GameObject& go, Color to, TweenParams p) {
  return tweens.Add(go, std::make_unique<RendererColorTweener>(false, to), std::move(p));
}

}  // namespace engine
