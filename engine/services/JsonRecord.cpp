/*
 * Copies chosen top-level fields of a JSON object into strings. FillJsonRecord lets nlohmann's SAX
 * parser drive RecordReader, whose key, value and nesting events store candidates in found_; Apply
 * writes them to the caller's strings only after the whole text has parsed, so a parse failure
 * leaves those strings untouched.
 */
#include "engine/services/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {
namespace {

/// Reads the top-level fields of an object without building the document: values
/// nested inside are skipped as they stream by, so neither their depth nor their size
/// costs more than a counter.
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  using Fields = std::initializer_list<std::pair<const char*, std::string*>>;
  // An initializer_list does not own its elements, so the reader must not outlive the caller's
  // list.
  explicit RecordReader(Fields fields) : fields_(fields), found_(fields.size()) {}

  bool null() override { return Scalar("null", std::nullopt); }
  bool boolean(bool v) override { return Scalar("boolean", v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return Scalar("number", std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Scalar("number", std::to_string(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Scalar("number", nlohmann::json(v).dump()); }
  bool string(string_t& v) override { return Scalar("string", std::move(v)); }
  bool binary(binary_t&) override { return Scalar("binary", std::nullopt); }
  bool start_object(std::size_t) override { return Open("object"); }
  bool start_array(std::size_t) override { return Open("array"); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (depth_ != 1) return true;
    // Each top-level key first clears the previous choice, so the value of an unwanted name is not
    // stored under the last wanted one.
    current_ = -1;
    int i = 0;
    for (const auto& [name, target] : fields_) {
      if (name && target && k == name) current_ = i;
      ++i;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }

  const std::string& Error() const { return error_; }
  /// Assigns what the fields hold; the last occurrence of a name decides, as in a document.
  void Apply() {
    int i = 0;
    for (const auto& [name, target] : fields_) {
      if (found_[i] && target) *target = std::move(*found_[i]);
      ++i;
    }
  }

 private:
  // Takes numbers and booleans as text. A null stores nothing and erases an earlier value of the
  // same name: {"a":1,"a":null} leaves the target of a unchanged.
  bool Scalar(const char* kind, std::optional<std::string> text) {
    if (depth_ == 0) return Refuse(kind);
    if (depth_ == 1 && current_ >= 0) found_[current_] = std::move(text);
    return true;
  }
  bool Open(const char* kind) {
    if (depth_ == 0 && std::string_view(kind) != "object") return Refuse(kind);
    // A wanted field that holds an object or array counts as absent, even if the name had a scalar
    // before.
    if (depth_ == 1 && current_ >= 0) found_[current_].reset();
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  bool Refuse(const char* kind) {
    error_ = std::string("expected a JSON object, found ") + kind;
    return false;
  }

  Fields fields_;
  std::vector<std::optional<std::string>> found_;
  // 0 outside the object, 1 among its own fields: in {"a":{"b":2}} the key b arrives at depth 2
  // and is skipped.
  long long depth_ = 0;
  int current_ = -1;
  std::string error_;
};

}  // namespace

bool FillJsonRecord(std::string_view json, std::initializer_list<std::pair<const char*, std::string*>> fields,
                    std::string* error) {
  RecordReader reader(fields);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(json, &reader);
  } catch (const nlohmann::json::exception& e) {  // invalid UTF-8 in a string, for one
    if (error) *error = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }
  if (!ok) {
    if (error) *error = reader.Error().empty() ? "not valid JSON" : reader.Error();
    return false;
  }
  reader.Apply();
  // error may be null; on success any old text in it is removed.
  if (error) error->clear();
  return true;
}

}  // namespace engine
