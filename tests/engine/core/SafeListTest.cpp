/*
 * Checks that entries removed from a SafeList during a walk are marked dead at once but dropped
 * when the outermost walk closes, whereas a removal with no walk open shrinks the list straight
 * away.
 */
#include "engine/core/SafeList.h"

#include <gtest/gtest.h>

#include <vector>

using engine::SafeList;

namespace {

std::vector<int> Live(const SafeList<int>& list) {
  std::vector<int> out;
  list.ForEachLive([&](int v) { out.push_back(v); });
  return out;
}

TEST(SafeList, RemovingDuringAWalkKeepsPlacesUntilTheOutermostWalkEnds) {
  SafeList<int> list;
  for (int v : {1, 2, 3, 4}) list.Add(v);
  {
    SafeList<int>::Walk outer(list);
    const int* third = &list[2];
    // Marks index 1 dead without closing the gap, so after 5 is added the size is 4 + 1 = 5.
    list.KillIf([](int v) { return v == 2; });
    list.Add(5);
    {
      SafeList<int>::Walk inner(list);
      list.Kill(0);
    }
    EXPECT_EQ(list.size(), 5u) << "nothing is dropped while the outer walk runs";
    EXPECT_EQ(&list[2], third) << "entries keep their addresses while walked";
    EXPECT_TRUE(list.dead(0));
    EXPECT_TRUE(list.dead(1));
    EXPECT_EQ(Live(list), (std::vector<int>{3, 4, 5}));
  }
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(Live(list), (std::vector<int>{3, 4, 5}));
}

TEST(SafeList, RemovingOutsideAWalkDropsAtOnce) {
  SafeList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  list.KillIf([](int v) { return v != 2; });
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(list.AnyLive([](int v) { return v == 2; }));
  EXPECT_FALSE(list.AnyLive([](int v) { return v == 1; }));
}

}  // namespace
