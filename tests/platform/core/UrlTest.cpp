#include "platform/core/Url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plat::Url;

namespace {

struct PartsCase {
  const char* text;
  const char* scheme;
  const char* host;
  std::optional<int> port;
  const char* path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

class UrlParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(UrlParts, SplitsIntoComponentsAndRoundTrips) {
  const auto& c = GetParam();
  auto url = Url::parse(c.text);
  ASSERT_TRUE(url) << c.text;
  EXPECT_EQ(url->scheme, c.scheme);
  EXPECT_EQ(url->host, c.host);
  EXPECT_EQ(url->port, c.port);
  EXPECT_EQ(url->path, c.path);
  EXPECT_EQ(url->query, c.query);
  EXPECT_EQ(url->fragment, c.fragment);
  EXPECT_EQ(Url::parse(url->absoluteString()), url);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UrlParts,
    ::testing::Values(
        PartsCase{"https://example.com:8443/a/b?x=1&y#top", "https", "example.com", 8443, "/a/b", "x=1&y", "top"},
        PartsCase{"HTTPS://Example.COM", "https", "Example.COM", std::nullopt, "", std::nullopt, std::nullopt},
        PartsCase{"budhaven2://x2high", "budhaven2", "x2high", std::nullopt, "", std::nullopt, std::nullopt},
        PartsCase{"App-prefs://", "app-prefs", "", std::nullopt, "", std::nullopt, std::nullopt},
        PartsCase{"mailto:?to=a%40b.c&subject=Hi", "mailto", "", std::nullopt, "", "to=a%40b.c&subject=Hi",
                  std::nullopt},
        PartsCase{"file:///etc/passwd", "file", "", std::nullopt, "/etc/passwd", std::nullopt, std::nullopt},
        PartsCase{"http://[::1]:80/x", "http", "[::1]", 80, "/x", std::nullopt, std::nullopt},
        PartsCase{"itms-apps://itunes.apple.com/app/id123", "itms-apps", "itunes.apple.com", std::nullopt, "/app/id123",
                  std::nullopt, std::nullopt},
        PartsCase{"http://a/?", "http", "a", std::nullopt, "/", std::string(), std::nullopt},
        PartsCase{"../up/one", "", "", std::nullopt, "../up/one", std::nullopt, std::nullopt},
        PartsCase{"javascript:alert(1)", "javascript", "", std::nullopt, "alert(1)", std::nullopt, std::nullopt}));

TEST(Url, KeepsUserInfoAndEmptyAuthority) {
  auto url = Url::parse("ftp://anne:pw@host/f");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->user, "anne:pw");
  EXPECT_EQ(url->absoluteString(), "ftp://anne:pw@host/f");
  EXPECT_EQ(Url::parse("file:///x")->absoluteString(), "file:///x");
  EXPECT_EQ(Url::parse("mailto:me@x.org")->absoluteString(), "mailto:me@x.org");
}

TEST(Url, RefusesWhatNoComponentAllows) {
  for (const char* bad : {"",
                          "http://exa mple.com",
                          "http://a/\tb",
                          "http://a/\x7f",
                          "http://a/caf\xc3\xa9",
                          "http://a/<b>",
                          "http://a/\"q\"",
                          "http://a/{x}",
                          "http://a/x|y",
                          "http://a/x\\y",
                          "http://a/%zz",
                          "http://a/%4",
                          "http://a:65536/",
                          "http://a:8o/",
                          "http://[zz]/",
                          "http://[::1/",
                          "http://a@b@c/",
                          "1http://a",
                          ":nothing",
                          "a:b#c#d",
                          "http://a/^",
                          "http://a/`"}) {
    EXPECT_FALSE(Url::parse(bad)) << bad;
  }
}

TEST(Url, QueryItemsAreDecodedButPlusStaysPlus) {
  auto url = Url::parse("budhaven2://invite?name=J%C3%BCrgen&code=a+b&flag&empty=&x=1=2");
  ASSERT_TRUE(url);
  using Items = std::vector<std::pair<std::string, std::optional<std::string>>>;
  EXPECT_EQ(url->queryItems(),
            (Items{{"name", "J\xc3\xbcrgen"}, {"code", "a+b"}, {"flag", std::nullopt}, {"empty", ""}, {"x", "1=2"}}));
  EXPECT_EQ(url->queryValue("code"), "a+b");
  EXPECT_EQ(url->queryValue("flag"), std::nullopt);
  EXPECT_TRUE(Url::parse("https://a/")->queryItems().empty());
  EXPECT_TRUE(Url::parse("https://a/?")->queryItems().empty());
}

// The examples of RFC 3986 section 5.4, normal and abnormal.
TEST(Url, ResolvesReferencesAgainstABase) {
  auto base = Url::parse("http://a/b/c/d;p?q");
  ASSERT_TRUE(base);
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"},
  };
  for (const auto& [reference, expected] : cases) {
    auto resolved = base->resolved(reference);
    ASSERT_TRUE(resolved) << reference;
    EXPECT_EQ(resolved->absoluteString(), expected) << reference;
  }
  EXPECT_EQ(Url::parse("http://host")->resolved("x")->absoluteString(), "http://host/x");
  EXPECT_FALSE(base->resolved("bad ref"));
  EXPECT_FALSE(Url::parse("relative/only")->resolved("x"));
}

TEST(Url, PercentEncodesStrictlyByCharacterSet) {
  const std::string text = "a b&c=d/e?f:g@h;i+j~k[l]%\xc3\xa9";
  struct Case {
    Url::CharSet set;
    const char* expected;
  };
  for (const auto& c : {
           Case{Url::CharSet::Unreserved, "a%20b%26c%3Dd%2Fe%3Ff%3Ag%40h%3Bi%2Bj~k%5Bl%5D%25%C3%A9"},
           Case{Url::CharSet::Query, "a%20b&c=d/e?f:g@h;i+j~k%5Bl%5D%25%C3%A9"},
           Case{Url::CharSet::Fragment, "a%20b&c=d/e?f:g@h;i+j~k%5Bl%5D%25%C3%A9"},
           Case{Url::CharSet::Path, "a%20b&c=d/e%3Ff:g@h%3Bi+j~k%5Bl%5D%25%C3%A9"},
           Case{Url::CharSet::Host, "a%20b&c=d%2Fe%3Ff:g%40h;i+j~k[l]%25%C3%A9"},
           Case{Url::CharSet::User, "a%20b&c=d%2Fe%3Ff%3Ag%40h;i+j~k%5Bl%5D%25%C3%A9"},
       }) {
    std::string encoded = Url::percentEncode(text, c.set);
    EXPECT_EQ(encoded, c.expected) << static_cast<int>(c.set);
    EXPECT_EQ(Url::percentDecode(encoded), text);
  }
  EXPECT_EQ(Url::percentEncode("AZaz09-._~", Url::CharSet::Unreserved), "AZaz09-._~");
  EXPECT_EQ(Url::percentEncode(std::string("\0\n", 2), Url::CharSet::Query), "%00%0A");
}

TEST(Url, PercentDecodeRefusesBrokenEscapes) {
  EXPECT_EQ(Url::percentDecode("a%2Bb+c%2f"), "a+b+c/");
  EXPECT_FALSE(Url::percentDecode("%"));
  EXPECT_FALSE(Url::percentDecode("abc%4"));
  EXPECT_FALSE(Url::percentDecode("%g0"));
}

}  // namespace
