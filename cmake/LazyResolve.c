/* The resolver behind the lazily loaded libraries' entry points (see LazyLibrary.cmake).
 * Every entry point first jumps through its slot, which starts at a stub that calls
 * here: the library is opened once (on the first call of any of its functions), the
 * function is looked up, and the slot then leads straight to it. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

struct lazy_library {
  const char* soname;
  const char* const* names;
  void** slots;
  void** handle;
};

void* game_lazy_resolve(struct lazy_library* lib, unsigned long index) {
  static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  const char* why = NULL;
  pthread_mutex_lock(&lock);
  if (!*lib->handle) {
    *lib->handle = dlopen(lib->soname, RTLD_NOW | RTLD_LOCAL);
    if (!*lib->handle) why = dlerror();
  }
  void* handle = *lib->handle;
  pthread_mutex_unlock(&lock);
  if (!handle) {
    fprintf(stderr, "cannot load %s, needed for %s: %s\n", lib->soname, lib->names[index], why ? why : "unknown reason");
    abort();
  }
  void* fn = dlsym(handle, lib->names[index]);
  if (!fn) {
    fprintf(stderr, "%s has no function %s\n", lib->soname, lib->names[index]);
    abort();
  }
  __atomic_store_n(&lib->slots[index], fn, __ATOMIC_RELEASE);
  return fn;
}
