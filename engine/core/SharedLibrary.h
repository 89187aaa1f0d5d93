#pragma once
#include <mutex>
#include <string>

namespace engine {

/// A system shared library opened on first use rather than at process start, for what
/// only some runs need (sound, HTTP): a run that never uses it never loads it or the
/// libraries it depends on. Opened once; safe to use from any thread.
class SharedLibrary {
 public:
  explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// True when the library is open (opening it the first time). On failure the reason
  /// stays in error(), and every later call fails the same way.
  bool Open();
  const std::string& error() const { return error_; }
  const std::string& soname() const { return soname_; }

  /// Sets `fn` to the library's function `name`; false (and a reason in error()) when the
  /// library has none. Call after Open().
  template <class F>
  bool Bind(F*& fn, const char* name) {
    fn = reinterpret_cast<F*>(Symbol(name));
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name);

  std::string soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
