// House adverts: the answer of the house-advert server read with its framing, the
// identifier checked before it goes into an address, the picture asked for the way the
// screen is held, and the dialog's buttons and back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/ads/AdMobDisable.h"
#include "game/ads/AdMobObjectController.h"
#include "game/ads/DialogGUIController.h"
#include "game/state/StaticStrings.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Read = AdMobObjectController::AnswerRead;

// Each row feeds one raw server answer to ReadAnswer. The reader counts on one character after the
// end marker, hence the newline most rows add after E. Without it the payload loses its last
// character: 1-3-22 reads as 1, 3, 2, while 1-3-2 shrinks to 1-3-, whose empty last frame gets the
// answer refused.
TEST(HouseAdvertAnswer, IsReadWithinItsFraming) {
  struct Case {
    const char* name;
    std::string text;
    Read read;
    std::string id;
    // What adsShowed holds afterwards, refused answers included: the row with an address for an
    // identifier still yields frame 1 while storeAppID stays empty, but 1-x yields nothing, not
    // even its leading 1.
    std::vector<int> shown;
  };
  const std::string B = "API_DATA_BEGIN|", E = "|API_DATA_END";
  for (const Case& c : std::vector<Case>{
           {"TheExample", B + "com.hillsidegames.runner;1-3-2" + E + "\n", Read::Ok, "com.hillsidegames.runner", {1, 3, 2}},
           {"TextBeforeTheMarker", "<p>" + B + "com.a.b;4" + E + "\n", Read::Ok, "com.a.b", {4}},
           // Without the trailing character the payload's last character is lost.
           {"NoTrailingCharacter", B + "com.a.b;1-3-22" + E, Read::Ok, "com.a.b", {1, 3, 2}},
           {"NoTrailingCharacterEmptiesTheLastFrame", B + "com.a.b;1-3-2" + E, Read::Refused, "", {}},
           {"NoPayload", B + E + "\n", Read::Refused, "", {}},
           {"TooShort", B + "x", Read::Refused, "", {}},
           {"NoSecondPart", B + "com.a.b" + E + "\n", Read::Refused, "", {}},
           {"AFrameThatIsNoNumber", B + "com.a.b;1-x" + E + "\n", Read::Refused, "", {}},
           {"AnAddressForAnIdentifier", B + "../../admin?x=1;1" + E + "\n", Read::Refused, "", {1}},
           {"NoMarker", "Service unavailable\n", Read::NoMarker, "", {}},
       }) {
    AdMobObjectController::Answer a;
    std::string why;
    EXPECT_EQ(AdMobObjectController::ReadAnswer(c.text, a, why), c.read) << c.name << ": " << why;
    EXPECT_EQ(a.storeAppID, c.id) << c.name;
    EXPECT_EQ(a.adsShowed, c.shown) << c.name;
    // A refusal has to say why; a missing marker is a verdict of its own and needs no reason here.
    if (c.read == Read::Refused) {
      EXPECT_FALSE(why.empty()) << c.name;
    }
  }
}

// The identifier becomes the file name in the picture's address, so the check is strict: parts
// joined by single dots, a letter first in each part, then letters, digits or underscores. A
// single part such as a is enough.
TEST(HouseAdvertAnswer, OnlyPackageIdentifiersGoIntoAnAddress) {
  for (const char* good : {"com.hillsidegames.runner", "a", "Com.A_1.b2", "x.y_"})
    EXPECT_TRUE(AdMobObjectController::IsPackageIdentifier(good)) << good;
  for (const char* bad : {"", "com..a", ".com.a", "com.a.", "1com.a", "com.1a", "com.a b", "com/a", "com.a?x=1",
                          "com.a#", "com.%2e", "_com.a", "com.a\n", "com.\xc3\xa9t\xc3\xa9"})
    EXPECT_FALSE(AdMobObjectController::IsPackageIdentifier(bad)) << bad;
}

/// The dialog's controller in a headless app, pointed at a local server.
struct HouseAdverts : ::testing::Test {
  // Members are destroyed in reverse order, so the app goes first, while the server it talks to
  // and the directory of its preferences still exist.
  testutil::TempDir dir;
  testutil::LocalHttpServer server;
  std::unique_ptr<engine::App> app;
  // Owned by the Menu scene and set by its builder, so it is null until LoadSceneNow has run and
  // valid only as long as that scene stays loaded.
  AdMobObjectController* ads = nullptr;

  HouseAdverts() {
    engine::Log::SetEcho(false);
    engine::AppOptions options;
    options.prefsDir = dir.Path().string();
    app = std::make_unique<engine::App>(options);
    app->scenes().Register("Menu", [this](engine::Scene& s) {
      engine::GameObject& dialog = s.CreateObject("HouseAdDialog");
      ads = &s.CreateObject("AdMobObject").AddComponent<AdMobObjectController>();
      ads->loadingPanel = &dialog;
      // The question mark belongs to the setting: the controller appends its parameters directly,
      // giving /files/house?os=android&calling_app=android.
      ads->APIUrl = server.Url("/files/house?");
      ads->ImageServer = server.Url("/files/pictures");
    });
    app->scenes().LoadSceneNow("Menu");
    app->Frame();
  }
  ~HouseAdverts() override { engine::Log::SetEcho(true); }
  // Counts 60 frames to a second, so 1.9 s is 114 frames. Rounding keeps a product that lands just
  // under a whole number from costing a frame.
  void Seconds(double s) {
    for (long n = std::lround(s * 60); n > 0; --n) app->Frame();
  }
  engine::HeadlessPlatform& Platform() { return static_cast<engine::HeadlessPlatform&>(app->platform()); }
};

// The wait is bracketed: nothing is asked by 1.9 s, and by 2.2 s the answer has been fetched and
// read. The picture request may already have gone out by then, so the first count is a lower bound
// and the exact two is checked 0.1 s later.
TEST_F(HouseAdverts, TheDownloadAsksTwoSecondsLaterThenFetchesThePicture) {
  server.Serve("/files/house", {"API_DATA_BEGIN|com.hillsidegames.runner;1-3-2|API_DATA_END\n"});
  ads->DownloadAdData();
  Seconds(1.9);
  EXPECT_TRUE(server.Requested().empty()) << "1.9 s";
  Seconds(0.3);
  ASSERT_GE(server.Requested().size(), 1u);
  EXPECT_EQ(server.Requested()[0], "/files/house?os=android&calling_app=android");
  EXPECT_EQ(ads->promotedApp(), "com.hillsidegames.runner");
  EXPECT_EQ(ads->adsShowed, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(ads->frames, (std::vector<std::string>{"1", "3", "2"}));
  Seconds(0.1);
  ASSERT_EQ(server.Requested().size(), 2u);
  // ImageServer, a fixed path, the folder for the orientation and the identifier with .png make up
  // the address. The test sets no orientation, so this also pins Landscape as the headless
  // default.
  EXPECT_EQ(server.Requested()[1], "/files/pictures/ServerPlay/Android_PNG/Landscape/com.hillsidegames.runner.png");
  ASSERT_NE(ads->picture(), nullptr);
  EXPECT_TRUE(ads->picture()->Done());
}

TEST_F(HouseAdverts, APortraitScreenAsksForThePortraitPictureOtherWaysForNone) {
  struct Case {
    engine::Platform::Orientation held;
    std::string folder;  // empty: no picture
  };
  using O = engine::Platform::Orientation;
  server.Serve("/files/house", {"API_DATA_BEGIN|com.a.b;1|API_DATA_END\n"});
  for (const Case& c : {Case{O::Portrait, "Portrait"}, Case{O::LandscapeRight, ""}, Case{O::PortraitUpsideDown, ""}}) {
    Platform().SetOrientation(c.held);
    // The server's list of requests runs on through the three cases, so a case is judged by its
    // growth: one more means that the answer was fetched and no picture.
    std::size_t before = server.Requested().size();
    ads->DownloadAdData();
    Seconds(2.3);
    EXPECT_EQ(ads->promotedApp(), "com.a.b");
    if (c.folder.empty()) {
      // Portrait runs first and leaves a picture address behind, so an empty one here also shows
      // that a new download drops the old address.
      EXPECT_EQ(ads->pictureUrl(), "");
      EXPECT_EQ(server.Requested().size(), before + 1) << "no picture asked for";
    } else {
      EXPECT_EQ(ads->pictureUrl(), server.Url("/files/pictures/ServerPlay/Android_PNG/Portrait/com.a.b.png"));
    }
  }
}

TEST_F(HouseAdverts, ARefusedAnswerSetsNoIdentifierAndAsksForNoPicture) {
  server.Serve("/files/house", {"API_DATA_BEGIN|../../admin;1-2|API_DATA_END\n"});
  ads->DownloadAdData();
  Seconds(2.5);
  EXPECT_EQ(ads->promotedApp(), "");
  EXPECT_EQ(server.Requested().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("not a package identifier"));
  // A failed request and an answer without the marker leave everything as it was.
  for (const char* answer : {"", "no marker"}) {
    // A marker value that no served answer contains: if it survives, the download did not touch
    // the frames. The first pass is an empty answer with status 500, the second a readable one
    // with status 200.
    ads->frames = {"7"};
    server.Serve("/files/house", {answer, *answer ? 200 : 500});
    ads->DownloadAdData();
    Seconds(2.5);
    EXPECT_EQ(ads->frames, std::vector<std::string>{"7"}) << answer;
  }
}

TEST_F(HouseAdverts, TheButtonsReactOnlyWhenEnabledAndTheBackKeyClosesAnyway) {
  server.Serve("/files/house", {"API_DATA_BEGIN|com.a.b;1|API_DATA_END\n"});
  ads->DownloadAdData();
  Seconds(2.5);
  app->audio().SetListenerVolume(0);  // whatever opened the dialog silenced the game
  ads->loadingPanel->SetActive(true);
  // The second argument is the volume that closing the dialog brings back, which is why 0.8 is
  // expected below although the listener was set to 0.
  ads->SetVisible(true, 0.8f);
  ads->enableButtons(false);
  ads->openAppStore();
  ads->closeAd();
  EXPECT_TRUE(Platform().openedUrls().empty());
  EXPECT_TRUE(ads->visible());
  app->input().QueueKey(engine::Key::Escape, true);
  app->Frame();
  EXPECT_FALSE(ads->visible()) << "the back key closes it all the same";
  EXPECT_FALSE(ads->loadingPanel->activeSelf());
  EXPECT_EQ(app->audio().listenerVolume(), 0.8f);
  EXPECT_TRUE(Platform().immersive());
  ads->enableButtons(true);
  ads->openAppStore();
  // Exactly one address also proves that the earlier press with disabled buttons was dropped and
  // not kept for later. The dialog is closed by now: opening the store depends on the buttons
  // being enabled, not on the dialog being visible.
  ASSERT_EQ(Platform().openedUrls().size(), 1u);
  EXPECT_NE(Platform().openedUrls()[0].find("com.a.b"), std::string::npos);
}

TEST_F(HouseAdverts, AdMobDisableHidesOnEverySecondCall) {
  engine::GameObject& go = app->scenes().active().CreateObject("Disable");
  auto& d = go.AddComponent<AdMobDisable>();
  d.disable();
  EXPECT_TRUE(go.activeSelf()) << "the first call does nothing";
  // No frame runs between the call and the check, so the object has to be inactive as soon as the
  // call returns.
  d.disable();
  EXPECT_FALSE(go.activeSelf());
}

struct HouseAdvertHolder : testutil::GameFixture {
  HouseAdvertHolder() : GameFixture("vocabulary.tmx") {}
};

TEST_F(HouseAdvertHolder, OneDialogHolderForTheRunLaidOutClosed) {
  engine::Log::SetEcho(false);
  for (int i = 0; i < 3; ++i) {
    scenes.LoadSceneNow("MenuScene");
    Frame();
  }
  int holders = 0;
  // The kept holder lives in the persistent scene and a surplus one would appear in the active
  // scene, so both are searched. Objects waiting to be destroyed are still listed and must not
  // count.
  for (engine::Scene* s : {&scenes.active(), &scenes.persistent()})
    for (auto& o : s->objects())
      if (o && !o->isDestroyPending() && o->GetComponent<DialogGUIController>()) ++holders;
  EXPECT_EQ(holders, 1);
  DialogGUIController* kept = DialogGUIController::instance.get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(&kept->gameObject().scene(), &scenes.persistent());
  auto* controller = kept->Other->GetComponent<AdMobObjectController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->visible());
  EXPECT_FALSE(controller->loadingPanel->activeSelf());
  EXPECT_TRUE(controller->APIUrl.empty()) << "no house-advert server unless a deployment names one";
  engine::Log::SetEcho(true);
}

}  // namespace
