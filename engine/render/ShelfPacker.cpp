#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

bool ShelfPacker::Place(int w, int h, int& x, int& y) {
  if (!PlaceOnShelf(w, h, x, y)) return false;
  usedWidth_ = std::max(usedWidth_, x + w);
  return true;
}

bool ShelfPacker::PlaceOnShelf(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  // The lowest shelf with room: a shelf's height is claimed already, so what is left of
  // a tall one costs nothing, while a new shelf makes the page taller.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (h <= s.height && s.used + w <= width_ && (!best || s.height < best->height)) best = &s;
  if (best && best->height <= h + h / 2) {
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
  }
  if (best || top_ + h > height_) {
    if (!best) return false;
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
  }
  shelves_.push_back({top_, h, w});
  x = 0;
  y = top_;
  top_ += h;
  return true;
}

}  // namespace engine
