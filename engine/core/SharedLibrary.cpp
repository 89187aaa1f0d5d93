/*
 * Loads a system library at most once and looks up its functions, keeping the reason for the first
 * failure.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open() {
  std::call_once(once_, [this] {
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      // dlerror clears its message when read, so it is called just once.
      const char* why = dlerror();
      error_ = soname_ + " cannot be loaded: " + (why ? why : "unknown reason");
    }
  });
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* p = dlsym(handle_, name);
  if (!p && error_.empty()) error_ = soname_ + " has no " + name;
  return p;
}

}  // namespace engine
