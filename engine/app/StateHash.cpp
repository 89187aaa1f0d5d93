/*
 * Folds the clocks, then the persistent scene and then the active one, into a single 64-bit
 * number. Each byte is mixed in by xor and multiply, so the order of the calls is part of the
 * result.
 */
#include "engine/app/StateHash.h"

#include <cstring>
#include <string>

#include "engine/core/SceneManager.h"

namespace engine {
namespace {
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  void F(float f) {
    std::uint32_t u;
    // Hashes the exact bits: 0.0 and -0.0 compare equal but hash differently.
    std::memcpy(&u, &f, 4);
    Bytes(&u, 4);
  }
  void Str(const std::string& s) { Bytes(s.data(), s.size()); }
};

void HashScene(Fnv& f, Scene& s) {
  for (auto& o : s.objects()) {
    // Empty slots in the list add nothing to the hash.
    if (!o) continue;
    f.Str(o->name());
    f.Str(o->tag());
    bool a = o->activeSelf();
    f.Bytes(&a, 1);
    const Transform& t = o->transform();
    Vec3 p = t.localPosition(), sc = t.localScale();
    Quat q = t.localRotation();
    for (float v : {p.x, p.y, p.z, sc.x, sc.y, sc.z, q.x, q.y, q.z, q.w}) f.F(v);
  }
}
}  // namespace

std::uint64_t HashState(SceneManager& scenes) {
  Fnv f;
  const Time& t = scenes.context().time;
  f.Bytes(&t.gameTicks, sizeof t.gameTicks);
  f.Bytes(&t.frameCount, sizeof t.frameCount);
  HashScene(f, scenes.persistent());
  HashScene(f, scenes.active());
  return f.h;
}

}  // namespace engine
