#pragma once
#include <vector>

namespace engine {

/// Places rectangles on a page row by row ("shelves"): each goes on the lowest shelf
/// with room for it, else on a new shelf under the last one. Good enough for sprites of
/// a few similar heights, and cheap to copy for a trial run.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  /// Finds room for w x h; false when the page is full.
  bool Place(int w, int h, int& x, int& y);
  int width() const { return width_; }
  int height() const { return height_; }
  /// Pixels below the last shelf: room that no shelf has claimed yet.
  int freeHeight() const { return height_ - top_; }
  /// The part of the page used so far: the widest shelf, and the shelves' height.
  int usedWidth() const { return usedWidth_; }
  int usedHeight() const { return top_; }

 private:
  bool PlaceOnShelf(int w, int h, int& x, int& y);
  struct Shelf {
    int y, height, used;
  };
  int width_, height_;
  int top_ = 0;
  int usedWidth_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
