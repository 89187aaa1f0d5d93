/*
 * Turns the advert server's JSON answer into a record of texts, then into typed settings held in
 * static fields. Parse replaces the whole record or leaves it as it was; CopyToSettings converts
 * the texts and writes them to StaticStrings, which SettingsJson reads back. Numbers and booleans
 * stay text until that copy, so a badly written one costs its own setting, not the whole answer.
 * LogLine parses into a record of its own, so logging changes no settings.
 */
#include "game/startup/AdsServerSettings.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/ParseInteger.h"
#include "engine/services/JsonRecord.h"
#include "game/state/StaticStrings.h"

namespace {

// Marks a text field the answer did not carry (FillJsonRecord leaves those alone).
const std::string kAbsent("\0absent", 7);

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only `a`, so `b` must be given in lower case: ("TRUE", "true") matches, ("true", "TRUE")
// does not.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Turns the marker back into an empty optional; a key sent as "" differs from it and stays
// present. The marker begins with a NUL byte, so it is built with an explicit length of 7: one NUL
// and six letters.
std::optional<std::string> Present(std::string value) {
  if (value == kAbsent) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> AdsServerSettings::ParseInt(std::string_view text) {
  int v = 0;
  if (engine::ParseInteger(Trim(text), v) != engine::IntegerParse::Ok) return std::nullopt;
  return v;
}

// " True " gives true, but "1" and "yes" give nullopt, which CopyToSettings stores as false.
std::optional<bool> AdsServerSettings::ParseBool(std::string_view text) {
  std::string_view s = Trim(text);
  if (EqualsNoCase(s, "true")) return true;
  if (EqualsNoCase(s, "false")) return false;
  return std::nullopt;
}

bool AdsServerSettings::Parse(std::string_view answer, std::string* error) {
  // FillJsonRecord writes into plain strings, so these three start as the marker, and one that
  // still holds it was not in the answer. The other fields start empty, so for them a missing key
  // and an empty value look the same.
  std::string server = kAbsent, key = kAbsent, rewardId = kAbsent;
  // Reading goes into a fresh record that replaces *this only on success, so a failed answer
  // leaves the previous values whole and a good one carries nothing over from them.
  AdsServerSettings r;
  if (!engine::FillJsonRecord(answer,
                              {{"Server", &server},
                               {"AdmobKey", &key},
                               {"AdmobOrder", &r.AdmobOrder},
                               {"ApplovinOrder", &r.ApplovinOrder},
                               {"ShowAdsEach", &r.ShowAdsEach},
                               {"CountLevelComplete", &r.CountLevelComplete},
                               {"Reduce", &r.Reduce},
                               {"StartReduceAfter", &r.StartReduceAfter},
                               {"ReduceFrequency", &r.ReduceFrequency},
                               {"ReduceAgainEach", &r.ReduceAgainEach},
                               {"RewardedVideoCode", &r.RewardedVideoCode},
                               {"InterstitialCode", &r.InterstitialCode},
                               {"AdmobRewardIdAndroid", &rewardId}},
                              error))
    return false;
  r.Server = Present(std::move(server));
  r.AdmobKey = Present(std::move(key));
  r.AdmobRewardIdAndroid = Present(std::move(rewardId));
  *this = std::move(r);
  return true;
}

void AdsServerSettings::CopyToSettings() const {
  using S = StaticStrings;
  auto integer = [](const std::string& v) { return ParseInt(v).value_or(0); };
  auto boolean = [](const std::string& v) { return ParseBool(v).value_or(false); };
  // ServerPresent is raised here but not lowered when the key is missing, so an address from an
  // earlier copy stays together with its flag.
  if (Server) {
    S::Server = *Server;
    S::ServerPresent = true;
  }
  if (AdmobKey) S::AdmobKey = *AdmobKey;
  S::AdmobOrder = integer(AdmobOrder);
  S::ApplovinOrder = integer(ApplovinOrder);
  S::ShowAdsEach = integer(ShowAdsEach);
  S::Reduce = boolean(Reduce);
  S::StartReduceAfter = integer(StartReduceAfter);
  S::ReduceFrequency = integer(ReduceFrequency);
  S::ReduceAgainEach = integer(ReduceAgainEach);
  S::CountLevelComplete = boolean(CountLevelComplete);
  if (AdmobRewardIdAndroid) S::AdmobRewardUnitIdAndroid = *AdmobRewardIdAndroid;

  // Order matters in both tables: code n selects entry n - 1, matching the _id suffix. The count
  // passed to pick below must equal the table's length.
  bool* rewarded[] = {&S::EnableGoogleRewardedVideo_id1,           &S::EnableVungleRewardedVideo_id2,
                      &S::EnableKestrelRewardedVideo_id3,          &S::EnableVungleANdAdmobRewardedVideo_id4,
                      &S::EnableVungleANdApplovinRewardedVideo_id5, &S::EnableVungleANdKestrelRewardedVideo_id6};
  bool* interstitial[] = {&S::ForceReplaceInterstApplovinWithVungle_id1, &S::ForceReplaceInterstApplovinWithKestrel_id2,
                          &S::ForceInterstApplovinAndVungleBoth_id3, &S::ForceInterstKestrelAndVungleBoth_id4};
  // Clearing first leaves exactly one flag set in each table after the two picks, whatever an
  // earlier copy chose.
  for (bool* f : rewarded) *f = false;
  for (bool* f : interstitial) *f = false;
  // Codes 1..N pick their flag; any other value, or no integer at all, picks the last.
  auto pick = [](const std::string& code, int count) {
    // With count 6, "3" gives index 2, while "0", "9" and "abc" all become 6 and give index 5. The
    // result stays within 0 to count - 1.
    int c = ParseInt(code).value_or(count);
    return (c >= 1 && c <= count ? c : count) - 1;
  };
  *rewarded[pick(RewardedVideoCode, 6)] = true;
  *interstitial[pick(InterstitialCode, 4)] = true;
}

std::string AdsServerSettings::UseServer() const {
  return Server && Server->find('.') != std::string::npos ? *Server : std::string();
}

std::string AdsServerSettings::Mask(std::string_view value) { return value.empty() ? std::string() : "***"; }

std::string AdsServerSettings::Masked() const {
  nlohmann::json j = nlohmann::json::object();
  if (Server) j["Server"] = *Server;
  if (AdmobKey) j["AdmobKey"] = Mask(*AdmobKey);
  // These texts are written unconverted and even when empty; only the optional fields can be
  // missing from the object.
  j["AdmobOrder"] = AdmobOrder;
  j["ApplovinOrder"] = ApplovinOrder;
  j["ShowAdsEach"] = ShowAdsEach;
  j["CountLevelComplete"] = CountLevelComplete;
  j["Reduce"] = Reduce;
  j["StartReduceAfter"] = StartReduceAfter;
  j["ReduceFrequency"] = ReduceFrequency;
  j["ReduceAgainEach"] = ReduceAgainEach;
  j["RewardedVideoCode"] = RewardedVideoCode;
  j["InterstitialCode"] = InterstitialCode;
  if (AdmobRewardIdAndroid) j["AdmobRewardIdAndroid"] = Mask(*AdmobRewardIdAndroid);
  // Compact, on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where the
  // default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// On failure only the length is reported, because text that did not parse cannot be masked field
// by field.
std::string AdsServerSettings::LogLine(std::string_view answer) {
  AdsServerSettings record;
  std::string error;
  if (record.Parse(answer, &error)) return "cu_get.data=" + record.Masked();
  return "cu_get.data=(" + std::to_string(answer.size()) + " bytes that are not a JSON object)";
}

nlohmann::json AdsServerSettings::SettingsJson() {
  using S = StaticStrings;
  nlohmann::json j;
  // Null tells "no address received" apart from an address received as empty text.
  j["Server"] = S::ServerPresent ? nlohmann::json(S::Server) : nlohmann::json(nullptr);
  j["AdmobKey"] = Mask(S::AdmobKey);
  j["AdmobOrder"] = S::AdmobOrder;
  j["ApplovinOrder"] = S::ApplovinOrder;
  j["ShowAdsEach"] = S::ShowAdsEach;
  j["CountLevelComplete"] = S::CountLevelComplete;
  j["Reduce"] = S::Reduce;
  j["StartReduceAfter"] = S::StartReduceAfter;
  j["ReduceFrequency"] = S::ReduceFrequency;
  j["ReduceAgainEach"] = S::ReduceAgainEach;
  j["AdmobRewardUnitIdAndroid"] = Mask(S::AdmobRewardUnitIdAndroid);
  j["AdmobRewardUnitIdIos"] = Mask(S::AdmobRewardUnitIdIos);
  j["EnableGoogleRewardedVideo_id1"] = S::EnableGoogleRewardedVideo_id1;
  j["EnableVungleRewardedVideo_id2"] = S::EnableVungleRewardedVideo_id2;
  j["EnableKestrelRewardedVideo_id3"] = S::EnableKestrelRewardedVideo_id3;
  j["EnableVungleANdAdmobRewardedVideo_id4"] = S::EnableVungleANdAdmobRewardedVideo_id4;
  j["EnableVungleANdApplovinRewardedVideo_id5"] = S::EnableVungleANdApplovinRewardedVideo_id5;
  j["EnableVungleANdKestrelRewardedVideo_id6"] = S::EnableVungleANdKestrelRewardedVideo_id6;
  j["ForceReplaceInterstApplovinWithVungle_id1"] = S::ForceReplaceInterstApplovinWithVungle_id1;
  j["ForceReplaceInterstApplovinWithKestrel_id2"] = S::ForceReplaceInterstApplovinWithKestrel_id2;
  j["ForceInterstApplovinAndVungleBoth_id3"] = S::ForceInterstApplovinAndVungleBoth_id3;
  j["ForceInterstKestrelAndVungleBoth_id4"] = S::ForceInterstKestrelAndVungleBoth_id4;
  j["ShowAllLevels"] = S::ShowAllLevels;
  return j;
}
