#pragma once
#include <string>

namespace engine {

/// The folders where the desktop keeps a program's files for its user, by the XDG base
/// directory rules: settings in the config folder, what the program records in the data
/// folder, what it can make again in the cache folder.
struct UserFolders {
  std::string config;  // $XDG_CONFIG_HOME/<program>, else ~/.config/<program>
  std::string data;    // $XDG_DATA_HOME/<program>, else ~/.local/share/<program>
  std::string cache;   // $XDG_CACHE_HOME/<program>, else ~/.cache/<program>

  /// The program's folders under the user's base folders. A variable that is unset, empty
  /// or not an absolute path is passed over (the rules say to ignore a relative one); a
  /// folder is empty when neither its variable nor HOME gives one.
  static UserFolders Of(const std::string& program);

  /// The user's base folder of one kind: the variable's value when it is an absolute path,
  /// else HOME joined with `homeRelative` (".config", ".local/share", ".cache"); empty
  /// when neither gives one.
  static std::string Base(const char* variable, const char* homeRelative);
};

}  // namespace engine
