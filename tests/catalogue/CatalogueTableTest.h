#pragma once
// Checks shared by the catalogue enum tests: a table of raw values in case order is the whole enum.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/core/Bundle.h"
#include "platform/core/Strings.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

// Failure messages show a catalogue case by its raw value rather than as a raw byte.
template <class E>
requires std::is_enum_v<E> && requires(E e) { rawValue(e); }
std::ostream& operator<<(std::ostream& os, E value) {
  if constexpr (std::is_integral_v<decltype(rawValue(value))>) {
    return os << rawValue(value);
  } else {
    return os << '"' << rawValue(value) << '"';
  }
}

namespace catalogue_test {

template <class E>
using StringTable = std::vector<std::pair<std::string_view, E>>;
template <class E>
using NumberTable = std::vector<std::pair<int, E>>;

// `table` lists every case in declaration order with its raw value. Checks that allCases<E>() is exactly
// that list, that each case gives its raw value and each raw value its case.
template <class E, class Raw>
void expectRawTable(const std::vector<std::pair<Raw, E>>& table) {
  const std::vector<E>& all = allCases<E>();
  ASSERT_EQ(all.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& [raw, value] = table[i];
    SCOPED_TRACE(::testing::Message() << "row " << i << " (" << raw << ")");
    EXPECT_EQ(all[i], value);
    EXPECT_EQ(rawValue(value), raw);
    EXPECT_EQ(fromRaw<E>(raw), value);
  }
}

// Raw values are distinct, so every case survives a round trip through its raw value.
template <class E>
void expectRoundTrip() {
  std::set<std::string> seen;
  for (E value : allCases<E>()) {
    const auto raw = rawValue(value);
    EXPECT_TRUE(seen.insert(::testing::PrintToString(raw)).second) << "raw value used twice: " << raw;
    EXPECT_EQ(fromRaw<E>(raw), value) << raw;
  }
}

template <class E>
void expectNoCase(std::initializer_list<std::string_view> raws) {
  for (std::string_view raw : raws) EXPECT_EQ(fromRaw<E>(raw), std::nullopt) << "\"" << raw << "\"";
}

template <class E>
void expectNoNumber(std::initializer_list<int64_t> raws) {
  for (int64_t raw : raws) EXPECT_EQ(fromRaw<E>(raw), std::nullopt) << raw;
}

// A platform reset plus a bundle whose "config" strings table holds only what the test gives it.
class CatalogueStringsTest : public testing_support::GameTest {
 protected:
  void useConfigStrings(std::string_view contents) {
    std::filesystem::create_directories(dir_ / "strings");
    std::ofstream(dir_ / "strings/config.strings") << contents;
    savedRoot_ = plat::Bundle::main().root();
    plat::Bundle::setRoot(dir_.path());
    plat::Localizer::shared().reset();
    replaced_ = true;
  }
  void TearDown() override {
    if (replaced_) {
      plat::Bundle::setRoot(savedRoot_);
      plat::Localizer::shared().reset();
    }
    GameTest::TearDown();
  }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path savedRoot_;
  bool replaced_ = false;
};

}  // namespace catalogue_test
