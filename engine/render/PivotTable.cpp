/*
 * Parses the pivot table by recursive descent over a small character reader. Each Reader step
 * skips leading space, consumes what it recognises and returns false on a mismatch, so
 * ParsePivotTable can chain steps with || and stop at the first failure. Entries collect in a
 * local table and reach the caller's map only after the whole text has been accepted.
 */
#include "engine/render/PivotTable.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Holds a view of the text, which must outlive it, and a position that only moves forward. Lines
// are counted while skipping space, which is enough because a name may not contain a line break.
class Reader {
 public:
  explicit Reader(std::string_view t) : t_(t) {}

  void SkipSpace() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n')) {
      if (t_[i_] == '\n') ++line_;
      ++i_;
    }
  }
  bool Peek(char c) {
    SkipSpace();
    return i_ < t_.size() && t_[i_] == c;
  }
  bool Expect(char c, const char* what) {
    if (!Peek(c)) return Fail(std::string("expected ") + what);
    ++i_;
    return true;
  }
  bool String(std::string& out) {
    if (!Peek('"')) return Fail("expected a sprite name in double quotes");
    ++i_;
    out.clear();
    while (i_ < t_.size() && t_[i_] != '"') {
      char c = t_[i_++];
      if (c == '\n') return Fail("a line break inside a name");
      if (c == '\\') {
        if (i_ >= t_.size()) break;
        char e = t_[i_++];
        if (e == '"' || e == '\\' || e == '/') c = e;
        else return Fail("an escape other than \\\", \\\\ or \\/ in a name");
      }
      out.push_back(c);
    }
    // The loop also ends when the text runs out, even right after a backslash; only a closing
    // quote leaves i_ inside the text.
    if (i_ >= t_.size()) return Fail("a name is not closed");
    ++i_;
    return true;
  }
  bool Number(float& out) {
    SkipSpace();
    std::string buf;
    while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' ||
                              t_[i_] == '+' || t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E'))
      buf.push_back(t_[i_++]);
    char* end = nullptr;
    double v = buf.empty() ? 0 : std::strtod(buf.c_str(), &end);
    // Characters are gathered loosely and strtod judges them: for "1-2" it stops at the minus, so
    // *end is not zero and the number is refused. The empty check comes first because end is still
    // null then.
    if (buf.empty() || *end || !std::isfinite(v)) return Fail("expected a number");
    out = static_cast<float>(v);
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return i_ >= t_.size();
  }
  bool Fail(const std::string& what) {
    // The first message wins, as it is the closest to the cause.
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string_view t_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::string error_;
};

}  // namespace

bool ParsePivotTable(std::string_view text, std::map<std::string, Vec2, std::less<>>& out, std::string& error) {
  Reader r(text);
  std::map<std::string, Vec2, std::less<>> table;
  auto fail = [&] {
    error = r.error();
    return false;
  };
  if (!r.Expect('{', "'{' at the start of the table")) return fail();
  if (!r.Peek('}')) {
    while (true) {
      std::string name;
      Vec2 p;
      if (!r.String(name) || !r.Expect(':', "':' after the name") || !r.Expect('[', "'[' before the pivot") ||
          !r.Number(p.x) || !r.Expect(',', "',' between the two fractions") || !r.Number(p.y) ||
          !r.Expect(']', "']' after the two fractions"))
        return fail();
      // A name given twice keeps its last pivot.
      table[name] = p;
      // After a comma the loop demands another name, so a comma before the closing brace is an
      // error.
      if (r.Peek(',')) {
        r.Expect(',', "','");
        continue;
      }
      break;
    }
  }
  if (!r.Expect('}', "'}' or ',' after an entry")) return fail();
  if (!r.AtEnd()) {
    r.Fail("text after the closing '}'");
    return fail();
  }
  // Names already in out are overwritten, and its other entries stay.
  for (auto& [k, v] : table) out[k] = v;
  return true;
}

}  // namespace engine
