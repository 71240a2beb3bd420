#include "platform/core/Url.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
  switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=': return true;
    default: return false;
  }
}
bool isPchar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@'; }

int urlHexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Every character is either allowed by `plain` or starts a well-formed "%XX".
template <class Pred>
bool validComponent(std::string_view text, Pred plain) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return false;
      if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
    } else if (!plain(c)) {
      return false;
    }
  }
  return true;
}

bool validScheme(std::string_view s) {
  if (s.empty() || !isAlpha(s.front())) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "[...]": an IPv6 address (hex digits, ":" and a dotted IPv4 tail) or "v<hex>.<text>".
bool validIpLiteral(std::string_view inside) {
  if (inside.empty()) return false;
  if (inside.front() == 'v' || inside.front() == 'V') {
    size_t dot = inside.find('.');
    if (dot == std::string_view::npos || dot < 2 || dot + 1 >= inside.size()) return false;
    if (!std::all_of(inside.begin() + 1, inside.begin() + static_cast<std::ptrdiff_t>(dot), isHex)) return false;
    return std::all_of(inside.begin() + static_cast<std::ptrdiff_t>(dot) + 1, inside.end(),
                       [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; });
  }
  if (inside.find(':') == std::string_view::npos) return false;
  return std::all_of(inside.begin(), inside.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

bool parseAuthority(std::string_view authority, Url& url) {
  size_t at = authority.find('@');
  if (at != std::string_view::npos) {
    std::string_view user = authority.substr(0, at);
    if (!validComponent(user, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; })) return false;
    url.user = std::string(user);
    authority.remove_prefix(at + 1);
  }
  std::string_view portText;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || !validIpLiteral(authority.substr(1, close - 1))) return false;
    url.host = std::string(authority.substr(0, close + 1));
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      hasPort = true;
      portText = rest.substr(1);
    }
  } else {
    size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (!validComponent(host, [](char c) { return isUnreserved(c) || isSubDelim(c); })) return false;
    url.host = std::string(host);
    if (colon != std::string_view::npos) {
      hasPort = true;
      portText = authority.substr(colon + 1);
    }
  }
  if (hasPort && !portText.empty()) {
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), isDigit)) return false;
    int port = 0;
    for (char c : portText) port = port * 10 + (c - '0');
    if (port > 65535) return false;
    url.port = port;
  }
  return true;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      size_t last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      size_t next = input.find('/', input.front() == '/' ? 1 : 0);
      std::string_view segment = input.substr(0, next);
      output += segment;
      input.remove_prefix(segment.size());
    }
  }
  return output;
}

std::string decodeOrRaw(std::string_view text) {
  auto decoded = Url::percentDecode(text);
  return decoded ? std::move(*decoded) : std::string(text);
}

bool allowedIn(unsigned char c, Url::CharSet set) {
  char ch = static_cast<char>(c);
  if (c >= 0x80) return false;
  if (isUnreserved(ch)) return true;
  switch (set) {
    case Url::CharSet::Unreserved: return false;
    case Url::CharSet::Query:
    case Url::CharSet::Fragment: return isSubDelim(ch) || ch == ':' || ch == '@' || ch == '/' || ch == '?';
    case Url::CharSet::Path:
      // ";" once introduced path parameters; the platform still escapes it in paths.
      return (isSubDelim(ch) && ch != ';') || ch == ':' || ch == '@' || ch == '/';
    case Url::CharSet::Host: return isSubDelim(ch) || ch == ':' || ch == '[' || ch == ']';
    case Url::CharSet::User: return isSubDelim(ch);
  }
  return false;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return std::nullopt;  // blanks, controls, DEL, anything beyond ASCII
  }

  Url url;
  std::string_view rest = text;
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    std::string_view fragment = rest.substr(hash + 1);
    if (!validComponent(fragment, [](char c) { return isPchar(c) || c == '/' || c == '?'; })) return std::nullopt;
    url.fragment = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  if (size_t question = rest.find('?'); question != std::string_view::npos) {
    std::string_view query = rest.substr(question + 1);
    if (!validComponent(query, [](char c) { return isPchar(c) || c == '/' || c == '?'; })) return std::nullopt;
    url.query = std::string(query);
    rest = rest.substr(0, question);
  }

  if (size_t stop = rest.find_first_of(":/"); stop != std::string_view::npos && rest[stop] == ':') {
    // A colon in the first segment either ends a scheme or makes the reference ambiguous.
    if (!validScheme(rest.substr(0, stop))) return std::nullopt;
    url.scheme = lower(rest.substr(0, stop));
    rest.remove_prefix(stop + 1);
  }

  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    url.hasAuthority = true;
    if (!parseAuthority(rest.substr(0, slash), url)) return std::nullopt;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  if (!validComponent(rest, [](char c) { return isPchar(c) || c == '/'; })) return std::nullopt;
  url.path = std::string(rest);
  return url;
}

std::string Url::absoluteString() const {
  std::string out;
  if (!scheme.empty()) out += scheme + ":";
  if (hasAuthority) {
    out += "//";
    if (user) out += *user + "@";
    out += host;
    if (port) out += ":" + std::to_string(*port);
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::vector<std::pair<std::string, std::optional<std::string>>> Url::queryItems() const {
  std::vector<std::pair<std::string, std::optional<std::string>>> items;
  if (!query || query->empty()) return items;
  std::string_view rest = *query;
  while (true) {
    size_t amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      items.emplace_back(decodeOrRaw(piece), std::nullopt);
    } else {
      items.emplace_back(decodeOrRaw(piece.substr(0, equals)), decodeOrRaw(piece.substr(equals + 1)));
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return items;
}

std::optional<std::string> Url::queryValue(std::string_view name) const {
  for (auto& [key, value] : queryItems()) {
    if (key == name && value) return value;
  }
  return std::nullopt;
}

std::optional<Url> Url::resolved(std::string_view reference) const {
  if (!isAbsolute()) return std::nullopt;
  // The empty reference is the base itself, though the empty text is no URL of its own.
  auto ref = reference.empty() ? std::optional<Url>(Url{}) : parse(reference);
  if (!ref) return std::nullopt;

  Url target;
  if (ref->isAbsolute()) {
    target = *ref;
    target.path = removeDotSegments(ref->path);
    return target;
  }
  target.scheme = scheme;
  if (ref->hasAuthority) {
    target.hasAuthority = true;
    target.user = ref->user;
    target.host = ref->host;
    target.port = ref->port;
    target.path = removeDotSegments(ref->path);
    target.query = ref->query;
  } else {
    target.hasAuthority = hasAuthority;
    target.user = user;
    target.host = host;
    target.port = port;
    if (ref->path.empty()) {
      target.path = path;
      target.query = ref->query ? ref->query : query;
    } else {
      if (ref->path.front() == '/') {
        target.path = removeDotSegments(ref->path);
      } else {
        std::string merged;
        if (hasAuthority && path.empty()) {
          merged = "/" + ref->path;
        } else {
          size_t slash = path.rfind('/');
          merged = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ref->path;
        }
        target.path = removeDotSegments(merged);
      }
      target.query = ref->query;
    }
  }
  target.fragment = ref->fragment;
  return target;
}

std::string Url::percentEncode(std::string_view text, CharSet allowed) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (allowedIn(u, allowed)) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> Url::percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
    out += static_cast<char>(urlHexValue(text[i + 1]) * 16 + urlHexValue(text[i + 2]));
    i += 2;
  }
  return out;
}

}  // namespace plat
