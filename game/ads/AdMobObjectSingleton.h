#pragma once

/// Whether a house advert has been displayed in this run.
class AdMobObjectSingleton {
 public:
  static AdMobObjectSingleton& Instance() {
    static AdMobObjectSingleton one;
    return one;
  }
  bool houseAdDisplayed = false;

 private:
  AdMobObjectSingleton() = default;
};
