#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Anything that draws with a colour: sprites, lines, tiles, interface images and
/// texts. Fades and tints change `color` of every renderer of an object and its children.
class Renderer : public Component {
 public:
  Color color = Color::White();
  int sortingLayer = 0;  // drawn in ascending layer, then ascending order
  int sortingOrder = 0;
};

}  // namespace engine
