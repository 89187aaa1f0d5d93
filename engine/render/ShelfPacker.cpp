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
  // The shelf that wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (h <= s.height && s.used + w <= width_ && (!best || s.height < best->height)) best = &s;
  if (best && best->height <= h + h / 2) {
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
  }
  if (top_ + h <= height_) {
    shelves_.push_back({top_, h, w});
    x = 0;
    y = top_;
    top_ += h;
    return true;
  }
  if (best) {  // no room for a new shelf: a taller one will do
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
  }
  return false;
}

}  // namespace engine
