#pragma once
// URLs as RFC 3986 writes them: parsing, the parts, query items, resolving a reference against a base, and
// percent-encoding with the character sets the phone platform offers. Components are kept exactly as written
// (percent-escapes intact), except the scheme, which is case-insensitive and kept in lower case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

struct Url {
  // What a component may hold unescaped; everything else is percent-encoded.
  enum class CharSet {
    Unreserved,  // letters, digits, "-", ".", "_", "~": the safe form for a query name or value
    Query,       // unreserved, sub-delims "!$&'()*+,;=", ":", "@", "/", "?"
    Fragment,    // the same as Query
    Path,        // unreserved, sub-delims but ";", ":", "@", "/"
    Host,        // unreserved, sub-delims, ":", "[", "]"
    User,        // unreserved, sub-delims
  };

  std::string scheme;                   // lower case; empty for a relative reference
  bool hasAuthority = false;            // "//" was written (then host may still be empty: "file:///x")
  std::optional<std::string> user;      // the userinfo before "@", as written
  std::string host;                     // as written; an IPv6 literal keeps its brackets
  std::optional<int> port;              // 0-65535
  std::string path;                     // as written, escapes intact
  std::optional<std::string> query;     // without "?"; present but empty for "a?"
  std::optional<std::string> fragment;  // without "#"

  // An absolute URL or a relative reference. Refused (nullopt): empty text, spaces, control characters, bytes
  // outside ASCII, characters no component allows ("<", ">", "\"", "{", "}", "|", "\\", "^", "`"), a bad
  // percent-escape, a port that is not a number up to 65535, a malformed IP literal, or a relative reference
  // whose first segment holds ":" (it would read as a scheme).
  static std::optional<Url> parse(std::string_view text);

  std::string absoluteString() const;
  bool isAbsolute() const { return !scheme.empty(); }

  // The query split at "&", each piece at its first "="; names and values percent-decoded, "+" left as "+".
  // A piece without "=" has no value. No query: an empty list.
  std::vector<std::pair<std::string, std::optional<std::string>>> queryItems() const;
  // The first value of that name (decoded), if the name is there with a value.
  std::optional<std::string> queryValue(std::string_view name) const;

  // The reference resolved against this URL (RFC 3986 section 5.2, dot segments removed); the empty reference
  // gives this URL without its fragment. nullopt when this URL is not absolute or the reference does not parse.
  std::optional<Url> resolved(std::string_view reference) const;

  // Strict: every byte outside the set is written as "%XX" (upper-case hex), "%" included.
  static std::string percentEncode(std::string_view text, CharSet allowed);
  // nullopt when a "%" is not followed by two hex digits. "+" is not a space.
  static std::optional<std::string> percentDecode(std::string_view text);

  bool operator==(const Url&) const = default;
};

}  // namespace plat
