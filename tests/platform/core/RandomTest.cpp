#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "platform/core/Journal.h"
#include "platform/core/Random.h"

namespace {

// Puts back a freshly seeded shared generator after each test that installs one.
class RandomShared : public ::testing::Test {
 protected:
  void TearDown() override { plat::Random::install(nullptr); }
};

std::vector<uint32_t> draw(plat::Random& random, size_t n) {
  std::vector<uint32_t> out(n);
  for (auto& v : out) v = random.next32();
  return out;
}

TEST(Pcg32, SameSeedSameSequenceOnEveryMachine) {
  plat::Pcg32 a(42), b(42);
  // Our own first run, pinned: any change to the generator would silently change every seeded replay.
  EXPECT_EQ(draw(a, 6),
            (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}));
  draw(b, 6);
  EXPECT_EQ(draw(a, 100), draw(b, 100));
  plat::Pcg32 otherSeed(43), otherStream(42, 55);
  plat::Pcg32 fresh(42);
  auto reference = draw(fresh, 8);
  EXPECT_NE(draw(otherSeed, 8), reference);
  EXPECT_NE(draw(otherStream, 8), reference);
}

TEST(Pcg32, CopyContinuesTheSameSequence) {
  plat::Pcg32 a(9);
  draw(a, 3);
  plat::Pcg32 b = a;
  EXPECT_EQ(draw(a, 10), draw(b, 10));
}

TEST(Random, BelowStaysInBoundsAndReachesEveryValue) {
  plat::Pcg32 random(1);
  EXPECT_EQ(random.below(0), 0u);
  EXPECT_EQ(random.below(1), 0u);
  std::set<uint32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    uint32_t v = random.below(7);
    ASSERT_LT(v, 7u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 1000; ++i) ASSERT_LT(random.below(0x80000001u), 0x80000001u);  // the worst case for rejection
}

TEST(Random, InRangeCoversBothEndsAndTheWholeInt64) {
  plat::Pcg32 random(2);
  std::set<int64_t> seen;
  for (int i = 0; i < 500; ++i) {
    int64_t v = random.inRange(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.inRange(5, 5), 5);
  int64_t swapped = random.inRange(10, 3);
  EXPECT_GE(swapped, 3);
  EXPECT_LE(swapped, 10);
  random.inRange(INT64_MIN, INT64_MAX);  // no overflow in the width
  int64_t wide = random.inRange(INT64_MIN, 0);
  EXPECT_LE(wide, 0);
}

TEST(Random, UnitAndCoin) {
  plat::Pcg32 random(3);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    double u = random.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    heads += random.coin();
  }
  EXPECT_GT(heads, 400);
  EXPECT_LT(heads, 600);
}

TEST(Random, ShuffleIsAPermutationAndFollowsTheSeed) {
  std::vector<int> original(50);
  std::iota(original.begin(), original.end(), 0);
  auto a = original, b = original;
  plat::Pcg32 first(5), second(5);
  first.shuffle(a.begin(), a.end());
  second.shuffle(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, original);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, original);

  std::vector<int> empty, one{7};
  first.shuffle(empty.begin(), empty.end());
  first.shuffle(one.begin(), one.end());
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Random, PickGivesAnElementOrNullptr) {
  plat::Pcg32 random(6);
  std::vector<int> empty;
  EXPECT_EQ(random.pick(empty), nullptr);
  const std::vector<int> values{4, 5, 6};
  for (int i = 0; i < 20; ++i) {
    const int* chosen = random.pick(values);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen >= values.data() && chosen < values.data() + values.size());
  }
}

TEST_F(RandomShared, InstalledGeneratorFeedsSharedAndUuids) {
  plat::Random::install(std::make_shared<plat::Pcg32>(11));
  auto first = plat::Uuid::random();
  plat::Random::install(std::make_shared<plat::Pcg32>(11));
  EXPECT_EQ(plat::Uuid::random(), first);

  plat::Journal::shared().clear();
  plat::Random::install(nullptr);
  plat::Random::shared().next32();
  EXPECT_TRUE(plat::Journal::shared().has("random", "seed"));
}

TEST_F(RandomShared, UuidHasVersion4LayoutAndRoundTrips) {
  plat::Random::install(std::make_shared<plat::Pcg32>(12));
  for (int i = 0; i < 50; ++i) {
    auto id = plat::Uuid::random();
    std::string text = id.string();
    ASSERT_EQ(text.size(), 36u);
    for (size_t k = 0; k < text.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        ASSERT_EQ(text[k], '-') << text;
      } else {
        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[k])) || (text[k] >= 'a' && text[k] <= 'f')) << text;
      }
    }
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    EXPECT_EQ(plat::Uuid::parse(text), id);
  }
}

TEST(Uuid, ParseAcceptsEitherCaseAndRefusesAnythingElse) {
  auto upper = plat::Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->string(), "e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  for (const char* bad : {"", "e621e1f8c36c495a93fc0c247a3e6e5f", "e621e1f8-c36c-495a-93fc-0c247a3e6e5",
                          "e621e1f8-c36c-495a-93fc-0c247a3e6e5f0", "g621e1f8-c36c-495a-93fc-0c247a3e6e5f",
                          "e621e1f8-c36c-495a-93fc+0c247a3e6e5f", "{621e1f8-c36c-495a-93fc-0c247a3e6e5}",
                          " e621e1f8-c36c-495a-93fc-0c247a3e6e5"}) {
    EXPECT_FALSE(plat::Uuid::parse(bad)) << bad;
  }
}

}  // namespace
