// Every text key the game names has its text in the shipped strings tables, so no screen shows a bare key: the
// keys the code hands the localizer as literals, and the keys its rules build from the catalogue and its enums.
//
// The literals are found in the sources. A key counts as named when a literal reaches a localizer call's key:
// straight or as a branch of a choice; through a parameter of a function or lambda that passes it on (so the
// callers' literals count, with any text the function adds before or after); or through a name bound to literals
// (a local choice, a table of literals, a field set by name in an initializer, a field of a record picked from a
// table of records, a helper that returns literals).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backend/BHGameCenter.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHShopConfig.h"
#include "clients/BHClientOffers.h"
#include "liveops/BHLocalNotificationsManager.h"
#include "plants/BHPlantsViewController.h"
#include "plants/BHWeedInfoViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "platform/view/CollectionView.h"
#include "profile/BHProfileTaskPlayer.h"
#include "profile/ProfileFixture.h"
#include "progression/BHComics.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHSocialReward.h"
#include "progression/BHTrophy.h"
#include "shop/BHShopViewController.h"
#include "tasks/BHTaskController.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialTaskFactory.h"

#ifndef BUDHAVEN_SOURCE_DIR
#error "the test reads the game's sources: BUDHAVEN_SOURCE_DIR names the checkout"
#endif

namespace {

namespace fs = std::filesystem;

// ---- the sources as tokens ----------------------------------------------------------------------------------

struct Token {
  enum class Kind { Word, Literal, Punct, Other };
  Kind kind;
  std::string text;  // a literal's characters between its quotes
  int line;
};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments and preprocessor lines dropped; adjacent literals joined, as the compiler joins them.
std::vector<Token> tokenize(const std::string& s) {
  static constexpr std::string_view kPairs[] = {"::", "->", "==", "!=", "<=", ">=", "&&",
                                                "||", "+=", "-=", "++", "--", "*=", "|="};
  std::vector<Token> out;
  int line = 1;
  bool lineStart = true;
  size_t i = 0;
  const auto skipTo = [&](size_t end) {
    line += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(end), '\n'));
    i = end;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line, ++i, lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {
      size_t end = i;
      while (end < s.size() && s[end] != '\n') end += s[end] == '\\' && end + 1 < s.size() ? 2 : 1;
      skipTo(end);
      continue;
    }
    lineStart = false;
    if (s.compare(i, 2, "//") == 0) {
      i = std::min(s.find('\n', i), s.size());
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      skipTo(std::min(s.find("*/", i + 2), s.size() - 2) + 2);
      continue;
    }
    if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {  // a raw literal is no key
      const size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t begin = i;
      skipTo(s.find(close, open) + close.size());
      out.push_back({Token::Kind::Other, s.substr(begin, i - begin), line});
      continue;
    }
    if (c == '"') {
      std::string text;
      size_t j = i + 1;
      while (j < s.size() && s[j] != '"') {
        if (s[j] == '\\' && j + 1 < s.size()) text += s[j++];
        text += s[j++];
      }
      const int at = line;
      skipTo(j + 1);
      if (!out.empty() && out.back().kind == Token::Kind::Literal) {
        out.back().text += text;
      } else {
        out.push_back({Token::Kind::Literal, std::move(text), at});
      }
      continue;
    }
    if (c == '\'') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != '\'') j += s[j] == '\\' ? 2 : 1;
      out.push_back({Token::Kind::Other, s.substr(i, j + 1 - i), line});
      i = j + 1;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {  // digit separators included
      size_t j = i;
      while (j < s.size() && (isWordChar(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
      out.push_back({Token::Kind::Other, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    if (isWordChar(c)) {
      size_t j = i;
      while (j < s.size() && isWordChar(s[j])) ++j;
      out.push_back({Token::Kind::Word, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    const auto pair = std::ranges::find_if(kPairs, [&](std::string_view p) { return s.compare(i, 2, p) == 0; });
    const size_t length = pair == std::end(kPairs) ? 1 : 2;
    out.push_back({Token::Kind::Punct, s.substr(i, length), line});
    i += length;
  }
  return out;
}

const std::set<std::string, std::less<>> kKeywords{
    "if",    "for",      "while",    "switch",  "catch",     "return",        "sizeof", "decltype", "alignof",
    "case",  "new",      "delete",   "throw",   "noexcept",  "static_assert", "else",   "do",       "requires",
    "const", "override", "operator", "mutable", "constexpr", "typename",      "using",  "template"};

// A range [begin, end) of a file's tokens.
struct Span {
  size_t begin = 0, end = 0;
  bool empty() const { return begin >= end; }
  size_t size() const { return end - begin; }
};

// Who a function is to its callers in other files: a member of a class, or a free function of a namespace
// ("" for the global one).
struct Owner {
  std::string name;
  bool isClass = false;
  auto operator<=>(const Owner&) const = default;
};

// A function or a lambda with a body: its name (empty for a lambda that is not named), its parameters' names
// and the tokens between its braces. Lambdas and the functions of `namespace {` or `static` are the file's own.
struct Function {
  std::string name;
  std::optional<Owner> owner;  // none: the file's own
  std::vector<std::string> params;
  size_t nameToken = 0;
  Span body;
};

// A block of braces that owns what is declared in it: a class or struct, or a namespace ("" when anonymous).
struct Scope {
  Span braces;
  Owner owner;
};

// What a call hands over as a key: the argument at `arg`, inside `prefix` and `suffix`, of the table `table`.
struct KeyArgument {
  size_t arg;
  std::string prefix, suffix, table;
  auto operator<=>(const KeyArgument&) const = default;
};
using KeyCalls = std::map<std::string, std::set<KeyArgument>, std::less<>>;
using OwnedKeyCalls = std::map<std::string, std::map<Owner, std::set<KeyArgument>>, std::less<>>;

struct NamedKey {
  std::string key, table, where;
};

class SourceFile {
 public:
  SourceFile(fs::path path, std::string shownPath) : path_(std::move(path)), shown_(std::move(shownPath)) {
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    t_ = tokenize(text.str());
    findFunctions();
    for (size_t i = 0; i + 6 < t_.size(); ++i) {
      // name = plat::Localizer::shared();
      if (isWord(i) && is(i + 1, "=") && isLocalizerShared(is(i + 2, "plat") ? i + 4 : i + 2)) {
        localizers_.insert(t_[i].text);
      }
    }
  }

  // The keys this file names through the key calls known so far; new key calls found on the way (a function
  // whose parameter becomes a key) go into `global` or the file's own, and make the answer true.
  bool scan(OwnedKeyCalls& global, std::vector<NamedKey>& named) {
    global_ = &global;
    named_ = &named;
    grown_ = false;
    for (size_t i = 0; i + 1 < t_.size(); ++i) {
      if (!is(i + 1, "(") || !isWord(i)) continue;
      const std::string& callee = t_[i].text;
      if (callee == "text" && i >= 2 && is(i - 1, ".")) {
        // localizer.text(key, table, fallback), or plat::Localizer::shared().text(...)
        const bool direct = localizers_.contains(t_[i - 2].text) ||
                            (i >= 7 && is(i - 2, ")") && is(i - 3, "(") && isLocalizerShared(i - 6));
        if (!direct) continue;
        const auto args = arguments(i + 1);
        if (args.empty()) continue;
        std::string table = "config";
        if (args.size() > 1 && args[1].size() == 1 && t_[args[1].begin].kind == Token::Kind::Literal) {
          table = t_[args[1].begin].text;
        }
        keysOf(args[0], {0, "", "", table}, i);
        continue;
      }
      if (isDefinitionName(i)) continue;
      std::set<KeyArgument> keyArgs;
      const bool member = i > 0 && (is(i - 1, ".") || is(i - 1, "->"));
      const bool qualified = i > 1 && is(i - 1, "::");
      if (auto own = own_.find(callee); own != own_.end() && !member && !qualified) keyArgs = own->second;
      if (auto owned = global.find(callee); owned != global.end()) {
        for (const auto& [owner, passed] : owned->second) {
          if (calls(i, owner)) keyArgs.insert(passed.begin(), passed.end());
        }
      }
      if (keyArgs.empty()) continue;
      const auto args = arguments(i + 1);
      for (const KeyArgument& keyArg : keyArgs) {
        if (keyArg.arg < args.size()) keysOf(args[keyArg.arg], keyArg, i);
      }
    }
    return grown_;
  }

 private:
  bool is(size_t i, std::string_view text) const {
    return i < t_.size() && t_[i].kind != Token::Kind::Literal && t_[i].text == text;
  }
  bool isWord(size_t i) const { return i < t_.size() && t_[i].kind == Token::Kind::Word; }
  bool isLiteral(size_t i) const { return i < t_.size() && t_[i].kind == Token::Kind::Literal; }
  // Localizer :: shared ( ) at i.
  bool isLocalizerShared(size_t i) const {
    return is(i, "Localizer") && is(i + 1, "::") && is(i + 2, "shared") && is(i + 3, "(") && is(i + 4, ")");
  }
  std::string where(size_t i) const { return shown_ + ":" + std::to_string(t_[i].line); }

  // The closing partner of the bracket at i (or the end).
  size_t closing(size_t i) const {
    int depth = 0;
    for (size_t j = i; j < t_.size(); ++j) {
      if (t_[j].kind != Token::Kind::Punct) continue;
      const std::string& p = t_[j].text;
      if (p == "(" || p == "[" || p == "{") ++depth;
      if ((p == ")" || p == "]" || p == "}") && --depth == 0) return j;
    }
    return t_.size();
  }
  // The opening partner of the bracket at i.
  size_t opening(size_t i) const {
    int depth = 0;
    for (size_t j = i + 1; j-- > 0;) {
      if (t_[j].kind != Token::Kind::Punct) continue;
      const std::string& p = t_[j].text;
      if (p == ")" || p == "]" || p == "}") ++depth;
      if ((p == "(" || p == "[" || p == "{") && --depth == 0) return j;
    }
    return 0;
  }
  // The span split at the separator where no bracket (nor, with angles, a template's < >) is open.
  std::vector<Span> split(Span span, std::string_view separator, bool angles = false) const {
    std::vector<Span> parts;
    size_t from = span.begin;
    int angle = 0;
    for (size_t j = span.begin; j < span.end; ++j) {
      if (is(j, "(") || is(j, "[") || is(j, "{")) {
        j = closing(j);
        continue;
      }
      if (angles && is(j, "<")) ++angle;
      if (angles && is(j, ">")) --angle;
      if (angle == 0 && is(j, separator)) {
        parts.push_back({from, j});
        from = j + 1;
      }
    }
    if (from < span.end || !parts.empty()) parts.push_back({from, span.end});
    return parts;
  }
  // The arguments of the call whose "(" is at i.
  std::vector<Span> arguments(size_t open) const { return split({open + 1, closing(open)}, ","); }

  // ---- functions ----

  // Whether the call whose callee is at i reaches a function of that owner: Owner::f(), object.f() of a class's
  // member, or f() said inside the owner (its namespace, its class or one of its member functions).
  bool calls(size_t i, const Owner& owner) const {
    if (is(i - 1, "::")) return i >= 2 && t_[i - 2].text == owner.name;
    if (is(i - 1, ".") || is(i - 1, "->")) return owner.isClass;
    if (owner.name.empty()) return true;
    const auto around = [i](Span span) { return span.begin <= i && i < span.end; };
    if (std::ranges::any_of(functions_, [&](const Function& f) { return f.owner == owner && around(f.body); })) {
      return true;
    }
    return std::ranges::any_of(scopes_, [&](const Scope& scope) {
      return scope.owner == owner && scope.braces.begin < i && i < scope.braces.end;
    });
  }
  // The innermost scope around token i, if any.
  const Scope* scopeAround(size_t i) const {
    const Scope* inner = nullptr;
    for (const Scope& scope : scopes_) {
      if (scope.braces.begin < i && i < scope.braces.end && (!inner || scope.braces.size() < inner->braces.size())) {
        inner = &scope;
      }
    }
    return inner;
  }

  void findScopes() {
    for (size_t i = 0; i + 1 < t_.size(); ++i) {
      if (is(i, "namespace")) {
        size_t open = i + 1;
        while (isWord(open) || is(open, "::")) ++open;
        if (is(open, "{")) scopes_.push_back({{open, closing(open)}, {open > i + 1 ? t_[open - 1].text : ""}});
      } else if ((is(i, "class") || is(i, "struct")) && isWord(i + 1) &&
                 !(i > 0 && (is(i - 1, "enum") || is(i - 1, "<") || is(i - 1, ",")))) {
        size_t open = i + 2;
        while (open < t_.size() && !is(open, "{") && !is(open, ";") && !is(open, "(")) ++open;
        if (is(open, "{")) scopes_.push_back({{open, closing(open)}, {t_[i + 1].text, true}});
      }
    }
  }

  void findFunctions() {
    findScopes();
    for (size_t open = 0; open < t_.size(); ++open) {
      if (!is(open, "(")) continue;
      const size_t close = closing(open);
      size_t body = close + 1;
      while (body < t_.size() && (is(body, "const") || is(body, "noexcept") || is(body, "override") ||
                                  is(body, "final") || is(body, "mutable"))) {
        ++body;
      }
      if (is(body, "->")) {
        while (body < t_.size() && !is(body, "{") && !is(body, ";") && !is(body, "=")) ++body;
      }
      if (!is(body, "{") || open == 0) continue;
      Function f;
      if (is(open - 1, "]")) {  // a lambda, named when it is stored: auto name = [...](...) {...}
        const size_t capture = opening(open - 1);
        if (capture >= 2 && is(capture - 1, "=") && isWord(capture - 2)) f.name = t_[capture - 2].text;
      } else {
        if (!isWord(open - 1) || kKeywords.contains(t_[open - 1].text) || open < 2) continue;
        const Token& before = t_[open - 2];
        const bool qualified = before.text == "::";
        const bool typed = before.kind == Token::Kind::Word || before.text == ">" || before.text == "*" ||
                           before.text == "&" || before.text == "&&";
        if (!qualified && (!typed || kKeywords.contains(before.text) || before.text == "return")) continue;
        f.name = t_[open - 1].text;
        f.nameToken = open - 1;
        const Scope* scope = scopeAround(open);
        if (qualified) {
          f.owner = Owner{open >= 3 ? t_[open - 3].text : "", true};
        } else if (!scope) {
          f.owner = Owner{};
        } else if (scope->owner.isClass || !scope->owner.name.empty()) {
          f.owner = scope->owner;
        }
        for (size_t j = open - 1; f.owner && !scope && j-- > 0 && !is(j, ";") && !is(j, "}") && !is(j, "{");) {
          if (is(j, "static")) f.owner.reset();
        }
      }
      for (Span param : split({open + 1, close}, ",", true)) {
        const auto parts = split(param, "=", true);
        const Span declared = parts.empty() ? param : parts.front();
        if (!declared.empty() && isWord(declared.end - 1)) f.params.push_back(t_[declared.end - 1].text);
      }
      f.body = {body + 1, closing(body)};
      functions_.push_back(std::move(f));
    }
  }
  bool isDefinitionName(size_t i) const {
    return std::ranges::any_of(functions_, [&](const Function& f) { return !f.name.empty() && f.nameToken == i; });
  }
  // The innermost function whose body holds token i.
  const Function* enclosing(size_t i) const {
    const Function* inner = nullptr;
    for (const Function& f : functions_) {
      if (f.body.begin <= i && i < f.body.end && (!inner || f.body.size() < inner->body.size())) inner = &f;
    }
    return inner;
  }
  const Function* function(std::string_view name) const {
    for (const Function& f : functions_)
      if (f.name == name && f.nameToken != 0) return &f;
    return nullptr;
  }

  // ---- keys ----

  // An empty key names nothing: callers leave such a text out rather than look it up.
  void found(std::string key, const std::string& table, size_t at) {
    if (!key.empty()) named_->push_back({std::move(key), table, where(at)});
  }

  // The keys of the expression in `span`, handed over as `keyArg` says, named at token `at`.
  void keysOf(Span span, const KeyArgument& keyArg, size_t at, int depth = 0) {
    if (span.empty() || depth > 8) return;
    // A choice: each branch.
    if (auto branches = choice(span)) {
      for (Span branch : *branches) keysOf(branch, keyArg, at, depth + 1);
      return;
    }
    span = unwrapped(span);
    // A text joined with + from literals and one other part: that part, inside the literals.
    const auto parts = split(span, "+");
    if (parts.size() > 1) {
      std::string before, after;
      std::optional<Span> other;
      for (Span part : parts) {
        part = unwrapped(part);
        if (part.size() == 1 && isLiteral(part.begin)) {
          (other ? after : before) += t_[part.begin].text;
        } else if (other) {
          return;  // two parts that are no literals: a rule, which the catalogue's enumeration covers
        } else {
          other = part;
        }
      }
      if (!other) {
        found(keyArg.prefix + before + keyArg.suffix, keyArg.table, at);
        return;
      }
      keysOf(*other, {keyArg.arg, keyArg.prefix + before, after + keyArg.suffix, keyArg.table}, at, depth + 1);
      return;
    }
    if (span.size() == 1 && isLiteral(span.begin)) {
      found(keyArg.prefix + t_[span.begin].text + keyArg.suffix, keyArg.table, at);
      return;
    }
    const Function* inside = enclosing(at);
    if (span.size() == 1 && isWord(span.begin)) {
      const std::string& name = t_[span.begin].text;
      if (inside) {
        const auto param = std::ranges::find(inside->params, name);
        if (param != inside->params.end()) {
          if (inside->name.empty()) return;
          const KeyArgument passed{static_cast<size_t>(param - inside->params.begin()), keyArg.prefix, keyArg.suffix,
                                   keyArg.table};
          auto& calls = inside->owner ? (*global_)[inside->name][*inside->owner] : own_[inside->name];
          grown_ |= calls.insert(passed).second;
          return;
        }
      }
    }
    if (const auto some = literalsOnly(span, depth)) {  // a helper of this file that returns literals
      for (const std::string& literal : *some) found(keyArg.prefix + literal + keyArg.suffix, keyArg.table, at);
      return;
    }
    for (const std::string& literal : boundLiterals(span, inside, depth)) {
      found(keyArg.prefix + literal + keyArg.suffix, keyArg.table, at);
    }
  }

  // The branches of `condition ? a : b` (a and b may be choices again); none when the span is no choice.
  std::optional<std::vector<Span>> choice(Span span) const {
    const auto asked = split(span, "?");
    if (asked.size() < 2) return std::nullopt;
    const Span rest{asked[1].begin, span.end};
    int open = 0;
    for (size_t j = rest.begin; j < rest.end; ++j) {
      if (is(j, "(") || is(j, "[") || is(j, "{")) {
        j = closing(j);
      } else if (is(j, "?")) {
        ++open;
      } else if (is(j, ":") && open-- == 0) {
        return std::vector<Span>{{rest.begin, j}, {j + 1, rest.end}};
      }
    }
    return std::nullopt;
  }
  // Without the wrappings that leave a key as it is: * & ( ) std::string( ) std::string_view( ).
  Span unwrapped(Span span) const {
    while (!span.empty()) {
      if (is(span.begin, "*") || is(span.begin, "&")) {
        ++span.begin;
      } else if (is(span.begin, "(") && closing(span.begin) == span.end - 1) {
        span = {span.begin + 1, span.end - 1};
      } else if (span.size() > 4 && is(span.begin, "std") && is(span.begin + 1, "::") &&
                 (is(span.begin + 2, "string") || is(span.begin + 2, "string_view")) && is(span.begin + 3, "(") &&
                 closing(span.begin + 3) == span.end - 1) {
        span = {span.begin + 4, span.end - 1};
      } else {
        break;
      }
    }
    return span;
  }
  // Literals only, or a choice between literals, or braces around such lists.
  std::optional<std::vector<std::string>> literalsOnly(Span span, int depth) const {
    if (depth > 8) return std::nullopt;
    if (auto branches = choice(span)) {
      std::vector<std::string> all;
      for (Span branch : *branches) {
        auto some = literalsOnly(branch, depth + 1);
        if (!some) return std::nullopt;
        all.insert(all.end(), some->begin(), some->end());
      }
      return all;
    }
    span = unwrapped(span);
    if (span.size() == 1 && isLiteral(span.begin)) return std::vector<std::string>{t_[span.begin].text};
    if (!span.empty() && is(span.begin, "{") && closing(span.begin) == span.end - 1) {
      std::vector<std::string> all;
      for (Span item : split({span.begin + 1, span.end - 1}, ",")) {
        auto some = literalsOnly(item, depth + 1);
        if (!some) return std::nullopt;
        all.insert(all.end(), some->begin(), some->end());
      }
      return all;
    }
    // A call of a helper of this file that returns only literals.
    if (span.size() >= 3 && isWord(span.begin) && is(span.begin + 1, "(") && closing(span.begin + 1) == span.end - 1) {
      const Function* helper = function(t_[span.begin].text);
      if (!helper) return std::nullopt;
      std::vector<std::string> all;
      for (size_t j = helper->body.begin; j < helper->body.end; ++j) {
        if (!is(j, "return")) continue;
        size_t end = j + 1;
        while (end < helper->body.end && !is(end, ";")) end = is(end, "(") || is(end, "{") ? closing(end) + 1 : end + 1;
        auto some = literalsOnly({j + 1, end}, depth + 1);
        if (!some) return std::nullopt;
        all.insert(all.end(), some->begin(), some->end());
      }
      return all;
    }
    return std::nullopt;
  }
  // The literals bound to the name: `name = ...;`, `name{...}`, `name[] = {...}`, or a field `.name = ...` set by
  // name in an initializer; looked for in the function first, then in the whole file.
  std::vector<std::string> literalsBoundTo(const std::string& name, bool field, const Function* inside,
                                           int depth) const {
    for (Span scope : {inside ? inside->body : Span{}, Span{0, t_.size()}}) {
      std::vector<std::string> all;
      bool declared = false;  // a local of the function: the file's other names of it are others
      for (size_t j = scope.begin; j < scope.end; ++j) {
        if (!isWord(j) || t_[j].text != name) continue;
        const bool dotted = j > 0 && (is(j - 1, ".") || is(j - 1, "->") || is(j - 1, "::"));
        if (dotted != field) continue;
        if (j > 0 && ((isWord(j - 1) && !kKeywords.contains(t_[j - 1].text)) || is(j - 1, ">") || is(j - 1, "*") ||
                      is(j - 1, "&") || is(j - 1, "&&"))) {
          declared = true;
        }
        size_t k = j + 1;
        if (is(k, "[")) k = closing(k) + 1;
        if (is(k, "="))
          ++k;
        else if (!is(k, "{"))
          continue;
        size_t end = k;
        while (end < t_.size() && !is(end, ";") && !is(end, ",") && !is(end, ")") && !is(end, "}") && !is(end, "]")) {
          end = is(end, "(") || is(end, "[") || is(end, "{") ? closing(end) + 1 : end + 1;
        }
        if (auto some = literalsOnly({k, end}, depth + 1)) all.insert(all.end(), some->begin(), some->end());
      }
      if (!all.empty() || (declared && scope.begin == (inside ? inside->body.begin : 0) && inside)) return all;
    }
    return {};
  }
  // The literals a key expression that is no literal stands for: the name's, a table's it picks from, or a
  // field's set by name.
  std::vector<std::string> boundLiterals(Span span, const Function* inside, int depth) const {
    if (depth > 8) return {};
    if (span.size() == 1 && isWord(span.begin)) return literalsBoundTo(t_[span.begin].text, false, inside, depth);
    if (span.size() >= 2 && isWord(span.end - 1) && (is(span.end - 2, ".") || is(span.end - 2, "->"))) {
      const std::string& field = t_[span.end - 1].text;
      auto named = literalsBoundTo(field, true, inside, depth);
      if (!named.empty()) return named;
      return recordFieldLiterals({span.begin, span.end - 2}, field, inside, depth);
    }
    // A table of literals picked from: table[i], pick(table).
    std::vector<std::string> all;
    for (size_t j = span.begin; j < span.end; ++j) {
      if (!isWord(j) || (j > span.begin && (is(j - 1, ".") || is(j - 1, "->") || is(j - 1, "::")))) continue;
      const auto some = literalsBoundTo(t_[j].text, false, nullptr, depth);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }

  // The literals a field of a record stands for, when the record is picked from a table of records written out
  // in braces (table[i].field, or a name bound to table[i] or running over the table): the field's place in a
  // record is its place in a pair, or among the data members of the struct the file declares.
  std::vector<std::string> recordFieldLiterals(Span record, const std::string& field, const Function* inside,
                                               int depth) const {
    std::string table;
    if (record.size() >= 3 && isWord(record.begin) && is(record.begin + 1, "[") &&
        closing(record.begin + 1) == record.end - 1) {
      table = t_[record.begin].text;
    } else if (record.size() == 1 && isWord(record.begin)) {
      table = tablePickedBy(t_[record.begin].text, inside);
    }
    if (table.empty()) return {};
    const auto records = tableRecords(table, inside);
    if (!records) return {};
    const auto place = fieldPlace(field, records->first);
    if (!place) return {};
    std::vector<std::string> all;
    for (Span one : records->second) {
      const auto elements = split({one.begin + 1, one.end - 1}, ",");
      if (*place >= elements.size()) continue;
      const Span element = unwrapped(elements[*place]);
      auto some = literalsOnly(element, depth + 1);
      if (!some) some = boundLiterals(element, inside, depth + 1);
      all.insert(all.end(), some->begin(), some->end());
    }
    return all;
  }
  // The first token of `name` that is no member of something else, in the function and then in the whole file,
  // for which `test` holds.
  template <class Test>
  std::optional<size_t> firstNamed(const std::string& name, const Function* inside, Test test) const {
    for (Span scope : {inside ? inside->body : Span{}, Span{0, t_.size()}}) {
      for (size_t j = scope.begin; j < scope.end; ++j) {
        if (!isWord(j) || t_[j].text != name) continue;
        if (j > 0 && (is(j - 1, ".") || is(j - 1, "->") || is(j - 1, "::"))) continue;
        if (test(j)) return j;
      }
    }
    return std::nullopt;
  }
  // The table a name is bound to a record of: `name = table[i]`, `name{table[i]}` or `for (... name : table)`.
  std::string tablePickedBy(const std::string& name, const Function* inside) const {
    const auto at = firstNamed(name, inside, [&](size_t j) {
      return ((is(j + 1, "=") || is(j + 1, "{")) && isWord(j + 2) && is(j + 3, "[")) ||
             (is(j + 1, ":") && isWord(j + 2) && is(j + 3, ")"));
    });
    return at ? t_[*at + 2].text : std::string();
  }
  // The records of a table written out in braces, each in its own braces, with the type the declaration names
  // before the table ("" when it names none there, as a std::vector<std::pair<...>> does).
  std::optional<std::pair<std::string, std::vector<Span>>> tableRecords(const std::string& table,
                                                                        const Function* inside) const {
    const auto braces = [&](size_t j) {
      size_t k = j + 1;
      if (is(k, "[")) k = closing(k) + 1;
      if (is(k, "=")) ++k;
      return is(k, "{") ? k : 0;
    };
    const auto at = firstNamed(table, inside, [&](size_t j) { return braces(j) != 0; });
    if (!at) return std::nullopt;
    const size_t open = braces(*at);
    std::vector<Span> records;
    for (Span one : split({open + 1, closing(open)}, ",")) {
      if (!one.empty() && is(one.begin, "{") && closing(one.begin) == one.end - 1) records.push_back(one);
    }
    const bool typed = *at > 0 && isWord(*at - 1) && !kKeywords.contains(t_[*at - 1].text);
    return std::pair{typed ? t_[*at - 1].text : std::string(), std::move(records)};
  }
  // The place of a field in a record of that type: among the data members of the struct or class of that name
  // the file declares (of any that declares the field, for no type), or first and second of a pair.
  std::optional<size_t> fieldPlace(const std::string& field, const std::string& type) const {
    for (const Scope& scope : scopes_) {
      if (!scope.owner.isClass || (!type.empty() && scope.owner.name != type)) continue;
      const auto members = dataMembers(scope.braces);
      if (const auto found = std::ranges::find(members, field); found != members.end()) {
        return static_cast<size_t>(found - members.begin());
      }
    }
    if (field == "first" || field == "second") return field == "first" ? 0 : 1;
    return std::nullopt;
  }
  // The names of the data members declared between the braces, in order: member functions, types, aliases and
  // static members left out; a pointer to a function is a member.
  std::vector<std::string> dataMembers(Span braces) const {
    static const std::set<std::string, std::less<>> kNoMember{"using", "static",  "friend",   "enum", "struct",
                                                              "class", "typedef", "template", "union"};
    std::vector<std::string> names;
    size_t from = braces.begin + 1;
    const auto declaration = [&](Span span) {
      if (span.empty() || (isWord(span.begin) && kNoMember.contains(t_[span.begin].text))) return;
      for (Span declarator : split(span, ",", true)) {
        const auto parts = split(declarator, "=", true);
        Span named = parts.empty() ? declarator : parts.front();
        size_t end = named.end;
        for (size_t k = named.begin; k < named.end; ++k) {
          if (is(k, "{") || is(k, "[")) {
            end = k;
            break;
          }
          if (!is(k, "(")) continue;
          if (!(is(k + 1, "*") || (isWord(k + 1) && is(k + 2, "::") && is(k + 3, "*")))) return;  // a function
          end = closing(k);  // a pointer to a function: named inside its first parentheses
          break;
        }
        while (end > named.begin && !isWord(end - 1)) --end;
        if (end > named.begin) names.push_back(t_[end - 1].text);
      }
    };
    for (size_t j = from; j < braces.end; ++j) {
      if (is(j, "(") || is(j, "[")) {
        j = closing(j);
      } else if (is(j, "{")) {
        const bool function = std::ranges::any_of(std::views::iota(from, j), [&](size_t k) { return is(k, "("); });
        j = closing(j);
        if (function) from = j + 1;  // a member function's body ends its declaration
      } else if (is(j, ";")) {
        declaration({from, j});
        from = j + 1;
      } else if (is(j, ":") && j == from + 1 && isWord(from)) {
        from = j + 1;  // public:, private:
      }
    }
    return names;
  }

  fs::path path_;
  std::string shown_;
  std::vector<Token> t_;
  std::vector<Scope> scopes_;
  std::vector<Function> functions_;
  std::set<std::string, std::less<>> localizers_;
  KeyCalls own_;
  OwnedKeyCalls* global_ = nullptr;
  std::vector<NamedKey>* named_ = nullptr;
  bool grown_ = false;
};

// Every key the sources name, with where.
std::vector<NamedKey> keysNamedInTheSources() {
  const fs::path root = fs::path(BUDHAVEN_SOURCE_DIR);
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) paths.push_back(entry.path());
  }
  std::ranges::sort(paths);
  std::vector<std::unique_ptr<SourceFile>> files;
  for (const fs::path& path : paths) {
    files.push_back(std::make_unique<SourceFile>(path, fs::relative(path, root).string()));
  }
  // Until no function is found to pass a key on: each one found makes its callers' arguments keys.
  OwnedKeyCalls global;
  std::vector<NamedKey> named;
  for (bool grown = true; grown;) {
    grown = false;
    named.clear();
    for (auto& file : files) grown |= file->scan(global, named);
  }
  return named;
}

// The rooms' pot cells title a strain by this rule.
struct StrainTitles : BHPlantsViewController {
  using BHPlantsViewController::strainTitle;
};

// Reads every bubble a lesson shows, as the dashboard does.
struct BubbleReader : BHTutorialTaskDelegate {
  void showBubble(std::shared_ptr<BHTutorialBubbleText> bubble) override {
    if (bubble) bubble->text();
  }
  void taskFinished(BHTutorialTask&) override {}
};

class TextKeysTest : public profile_test::ProfileFixture {
 protected:
  static std::optional<plat::StringsTable> table(const std::string& name) {
    const auto path = plat::Bundle::main().path(name, "strings", "strings");
    if (!path) return std::nullopt;
    auto loaded = plat::StringsTable::load(*path);
    if (!loaded) return std::nullopt;
    return std::move(loaded.value());
  }
  // Each key looked up so far that has no text: the localizer records each key it lacks. A written text the code
  // hands in the key's place (a task's pattern of Config.plist) is what the player reads, and no fault.
  static void expectNoKeyWithoutText() {
    for (const auto& entry : plat::Journal::shared().entries("string")) {
      const auto text = [&](const char* arg) {
        const auto* value = entry.args.contains(arg) ? entry.args.at(arg).getIf<std::string>() : nullptr;
        return value ? *value : std::string();
      };
      const std::string fallback = text("fallback");
      if (!fallback.empty() && fallback != text("key")) continue;
      ADD_FAILURE() << "\"" << text("key") << "\" (table \"" << text("table") << "\") has no text";
    }
  }
};

TEST_F(TextKeysTest, EveryKeyTheCodeNamesHasItsText) {
  const std::vector<NamedKey> named = keysNamedInTheSources();
  std::map<std::string, std::optional<plat::StringsTable>> tables;
  std::set<std::string> keys, reported;
  for (const NamedKey& key : named) {
    keys.insert(key.key);
    auto [entry, loaded] = tables.try_emplace(key.table);
    if (loaded) entry->second = table(key.table);
    ASSERT_TRUE(entry->second) << "no strings table \"" << key.table << "\" for \"" << key.key << "\" at " << key.where;
    if (!entry->second->lookup(key.key) && reported.insert(key.table + "\n" + key.key).second) {
      ADD_FAILURE() << "\"" << key.key << "\" (table \"" << key.table << "\"), named at " << key.where
                    << ", has no text";
    }
  }
  // The search reaches every way the code names a key: at the call, through a helper and a member function's
  // parameters with text added around them, a table picked from at random, a field set by name, a field of a record
  // of a table, a local choice and a helper returning literals.
  for (const char* reached : {"you_no_vinyl_message", "friend_no_vinyl_message", "no_amount_hash_text", "error_title",
                              "not_enough_space_title", "new_friends_link_ok_2", "bank_title", "go_to_gym_button",
                              "high_share_text", "notify_high_refill_content1_popup"}) {
    EXPECT_TRUE(keys.contains(reached)) << reached;
  }
}

// The keys the catalogue's rules build from its cases and records, read by the rules themselves.
TEST_F(TextKeysTest, EveryKeyARuleBuildsHasItsText) {
  const auto& texts = plat::Localizer::shared();
  for (BHTrophy trophy : allTrophies()) {
    for (BHTrophyType level : allCases<BHTrophyType>()) {
      title(trophy, level);
      descriptionText(trophy, level);
      if (auto id = gameCenterId(trophy, level)) texts.text(*id, "gamecenter");
    }
  }
  for (BHSingleLevelAchievement achievement : allCases<BHSingleLevelAchievement>()) {
    title(achievement);
    texts.text(preDescriptionKey(achievement));
    texts.text(earnedDescriptionKey(achievement));
    texts.text(rawValue(achievement), "gamecenter");
  }
  for (SocialAction action : allCases<SocialAction>()) texts.text(descriptionKey(action));
  for (const auto& [name, comics] : BHComics::catalogue()) {
    for (size_t step = 0; step < comics->steps.size(); ++step) {
      comics->nextButtonTitle(step);
      if (comics->steps[step].valueText) texts.text(*comics->steps[step].valueText);
    }
  }
  for (BHLevel level : allCases<BHLevel>()) {
    message(level);
    bonusTexts(level);
  }
  const auto strains = [](auto none) {
    for (auto strain : allCases<decltype(none)>()) {
      if (strain != none) StrainTitles::strainTitle(rawValue(strain));
    }
  };
  strains(BHWeedType::None);
  strains(BHBackyardWeedType::None);
  strains(BHBasementWeedType::None);
  strains(BHAlienWeedType::None);
  for (BHBoosterType booster : allCases<BHBoosterType>()) title(booster);
  for (BHEdible edible : allCases<BHEdible>()) {
    for (int64_t count : {0, 1, 2}) localizedName(count, edible);
    productTitle(edible);
    outOfProductMessage(edible);
    infoKey(edible);
    infoTitle(edible);
    infoDescription(edible);
  }
  for (BHIngredient ingredient : allCases<BHIngredient>()) localizedName(ingredient);
  // Every item's title and description, looked up as the catalogue reads a section's list.
  for (BHShopSection section : allCases<BHShopSection>()) BHShopConfig::itemsForSection(section);
  for (BHClient client : allClients()) {
    doorName(client);
    fullName(client);
    fullDescription(client);
    if (auto promoted = promoAppItem(client)) {
      texts.text(std::string(rawValue(promoted->first)) + "_title");
      texts.text(std::string(rawValue(promoted->first)) + "_message");
    }
  }
  for (BHItem item : allCases<BHItem>()) {
    const BHItemCardButtons card = itemCardButtons({.offer = {item, BHLevel::Tutorial, 0}});
    if (card.roomTextKey) texts.text(*card.roomTextKey);
  }
  // A notification draws one of its kind's texts: enough of them to draw each.
  for (BHHarvestNotificationType type : allCases<BHHarvestNotificationType>()) {
    for (int draw = 0; draw < 40; ++draw)
      BHLocalNotificationsManager::scheduleNotification(type, plat::now().sinceEpoch + 60);
  }
  expectNoKeyWithoutText();
}

// Every lesson's bubble, and the bubbles a new level brings wherever the lessons' rules bring them, read as the
// dashboard reads a bubble.
TEST_F(TextKeysTest, EveryLessonBubbleHasItsText) {
  for (BHTutorialText lessonText : allCases<BHTutorialText>()) {
    if (lessonText != BHTutorialText::None) BHTutorialBubbleText{.tutorialText = lessonText}.text();
  }
  const auto reader = std::make_shared<BubbleReader>();
  for (BHLevel level : allCases<BHLevel>()) {
    BHProfile::user()->setLevel(level);
    const auto started = makeNextTutorialTask({BHTutorialEvent::Kind::NewLevelStarted});
    if (!started || started->type() != BHTutorialTaskType::NewLevelStarted) continue;
    started->delegate = reader;
    started->activate();
    for (int bubble = 0; bubble < 10 && !started->completed; ++bubble) {
      started->process({BHTutorialEvent::Kind::BubbleClose});
    }
  }
  expectNoKeyWithoutText();
}

// The keys the screens build as they fill themselves: the shop's section headers, the product cards, every
// task's board text, and Game Center's titles of the leaderboards the game asks it for.
TEST_F(TextKeysTest, EveryKeyAScreenBuildsHasItsText) {
  plat::CollectionView list;
  for (const BHShopTab& tab : BHShopConfig::shopTabs()) {
    const auto shop = std::make_shared<BHShopViewController>();
    shop->selectedSection = tab;
    for (int section = 0; section < shop->numberOfSections(list); ++section) shop->headerSize(list, section);
  }
  for (BHEdible edible : allCases<BHEdible>()) {
    const auto card = std::make_shared<BHWeedInfoViewController>();
    card->edibleInfo = edible;
    card->loadViewIfNeeded();
  }
  // The hand-made tasks and every task each generator deals.
  const BHProfileTaskPlayer player;
  for (const auto& task : makeTaskRepository()) task->boardText(player);
  for (const auto& generator : makeTaskGenerators()) {
    for (int64_t number = 0; number < generator->idCount(); ++number) {
      if (const auto task = generator->task(number, player)) task->boardText(player);
    }
  }
  BHGameCenter::loadLeaderboards();
  drain();
  for (const auto& asked : plat::Journal::shared().entries("gamecenter")) {
    const auto* ids = asked.name == "loadLeaderboards" && asked.args.contains("ids")
                          ? asked.args.at("ids").getIf<plat::Value::Array>()
                          : nullptr;
    for (const auto& id : ids ? *ids : plat::Value::Array{}) {
      if (const auto* board = id.getIf<std::string>()) plat::Localizer::shared().text(*board, "gamecenter");
    }
  }
  expectNoKeyWithoutText();
}

}  // namespace
