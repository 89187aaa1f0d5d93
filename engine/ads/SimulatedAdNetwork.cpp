/*
 * Simulates ad networks with a queue of loads and at most one card on screen, both moved forward
 * by Step. The interstitial, rewarded and placement adverts keep no time of their own: they queue
 * a load with a token, take the answer from Step once it is due, and open a card when shown. The
 * network runs that card's countdown and reports back through the callbacks the advert passed in.
 * An advert may be gone before its load is answered, so Step first checks through a weak pointer
 * that the token the advert owns still exists.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

/// On the network's kept object: steps the network every frame, paused game or not.
class SimulatedAdDriver : public Component {
 public:
  SimulatedAdNetwork* network = nullptr;
  // Expires with the network. The driver sits in the persistent scene and can outlast a network
  // that has been replaced, when the raw pointer above would dangle.
  std::weak_ptr<char> alive;
  void Update() override {
    if (!alive.expired()) network->Step();
  }
};

/// The k-th event (from 1) of an evenly spread share of `percent` in 100.
bool EvenShare(long long k, int percent) {
  percent = std::clamp(percent, 0, 100);
  // The number of hits so far is k * percent / 100 rounded down, and the k-th event is a hit when
  // it raises that number. At 30 percent the number goes from 0 to 1 at k = 4 (120 / 100), to 2 at
  // k = 7 and to 3 at k = 10: three hits in ten. At 0 it never rises, at 100 it rises every time.
  return (k * percent) / 100 > ((k - 1) * percent) / 100;
}

constexpr Color kCardBack{0.07f, 0.07f, 0.10f, 0.96f};
constexpr Color kCardPanel{0.96f, 0.95f, 0.90f, 1};
constexpr Color kCardInk{0.12f, 0.10f, 0.16f, 1};
constexpr Color kCardAccent{0.16f, 0.55f, 0.85f, 1};

}  // namespace

// One load waiting for its answer; due is in seconds of realtimeSinceStartup, so a paused game
// does not hold it back.
struct SimulatedAdNetwork::Pending {
  std::string stream;
  // Expired once the advert is gone or has replaced this load with a newer one.
  std::weak_ptr<void> owner;
  double due = 0;
  std::function<void(bool)> done;
};

// The state of the advert on screen. It exists exactly while the card is up, which is what Showing
// reports, and the scene objects are reached through handles that are checked before use: without
// a scene manager they stay empty and the countdown still works.
struct SimulatedAdNetwork::Card {
  AdKind kind = AdKind::Interstitial;
  double opened = 0;
  int countdown = 5;
  // -1 equals no possible remaining time, so the first UpdateCountdown always gets past its
  // "unchanged" test, even with a countdown of 0.
  int shownSeconds = -1;  // the number the countdown label shows
  bool countdownEnded = false;
  float savedTimeScale = 1;
  float savedVolume = 1;
  std::function<void()> onCountdownEnd;
  std::function<void(bool)> onClosed;
  Handle<GameObject> root;
  Handle<Text> countdownLabel;
  Handle<GameObject> closeButton;
  std::string network, location, unit;
};

struct SimulatedAdNetwork::DriverRef {
  Handle<GameObject> object;
};

// --- Adverts ---------------------------------------------------------------------

namespace {

class SimulatedInterstitial : public InterstitialAd {
 public:
  SimulatedInterstitial(SimulatedAdNetwork& net, std::string network, std::string unit)
      : net_(net), network_(std::move(network)), unit_(std::move(unit)) {}

  void Load() override {
    loaded_ = false;
    // A load replaces one in flight: only the newest answers.
    token_ = std::make_shared<char>();
    net_.QueueLoad("interstitial " + network_, token_, [this](bool filled) {
      // Set before the events, so a handler that asks IsLoaded or calls Show at once sees the new
      // state.
      loaded_ = filled;
      if (filled) {
        if (events.loaded) events.loaded();
      } else if (events.failedToLoad) {
        events.failedToLoad("no fill");
      }
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show(const AdShowLabel& label) override {
    if (!loaded_) return;
    // The advert is used up from here on, even if the show fails below.
    loaded_ = false;
    std::string served = label.slot.empty() ? network_ : label.slot;
    if (net_.NextShowFails()) {
      net_.Record({AdKind::Interstitial, served, label.location, AdResult::Failed});
      return;
    }
    // The card may outlive this object: its events reach it only while it lives.
    std::weak_ptr<char> alive = self_;
    // The opening event is raised only when the card really went up; a refused card has already
    // been recorded as failed by OpenCard.
    if (net_.OpenCard(AdKind::Interstitial, served, label, unit_, {}, [this, alive](bool) {
          if (!alive.expired() && events.closed) events.closed();
        }))
      if (events.opening) events.opening();
  }

 private:
  SimulatedAdNetwork& net_;
  std::string network_, unit_;
  bool loaded_ = false;
  std::shared_ptr<char> token_;
  std::shared_ptr<char> self_ = std::make_shared<char>();
};

// Lives in the network's rewarded_ map, from which nothing is removed, so its card callbacks can
// capture this without the liveness check that a caller-owned interstitial needs.
class SimulatedRewarded : public RewardedVideoAd {
 public:
  SimulatedRewarded(SimulatedAdNetwork& net, std::string network) : net_(net), network_(std::move(network)) {}

  void Load(const std::string& unitId) override {
    // Only printed on the card; loads are counted per network, whatever the unit.
    unit_ = unitId;
    loaded_ = false;
    // Replacing the token drops a load still in flight, so listeners hear one answer, for the
    // newest request.
    token_ = std::make_shared<char>();
    net_.QueueLoad("rewarded " + network_, token_, [this](bool filled) {
      loaded_ = filled;
      if (filled) Notify([](const Listener& l) { if (l.loaded) l.loaded(); });
      else Notify([](const Listener& l) { if (l.failedToLoad) l.failedToLoad("no fill"); });
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show(const AdShowLabel& label) override {
    if (!loaded_) return;
    loaded_ = false;
    std::string served = label.slot.empty() ? network_ : label.slot;
    if (net_.NextShowFails()) {
      net_.Record({AdKind::Rewarded, served, label.location, AdResult::Failed});
      Notify([](const Listener& l) { if (l.closed) l.closed(); });
      return;
    }
    // The reward is tied to the end of the countdown and closed to the closing of the card, so
    // listeners get the reward first. The card can't be closed before its countdown ends, so
    // closing never forfeits it.
    bool opened = net_.OpenCard(
        AdKind::Rewarded, served, label, unit_,
        [this] { Notify([](const Listener& l) { if (l.rewarded) l.rewarded("coins", 1); }); },
        [this](bool) { Notify([](const Listener& l) { if (l.closed) l.closed(); }); });
    if (opened) {
      Notify([](const Listener& l) { if (l.opening) l.opening(); });
      Notify([](const Listener& l) { if (l.started) l.started(); });
    }
  }

 private:
  SimulatedAdNetwork& net_;
  std::string network_, unit_;
  bool loaded_ = false;
  std::shared_ptr<char> token_;
};

class SimulatedPlacements : public AdPlacements {
 public:
  SimulatedPlacements(SimulatedAdNetwork& net, std::string network, std::string gameId)
      : net_(net), network_(std::move(network)), gameId_(std::move(gameId)) {}

  // Asking is also what starts a load: a placement that is neither ready nor loading is requested
  // here. A game that keeps polling therefore retries after a load that did not fill.
  bool IsReady(const std::string& placement) override {
    State& s = StateOf(placement);
    if (!s.ready && !s.loading) Load(placement, s);
    return s.ready;
  }
  void Show(const std::string& placement, const AdShowLabel& label, std::function<void(ShowResult)> onResult) override {
    State& s = StateOf(placement);
    if (!s.ready) {
      if (!s.loading) Load(placement, s);
      if (onResult) onResult(ShowResult::Failed);
      return;
    }
    // Used up before the failure test, so a failed show also needs a new load.
    s.ready = false;
    // Rewarded placements are named so ("rewardedVideo"); others are interstitials.
    AdKind kind = placement.rfind("rewarded", 0) == 0 ? AdKind::Rewarded : AdKind::Interstitial;
    std::string served = label.slot.empty() ? network_ : label.slot;
    if (net_.NextShowFails()) {
      net_.Record({kind, served, label.location, AdResult::Failed});
      Load(placement, s);
      if (onResult) onResult(ShowResult::Failed);
      return;
    }
    std::weak_ptr<char> alive = self_;
    // The callback looks the state up again by name and checks alive first, because it runs when
    // the card closes, long after this call. The result is Finished for interstitials too; Skipped
    // is not reported, since CloseAdvert refuses until the countdown has ended.
    bool opened = net_.OpenCard(kind, served, label, placement + " (" + (gameId_.empty() ? "no game id" : gameId_) + ")",
                                {}, [this, alive, placement, onResult](bool) {
                                  if (alive.expired()) return;
                                  State& st = StateOf(placement);
                                  // IsReady may have started a load while the card was up; a
                                  // second one would replace its token and begin the delay again.
                                  if (!st.loading) Load(placement, st);
                                  if (onResult) onResult(ShowResult::Finished);
                                });
    // Another card was up. The placement is no longer ready, and the next IsReady requests it
    // again.
    if (!opened && onResult) onResult(ShowResult::Failed);
  }

 private:
  struct State {
    bool ready = false;
    bool loading = false;
    // Owned by the state, so an answer still queued is dropped when this object and its states go.
    std::shared_ptr<char> token;
  };
  State& StateOf(const std::string& placement) { return states_[placement]; }
  void Load(const std::string& placement, State& s) {
    s.loading = true;
    s.token = std::make_shared<char>();
    // The stream carries the network but not the placement, so all placements of a network share
    // one count for the fill rate.
    net_.QueueLoad("placement " + network_, s.token, [this, placement](bool filled) {
      State& st = StateOf(placement);
      st.loading = false;
      st.ready = filled;
    });
  }
  SimulatedAdNetwork& net_;
  std::string network_, gameId_;
  std::map<std::string, State> states_;
  std::shared_ptr<char> self_ = std::make_shared<char>();
};

}  // namespace

// --- The network -----------------------------------------------------------------

void SimulatedAdNetwork::DeclareSettings(DeploymentSettings& d, bool headless) {
  d.Declare(kFillPercent, headless ? 0 : 100);
  d.Declare(kFillDelayMs, 1500);
  d.Declare(kFailPercent, 0);
  d.Declare(kCountdownSeconds, 5);
}

SimulatedAdNetwork::SimulatedAdNetwork(Context& ctx) : ctx_(ctx), driver_(std::make_unique<DriverRef>()) {}

// Defined here because the unique_ptr members need Pending, Card and DriverRef as complete types
// to delete them.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::SetConfig(const Config& config) {
  hasOverride_ = true;
  override_ = config;
}

// A configuration from SetConfig wins outright. Otherwise each setting that is declared replaces
// its default, and with no deployment settings the defaults stand, under which no load fills.
// Nothing is cached, so a changed setting counts from the next time it is read.
SimulatedAdNetwork::Config SimulatedAdNetwork::config() const {
  if (hasOverride_) return override_;
  Config c;
  const DeploymentSettings* d = ctx_.deployment;
  if (!d) return c;
  if (d->Has(kFillPercent)) c.fillPercent = d->GetInt(kFillPercent);
  if (d->Has(kFillDelayMs)) c.fillDelayMs = d->GetInt(kFillDelayMs);
  if (d->Has(kFailPercent)) c.failPercent = d->GetInt(kFailPercent);
  if (d->Has(kCountdownSeconds)) c.countdownSeconds = d->GetInt(kCountdownSeconds);
  return c;
}

// The caller owns the advert, but it keeps a reference to this network and so must not be used
// after the network is gone.
std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(std::string_view network,
                                                                       const std::string& unitId) {
  return std::make_unique<SimulatedInterstitial>(*this, std::string(network), unitId);
}

RewardedVideoAd& SimulatedAdNetwork::RewardedVideo(std::string_view network) {
  auto it = rewarded_.find(network);
  if (it == rewarded_.end())
    it = rewarded_.emplace(std::string(network), std::make_unique<SimulatedRewarded>(*this, std::string(network))).first;
  return *it->second;
}

// The game id of the first call for a network stays; a different id in a later call returns the
// same object and is ignored.
AdPlacements& SimulatedAdNetwork::Placements(std::string_view network, const std::string& gameId) {
  auto it = placements_.find(network);
  if (it == placements_.end())
    it = placements_
             .emplace(std::string(network), std::make_unique<SimulatedPlacements>(*this, std::string(network), gameId))
             .first;
  return *it->second;
}

bool SimulatedAdNetwork::Showing() const { return card_ != nullptr; }

// Makes the stepping object on the first load or card rather than in the constructor. Without a
// scene manager there is none, and Step has to be called by someone else.
void SimulatedAdNetwork::EnsureDriver() {
  if (driver_->object || !ctx_.scenes) return;
  GameObject& go = ctx_.scenes->persistent().CreateObject("SimulatedAdNetwork");
  auto& driver = go.AddComponent<SimulatedAdDriver>();
  driver.network = this;
  driver.alive = alive_;
  driver_->object = &go;
}

// The delay is read now, the fill rate only when the answer is due. A delay of 1500 makes the load
// due 1.5 s from now; a negative one counts as 0. Even then the answer comes from Step, never from
// inside this call, so the advert has finished its own bookkeeping first.
void SimulatedAdNetwork::QueueLoad(std::string stream, std::weak_ptr<void> owner, std::function<void(bool)> done) {
  EnsureDriver();
  Config c = config();
  auto p = std::make_unique<Pending>();
  p->stream = std::move(stream);
  p->owner = std::move(owner);
  p->due = ctx_.time.realtimeSinceStartup + std::max(0, c.fillDelayMs) / 1000.0;
  p->done = std::move(done);
  pending_.push_back(std::move(p));
}

// Each call counts as one show, so an advert must ask exactly once per show. Unlike loads, shows
// are counted together over all networks and kinds.
bool SimulatedAdNetwork::NextShowFails() { return EvenShare(++shows_, config().failPercent); }

void SimulatedAdNetwork::Step() {
  const double now = ctx_.time.realtimeSinceStartup;
  // Answers in the order the loads were made; an answer may queue a new load.
  for (std::size_t i = 0; i < pending_.size();) {
    if (pending_[i]->due > now) {
      ++i;
      continue;
    }
    // Taken out of the queue before it is answered: done may queue another load, which can move
    // the vector's elements. After the erase the next entry sits at i, so i stays.
    std::unique_ptr<Pending> p = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    // A dropped load is not counted, so replaced requests do not shift which loads fill.
    if (p->owner.expired()) continue;
    bool filled = EvenShare(++loads_[p->stream], config().fillPercent);
    p->done(filled);
  }
  if (!card_) return;
  // May end the countdown and run a callback that closes the card, which is why card_ is tested
  // again below.
  UpdateCountdown();
  // The back key (a pad's Start arrives as it) closes a card that may close, as a phone's
  // back button closes an advert: keyboard and pad players are not left without a way out.
  if (card_ && card_->countdownEnded && ctx_.input && ctx_.input->GetKeyDown(Key::Escape)) CloseAdvert();
}

bool SimulatedAdNetwork::OpenCard(AdKind kind, const std::string& network, const AdShowLabel& label,
                                  const std::string& unit, std::function<void()> onCountdownEnd,
                                  std::function<void(bool)> onClosed) {
  if (card_) {
    Log::Warning("an advert is on screen already; " + network + " " + AdKindName(kind) + " not shown");
    Record({kind, network, label.location, AdResult::Failed});
    return false;
  }
  EnsureDriver();
  card_ = std::make_unique<Card>();
  Card& c = *card_;
  c.kind = kind;
  c.network = network;
  c.location = label.location;
  c.unit = unit;
  c.opened = ctx_.time.realtimeSinceStartup;
  c.countdown = std::max(0, config().countdownSeconds);
  c.onCountdownEnd = std::move(onCountdownEnd);
  c.onClosed = std::move(onClosed);
  // Both values must be read before they are set to 0, or closing would restore a paused and
  // silent game.
  c.savedTimeScale = ctx_.time.timeScale;
  c.savedVolume = ctx_.audio ? ctx_.audio->listenerVolume() : 1;
  ctx_.time.timeScale = 0;
  if (ctx_.audio) ctx_.audio->SetListenerVolume(0);
  BuildCard();
  // Run at once so the label is right in the first frame and a countdown of 0 ends immediately.
  // The card has to be built before this: the label is written only when the number changes, and
  // the close button is offered only once.
  UpdateCountdown();
  return true;
}

void SimulatedAdNetwork::BuildCard() {
  if (!ctx_.scenes) return;
  Card& c = *card_;
  Scene& scene = ctx_.scenes->persistent();
  GameObject& root = scene.CreateObject("SimulatedAdvert");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = 10000;  // over every interface of the game
  auto cover = [&](GameObject& parent, const std::string& name) -> GameObject& {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<RectTransform>().Stretch(0);
    return go;
  };
  // A box of fixed size, placed by the offset of its centre from its parent's centre. The band
  // below ends flush with the panel's edge: 215 + 90 / 2 = 260, half the panel's height of 520.
  auto box = [&](GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) -> GameObject& {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
  };
  auto fill = [](GameObject& go, Color color, bool hits) {
    auto& image = go.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = hits;
  };
  auto label = [](GameObject& go, const std::string& text, int size, Color color) -> Text& {
    auto& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(Text::Alignment::MiddleCenter);
    t.SetFontStyle(Text::Style::Bold);
    t.color = color;
    // Lets the pointer through, so a press on the word "Close" reaches the button behind it.
    t.raycastTarget = false;
    return t;
  };
  // The backdrop takes every pointer: nothing of the game under it reacts.
  GameObject& back = cover(root, "Backdrop");
  fill(back, kCardBack, true);
  GameObject& panel = box(back, "Card", {0, 0}, {760, 520});
  fill(panel, kCardPanel, true);
  GameObject& band = box(panel, "Band", {0, 215}, {760, 90});
  fill(band, kCardAccent, false);
  label(box(band, "Title", {0, 0}, {720, 80}), "TEST ADVERT", 48, Color::White());
  const bool rewarded = c.kind == AdKind::Rewarded;
  label(box(panel, "Network", {0, 110}, {720, 70}), c.network, 56, kCardInk);
  label(box(panel, "Kind", {0, 45}, {720, 50}), rewarded ? "Rewarded video" : "Interstitial", 36, kCardInk);
  label(box(panel, "Location", {0, -5}, {720, 44}), "at " + (c.location.empty() ? std::string("-") : c.location), 30,
        kCardInk);
  label(box(panel, "Unit", {0, -50}, {720, 36}), c.unit.empty() ? "no ad unit set" : c.unit, 22, kCardInk);
  c.countdownLabel = &label(box(panel, "Countdown", {0, -110}, {720, 50}), "", 34, kCardAccent);
  GameObject& close = box(panel, "AdClose", {0, -200}, {260, 76});
  fill(close, kCardAccent, true);
  close.AddComponent<Button>().AddListener([this] { CloseAdvert(); });
  label(cover(close, "Label"), "Close", 38, Color::White());
  // Stays hidden until UpdateCountdown activates it.
  close.SetActive(false);
  c.root = &root;
  c.closeButton = &close;
}

void SimulatedAdNetwork::UpdateCountdown() {
  Card& c = *card_;
  // Held paused and silent for as long as the card is up.
  ctx_.time.timeScale = 0;
  if (ctx_.audio && ctx_.audio->listenerVolume() != 0) ctx_.audio->SetListenerVolume(0);
  double elapsed = ctx_.time.realtimeSinceStartup - c.opened;
  // Whole seconds left: with a countdown of 5, 1.2 s gives 5 - 1 = 4, and 5 s or more gives 0. The
  // tiny addition keeps a difference such as 2.9999999999 from being floored to 2.
  int left = std::max(0, c.countdown - static_cast<int>(std::floor(elapsed + 1e-9)));
  if (left == c.shownSeconds) return;
  c.shownSeconds = left;
  if (left > 0) {
    if (Text* t = c.countdownLabel.get())
      t->SetText((c.kind == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(left));
    return;
  }
  if (c.countdownEnded) return;
  // Set before the callback below, because CloseAdvert refuses while it is false.
  c.countdownEnded = true;
  if (Text* t = c.countdownLabel.get())
    t->SetText(c.kind == AdKind::Rewarded ? "Reward earned" : "You may close the advert");
  if (GameObject* close = c.closeButton.get()) close->SetActive(true);
  if (c.onCountdownEnd) {
    // Run from a copy: closing frees the Card and the stored function with it, while that function
    // is still running. Nothing after the call may touch c.
    auto end = c.onCountdownEnd;  // may close the card
    end();
  }
}

bool SimulatedAdNetwork::CloseAdvert() {
  if (!card_ || !card_->countdownEnded) return false;
  // Taken out of card_ first, so that onClosed finds no card up and may open the next one.
  std::unique_ptr<Card> c = std::move(card_);
  // Restored before onClosed runs; otherwise a card opened from there would save 0 as the values
  // to return to.
  ctx_.time.timeScale = c->savedTimeScale;
  if (ctx_.audio) ctx_.audio->SetListenerVolume(c->savedVolume);
  if (GameObject* root = c->root.get()) ctx_.scenes->Destroy(root);
  const bool rewarded = c->kind == AdKind::Rewarded;
  Record({c->kind, c->network, c->location, rewarded ? AdResult::Rewarded : AdResult::Closed});
  if (c->onClosed) c->onClosed(rewarded);
  return true;
}

}  // namespace engine
