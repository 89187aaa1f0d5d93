#pragma once
// The interface builders' shared helpers: the art guide's palette and a small layout
// kit that makes anchored boxes, pictures, labels and buttons in canvas units.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundsManager.h"

namespace ui_layout {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::Text::Alignment;

// The palette of the art style guide.
constexpr Color kInk{0.169f, 0.106f, 0.180f, 1};
constexpr Color kOrange{0.878f, 0.404f, 0.184f, 1};
constexpr Color kRed{1.0f, 0.302f, 0.369f, 1};
constexpr Color kYellow{1.0f, 0.847f, 0.247f, 1};
constexpr Color kWhite = Color::White();
constexpr Color kDim{0.169f, 0.106f, 0.180f, 0.55f};

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};

/// Builds interface objects in canvas units.
struct Layout {
  engine::Scene& scene;
  engine::SpriteLibrary& sprites;
  /// The menus' click; once made (ClickSounds), every button the kit makes plays it.
  engine::Handle<SoundsManager> clicks{};

  /// Makes the scene's click player ("SoundsManager"); the buttons made after it click
  /// when pressed, by pointer, finger or key.
  void ClickSounds() {
    GameObject& go = scene.CreateObject("SoundsManager");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    if (const engine::AudioSystem* audio = scene.manager().context().audio) source.clip = audio->FindClip("ButtonClick");
    auto& sounds = go.AddComponent<SoundsManager>();
    sounds.ButtonClick = &source;
    clicks = &sounds;
  }
  /// A button of the kit: it clicks first, then makes the calls its caller adds.
  engine::Button& Clicking(engine::Button& b) {
    if (SoundsManager* s = clicks.get()) b.AddCall(*s, &SoundsManager::PlayButtonClick);
    return b;
  }

  /// A root object with a canvas laid out for the context's reference size, scaled by
  /// width; drawn over canvases of a lower `sortingOrder`.
  GameObject& CanvasRoot(const std::string& name, int sortingOrder = 0) {
    GameObject& root = scene.CreateObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = 0;
    canvas.sortingOrder = sortingOrder;
    return root;
  }

  GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Set(anchor, anchor, pivot, pos, size);
    return go;
  }
  /// A box `size` units large whose centre is `pos` from the parent's centre.
  GameObject& Box(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    return Node(parent, name, kCentre, kCentre, pos, size);
  }
  /// Covers the parent, `inset` units in from every side.
  GameObject& Cover(GameObject& parent, const std::string& name, float inset = 0) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Stretch(inset);
    return go;
  }
  engine::Image& Picture(GameObject& go, const std::string& sprite, Color color = kWhite, bool hits = false) {
    auto& image = go.AddComponent<engine::Image>();
    if (!sprite.empty()) image.sprite = sprites.Get(sprite);
    image.color = color;
    image.raycastTarget = hits;
    return image;
  }
  engine::Text& Label(GameObject& go, const std::string& text, int size, Color color, Align align = Align::MiddleCenter,
                      bool bold = true) {
    auto& t = go.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(align);
    t.SetFontStyle(bold ? engine::Text::Style::Bold : engine::Text::Style::Normal);
    t.color = color;
    t.raycastTarget = false;
    return t;
  }
  /// A dimmed layer over everything below it that also takes the pointers.
  GameObject& Screen(GameObject& parent, const std::string& name, Color dim = kDim) {
    GameObject& go = Cover(parent, name);
    Picture(go, "", dim, true);
    return go;
  }
  /// A round picture button; the caller adds what it calls.
  engine::Button& IconButton(GameObject& parent, const std::string& name, const std::string& icon, Vec2 pos,
                             float size) {
    GameObject& go = Box(parent, name, pos, {size, size});
    Picture(go, "sprites/ui/icons/" + icon, kWhite, true);
    return Clicking(go.AddComponent<engine::Button>());
  }
  /// A labelled button on the button picture, pressed look by picture swap; the caller
  /// adds what it calls.
  engine::Button& TextButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
                             Vec2 size) {
    GameObject& go = Box(parent, name, pos, size);
    Picture(go, "sprites/ui/button/normal_0", kWhite, true);
    auto& b = Clicking(go.AddComponent<engine::Button>());
    b.transition = engine::Button::Transition::SpriteSwap;
    b.pressedSprite = sprites.Get("sprites/ui/button/pressed_0");
    // The label sits a little high: the button's lower rim is its shadow.
    Label(Cover(go, "Label"), text, static_cast<int>(size.y * 0.42f), kWhite).rectTransform().SetAnchoredPosition(
        {0, size.y * 0.04f});
    return b;
  }
  /// A band across the whole width at the top (or bottom) edge.
  GameObject& Strip(GameObject& parent, const std::string& name, bool top, float height, Color color) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    float y = top ? 1.0f : 0.0f;
    go.AddComponent<engine::RectTransform>().Set({0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, height});
    Picture(go, "", color);
    return go;
  }
  /// The paper panel in the middle of the screen.
  GameObject& Panel(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
    GameObject& go = Box(parent, name, pos, size);
    Picture(go, "sprites/ui/panel/panel_0", kWhite, true);
    return go;
  }
};

}  // namespace ui_layout
