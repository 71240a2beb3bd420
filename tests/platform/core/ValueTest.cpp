#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Value.h"

using plat::Value;

namespace {

struct BridgeCase {
  const char* name;
  Value value;
  std::optional<bool> asBool;
  std::optional<int64_t> asInt64;
  std::optional<int> asInt;
  std::optional<double> asDouble;
  std::optional<float> asFloat;
};

constexpr int64_t kTwo53 = int64_t{1} << 53;

}  // namespace

TEST(Value, BridgesNumbersOnlyWhenExact) {
  const BridgeCase cases[] = {
      {"true", Value(true), true, 1, 1, 1.0, 1.0f},
      {"false", Value(false), false, 0, 0, 0.0, 0.0f},
      {"int 1", Value(1), true, 1, 1, 1.0, 1.0f},
      {"int 0", Value(0), false, 0, 0, 0.0, 0.0f},
      {"int 2", Value(2), std::nullopt, 2, 2, 2.0, 2.0f},
      {"int -7", Value(-7), std::nullopt, -7, -7, -7.0, -7.0f},
      {"int 2^53", Value(kTwo53), std::nullopt, kTwo53, std::nullopt, 9007199254740992.0, 9007199254740992.0f},
      {"int 2^53+1", Value(kTwo53 + 1), std::nullopt, kTwo53 + 1, std::nullopt, std::nullopt, std::nullopt},
      {"int 2^24+1", Value(16777217), std::nullopt, 16777217, 16777217, 16777217.0, std::nullopt},
      {"int 2^40", Value(int64_t{1} << 40), std::nullopt, int64_t{1} << 40, std::nullopt, 1099511627776.0,
       1099511627776.0f},
      {"int max", Value(std::numeric_limits<int64_t>::max()), std::nullopt, std::numeric_limits<int64_t>::max(),
       std::nullopt, std::nullopt, std::nullopt},
      {"real 1.0", Value(1.0), true, 1, 1, 1.0, 1.0f},
      {"real 0.0", Value(0.0), false, 0, 0, 0.0, 0.0f},
      {"real 2.0", Value(2.0), std::nullopt, 2, 2, 2.0, 2.0f},
      {"real 2.5", Value(2.5), std::nullopt, std::nullopt, std::nullopt, 2.5, 2.5f},
      {"real 0.1", Value(0.1), std::nullopt, std::nullopt, std::nullopt, 0.1, std::nullopt},
      {"real 3e9", Value(3e9), std::nullopt, 3'000'000'000, std::nullopt, 3e9, 3e9f},
      {"real 2^63", Value(9223372036854775808.0), std::nullopt, std::nullopt, std::nullopt, 9223372036854775808.0,
       9223372036854775808.0f},
      {"real -2^63", Value(-9223372036854775808.0), std::nullopt, std::numeric_limits<int64_t>::min(), std::nullopt,
       -9223372036854775808.0, -9223372036854775808.0f},
      {"real inf", Value(std::numeric_limits<double>::infinity()), std::nullopt, std::nullopt, std::nullopt,
       std::numeric_limits<double>::infinity(), std::numeric_limits<float>::infinity()},
      {"text", Value("1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"date", Value(plat::Date{5}), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"data", Value(Value::Data{1}), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"array", Value(Value::Array{Value(1)}), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.bridged<bool>(), c.asBool);
    EXPECT_EQ(c.value.bridged<int64_t>(), c.asInt64);
    EXPECT_EQ(c.value.bridged<int>(), c.asInt);
    EXPECT_EQ(c.value.bridged<double>(), c.asDouble);
    EXPECT_EQ(c.value.bridged<float>(), c.asFloat);
  }
  EXPECT_TRUE(std::isnan(*Value(std::nan("")).bridged<double>()));
  EXPECT_EQ(Value(std::nan("")).bridged<int64_t>(), std::nullopt);
}

TEST(Value, KindsAreStrict) {
  EXPECT_TRUE(Value(true).is<bool>());
  EXPECT_FALSE(Value(true).is<int64_t>());
  EXPECT_FALSE(Value(1).is<bool>());
  EXPECT_FALSE(Value(1).is<double>());
  EXPECT_EQ(Value(1).kind(), Value::Kind::Int);
  EXPECT_EQ(Value(1.0).kind(), Value::Kind::Real);
  EXPECT_EQ(Value().kind(), Value::Kind::Bool);
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
}

TEST(Value, FindsMembersAndElements) {
  Value v(Value::Dict{{"name", Value("Ada")}, {"list", Value(Value::Array{Value(1), Value("two")})}});
  ASSERT_NE(v.find("name"), nullptr);
  EXPECT_EQ(*v.find("name"), Value("Ada"));
  EXPECT_EQ(v.find("missing"), nullptr);
  const Value* list = v.find("list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list->at(1), Value("two"));
  EXPECT_EQ(list->at(2), nullptr);
  EXPECT_EQ(list->find("name"), nullptr);  // not a dictionary
  EXPECT_EQ(v.at(0), nullptr);             // not an array
  EXPECT_EQ(Value(3).find("x"), nullptr);
}

TEST(Value, DescribesItselfReadably) {
  Value v(Value::Dict{{"a", Value(1)},
                      {"b", Value(Value::Array{Value(true), Value("x\"y")})},
                      {"c", Value(2.0)},
                      {"d", Value(plat::Date{0.5})},
                      {"e", Value(Value::Data{1, 2, 3})}});
  EXPECT_EQ(v.debugDescription(),
            "{a: 1, b: [true, \"x\\\"y\"], c: 2.0, d: <date 1970-01-01T00:00:00.5Z>, e: <data 3 bytes>}");
  Value::Array many(5000, Value("word"));
  std::string long_ = Value(many).debugDescription();
  EXPECT_LT(long_.size(), 2100u);
  EXPECT_TRUE(long_.ends_with("..."));
}
