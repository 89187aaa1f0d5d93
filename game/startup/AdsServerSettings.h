#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

/// The remote advert record, as the advert-settings server sends it: a JSON object
/// whose keys are these field names and whose values are all read as text. Text fields
/// the answer lacks stay empty optionals.
struct AdsServerSettings {
  std::optional<std::string> Server;
  std::optional<std::string> AdmobKey;
  std::string AdmobOrder;
  std::string ApplovinOrder;
  std::string ShowAdsEach;
  std::string CountLevelComplete;
  std::string Reduce;
  std::string StartReduceAfter;
  std::string ReduceFrequency;
  std::string ReduceAgainEach;
  std::string RewardedVideoCode;
  std::string InterstitialCode;
  std::optional<std::string> AdmobRewardIdAndroid;

  /// Reads an answer; false with `error` set when it is not a JSON object.
  bool Parse(std::string_view answer, std::string* error);

  /// Copies the record into the advert settings: texts as they are (a text key the answer
  /// lacks leaves its setting alone), integers and booleans leniently (0 / false when a
  /// value is absent or does not parse), then one rewarded-video flag and one
  /// interstitial flag from the two codes. A code that is not an integer counts as any
  /// other integer: the last flag of its table.
  void CopyToSettings() const;

  /// What "UseServer" stores: the received server address when it contains a dot.
  std::string UseServer() const;

  /// The record as the log may show it: a JSON object of the keys received, with
  /// `AdmobKey` and the identifiers masked.
  std::string Masked() const;

  /// Integers as the advert answer writes them: optional blanks around an optionally
  /// signed run of decimal digits that fits 32 bits.
  static std::optional<int> ParseInt(std::string_view text);
  /// "true" or "false" in any letter case, optionally with blanks around.
  static std::optional<bool> ParseBool(std::string_view text);

  /// The log line for an advert answer: "cu_get.data=" and the masked record, or only
  /// the answer's size when it is not a JSON object. Never the answer itself.
  static std::string LogLine(std::string_view answer);
  /// A value as logs and summaries show an identifier: "" stays "", anything else "***".
  static std::string Mask(std::string_view value);

  /// The advert settings as they stand, identifiers masked.
  static nlohmann::json SettingsJson();
};
