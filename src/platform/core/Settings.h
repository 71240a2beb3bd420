#pragma once
// Settings of this installation: backend address, keys, screen size and the like. Three layers, later ones
// winning: built-in defaults < <data>/settings.json < "--set key=value" on the command line. Keys are dotted
// ("backend.url"); nested objects in settings.json flatten to the same dotted keys. Thread-safe.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {

class Settings {
 public:
  static Settings& shared();

  // A dictionary value is stored as its leaves under dotted keys ("a" + {"b": 1} is "a.b" = 1).
  void setDefault(std::string_view dottedKey, Value value);
  // The command-line layer, highest of all.
  void set(std::string_view dottedKey, Value value);

  // Replaces the file layer with this JSON object (flat dotted keys, nested objects or both). A missing file is no
  // error and empties the layer. A malformed, oversized or non-object file is logged, leaves the layer empty and
  // comes back as the error (domain "settings"): the game starts anyway. Otherwise each key the file gets wrong is
  // one line of the log and the rest of the file is used. A key that is not declared, once any key is, is kept but
  // logged with the closest declared one. A key that names a program to start (services.url.opener) is never taken
  // from a file: it is logged and left out; so is a key that names a file (net.caFile) when that is not a regular
  // file that opens (a named pipe, a folder, none), a value not of its declared key's kind (kindProblem), a null, a
  // number too large for a double (1e400), and a key given more than once. An object under a declared key is that
  // key's value, of no setting's kind, not more keys under it.
  // The file is never read through a symbolic link (one is logged and ignored like a malformed file).
  Result<void> loadFile(const std::filesystem::path& file);

  // "key=value" from the command line: the value is read as a JSON scalar when it is one (5, 2.5, true,
  // "quoted text"), else taken as text; a declared text setting takes any value as the text typed (quoted, the
  // text between the quotes). An empty or malformed key is an error (domain "settings"); so is a key that is not
  // declared, once any key is, and the message names the closest declared one; so is a value not of the declared
  // key's kind (kindProblem); so is a key that names a file (net.caFile) when that is not a regular file that
  // opens, and the message says what it is.
  Result<void> setFromArgument(std::string_view argument);
  // The key and value setFromArgument would set, or why it would refuse them; nothing is set. A command line can
  // so be checked before anything of the run is made.
  struct Argument {
    std::string key;
    Value value;
  };
  Result<Argument> readArgument(std::string_view argument) const;

  // What a setting's value is, as its reader takes it (get<std::string>, get<bool>, get<double>, get<int64_t>).
  enum class Kind { Text, Flag, Number, WholeNumber };
  // The keys this installation reads. A name part "*" stands for any one part ("vinyl.*.store_link").
  struct Known {
    std::string_view key, meaning;
    Kind kind = Kind::Text;
  };
  void declare(std::span<const Known> keys);
  bool isDeclared(std::string_view dottedKey) const;
  // The declared key nearest to this one by edit distance, when it is near: at most 2 edits, or a third of the
  // key's length for a longer one. Nullopt when none is that near.
  std::optional<std::string> closestDeclared(std::string_view dottedKey) const;
  // Why a key is refused: unknown, with the near key it may be a typo of, else the sections the keys are under.
  // Nullopt for a declared key, and for any key while nothing is declared.
  std::optional<std::string> unknownKeyMessage(std::string_view dottedKey) const;
  // Why the value is not of the declared key's kind, which its reader would not take; nullopt when it is, and for
  // a key not declared. The command line refuses such a value; the settings file's is logged and left out, so
  // the built-in value is used.
  std::optional<std::string> kindProblem(std::string_view dottedKey, const Value& value) const;
  // The keys the platform layer itself reads (services' stand-ins, media, reachability and the like).
  static std::span<const Known> platformKeys();

  // The value of the highest layer that has this exact key.
  std::optional<Value> value(std::string_view dottedKey) const;

  // T is bool, int, int64_t, double (numbers bridge: 5.0 reads as 5, 1 as true) or std::string. A missing key
  // or one of another type gives the fallback; another type is logged once per key.
  template <class T>
  T get(std::string_view dottedKey, T fallback) const {
    std::optional<Value> v = value(dottedKey);
    if (!v) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
      if (const auto* s = v->getIf<std::string>()) return *s;
    } else {
      if (auto bridged = v->bridged<T>()) return *bridged;
    }
    reportMismatch(dottedKey, *v);
    return fallback;
  }
  std::string get(std::string_view dottedKey, const char* fallback) const {
    return get<std::string>(dottedKey, std::string(fallback));
  }

  // Forgets every layer's values and the mismatches logged, keeping the declarations (a fuzz input, which finds the
  // keys declared once and leaves the settings as it found them).
  void clearValues();
  // Forgets every layer and declaration (tests).
  void reset();

  struct Impl;

 private:
  Settings();
  // The kind of the declared key or pattern the key matches; nullopt for a key not declared.
  std::optional<Kind> declaredKind(std::string_view dottedKey) const;
  void reportMismatch(std::string_view dottedKey, const Value& found) const;
  Impl* impl_;
};

}  // namespace plat
