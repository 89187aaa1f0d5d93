/*
 * Builds the clip table and holds the volume and clock state that the sound backends share.
 * LoadClips takes names and lengths from the JSON table first, then adds whatever else the two
 * folders hold. Both paths end in AddClip, which stores the clip, indexes it by name and hands it
 * to the backend's LoadClipData if it has a file. The volume setters store clamped values and then
 * call ApplyVolumes, so a backend can push the new product to its device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Quote.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is a preference for FindFile: with both jump.wav and jump.ogg in the sounds folder, a
// table entry "jump" gets the .wav.
constexpr const char* kEffectExtensions[] = {".wav", ".ogg"};
constexpr const char* kMusicExtensions[] = {".ogg", ".wav"};


template <std::size_t N>
bool HasExtension(const fs::path& p, const char* const (&exts)[N]) {
  std::string e = p.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold in non-ASCII names.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find_if(std::begin(exts), std::end(exts), [&](const char* x) { return e == x; }) != std::end(exts);
}

template <std::size_t N>
fs::path FindFile(const fs::path& dir, const std::string& name, const char* const (&exts)[N]) {
  // With an error_code, a path that can't be examined counts as absent instead of throwing.
  std::error_code ec;
  for (const char* ext : exts) {
    fs::path p = dir / (name + ext);
    if (fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

}  // namespace

std::size_t AudioSystem::LoadClips(const fs::path& assetsDir) {
  const fs::path table = assetsDir / "clips.json";
  const fs::path sounds = assetsDir / "sounds";
  const fs::path music = assetsDir / "music";

  std::ifstream in(table, std::ios::binary);
  if (!in) {
    Log::Error("audio: clip-length table " + Quote(table.string()) +
               " cannot be read; clips found on disk play with no known length");
  } else {
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
      Log::Error("audio: clip-length table " + Quote(table.string()) + " is not valid JSON: " + e.what());
    }
    // After a failed parse doc is still null, so neither branch runs and the folder scans below
    // still add their clips.
    if (!doc.is_null() && !doc.is_object()) {
      Log::Error("audio: clip-length table " + Quote(table.string()) +
                 " must be an object of clip names and seconds; it is " + doc.type_name());
    } else if (doc.is_object()) {
      for (const auto& [name, value] : doc.items()) {
        // A bad length doesn't drop the entry: the clip is added with 0, which lets the backend
        // measure it.
        float length = 0;
        if (!value.is_number()) {
          Log::Error("audio: clip-length table " + Quote(table.string()) + ": clip " + Quote(name) +
                     " has " + value.type_name() + " where a length in seconds belongs");
        } else if (!(value.get<double>() >= 0)) {
          Log::Error("audio: clip-length table " + Quote(table.string()) + ": clip " + Quote(name) +
                     " has a negative length");
        } else {
          length = value.get<float>();
        }
        ClipKind kind = ClipKind::Effect;
        // Sounds are searched first, so a name present in both folders becomes an effect.
        fs::path file = FindFile(sounds, name, kEffectExtensions);
        if (file.empty()) {
          file = FindFile(music, name, kMusicExtensions);
          if (!file.empty()) kind = ClipKind::Music;
        }
        if (file.empty())
          Log::Warning("audio: clip " + Quote(name) + " has no file in " + Quote(sounds.string()) + " or " +
                       Quote(music.string()) + "; it plays silently");
        AddClip(name, length, kind, std::move(file));
      }
    }
  }
  // These run after the table because names already known are skipped, which keeps the table's
  // lengths.
  AddFolderClips(sounds, ClipKind::Effect);
  AddFolderClips(music, ClipKind::Music);
  return clips_.size();
}

void AudioSystem::AddFolderClips(const fs::path& dir, ClipKind kind) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    bool wanted = kind == ClipKind::Effect ? HasExtension(p, kEffectExtensions) : HasExtension(p, kMusicExtensions);
    if (wanted && entry.is_regular_file(ec)) files.push_back(p);
  }
  std::sort(files.begin(), files.end());  // the folder's order is the file system's whim
  for (const fs::path& p : files) {
    std::string name = p.stem().string();
    if (FindClip(name)) continue;
    const AudioClip& clip = AddClip(name, 0, kind, p);
    // Checked after AddClip, since the backend may have measured the length while loading the
    // clip.
    if (clip.length <= 0)
      Log::Warning("audio: clip " + Quote(name) + " (" + Quote(p.string()) +
                   ") is missing from the clip-length table; its length is unknown");
  }
}

const AudioClip& AudioSystem::AddClip(std::string name, float lengthSeconds, ClipKind kind, fs::path file) {
  // For a known name the new length, kind and file are all ignored.
  if (auto it = byName_.find(name); it != byName_.end()) return clips_[it->second];
  AudioClip& clip = clips_.emplace_back();
  clip.name = std::move(name);
  clip.length = lengthSeconds > 0 ? lengthSeconds : 0;
  clip.kind = kind;
  clip.file = std::move(file);
  byName_.emplace(clip.name, clips_.size() - 1);
  reportedUnknown_.erase(clip.name);
  // Comes last, when the clip's fields are set; a clip without a file keeps slot -1.
  if (!clip.file.empty()) LoadClipData(clip);
  return clip;
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &clips_[it->second];
}

const AudioClip* AudioSystem::Clip(std::string_view name) const {
  if (const AudioClip* c = FindClip(name)) return c;
  if (reportedUnknown_.find(name) == reportedUnknown_.end()) {
    reportedUnknown_.emplace(name);
    Log::Error("audio: no clip named " + Quote(name));
  }
  return nullptr;
}

void AudioSystem::Update(double realDeltaSeconds) {
  // A zero, negative or NaN delta leaves the clock alone, but the frame still counts.
  if (realDeltaSeconds > 0) clock_ += realDeltaSeconds;
  ++frame_;
}

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  ApplyVolumes();
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = ClampVolume(volume);
  ApplyVolumes();
}

void AudioSystem::SetMixLevels(float music, float effects) {
  musicLevel_ = ClampVolume(music);
  effectsLevel_ = ClampVolume(effects);
  // One call covers both levels. For example, music volume 0.8, music level 0.5 and listener
  // volume 0.5 are heard as 0.2.
  ApplyVolumes();
}

}  // namespace engine
