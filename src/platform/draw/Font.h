#pragma once
// Fonts by the names the game uses, mapped onto free font files by resources/fonts/fonts.plist. Metrics are
// deterministic: only the mapped files are visible, at 72 dpi (1 point = 1 unit), without hinting.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Font {
 public:
  // The face the registry maps the name (PostScript or family name) to; an unknown name gives the system
  // font at that size, logged and journalled ("font"/"fallback") once per name. Non-finite or non-positive
  // sizes become 12.
  static Font named(std::string_view postScriptOrFamily, double size);
  // Like named, but nullopt for an unknown name, silently.
  static std::optional<Font> find(std::string_view postScriptOrFamily, double size);
  static Font system(double size, bool bold = false);
  Font();  // the system font at 12 points

  Font withSize(double size) const;
  double pointSize() const;
  // The name it was asked for (or "System"/"System-Bold"), and the game's family name of its face.
  const std::string& name() const;
  const std::string& familyName() const;
  bool isFallback() const;  // an unknown name that fell back to the system font

  // In points; descender is negative (below the baseline). lineHeight = ascender - descender + leading.
  double ascender() const;
  double descender() const;
  double leading() const;
  double lineHeight() const;

  bool operator==(const Font& o) const { return d_ == o.d_; }

  struct Data;
  const Data& data() const { return *d_; }

 private:
  explicit Font(std::shared_ptr<const Data>);
  std::shared_ptr<const Data> d_;
};

// Maps the game's font names to files. fonts.plist: a dictionary with "fonts", name -> { "file": file name
// or path, "family": the family name the game sees }, and "system" / "systemBold", each a name of "fonts".
// File names are looked up next to the plist, then in /usr/share/fonts/truetype/dejavu. Any *.ttf or *.otf
// next to the plist is also made visible, and no other font. A file's faces come from fontconfig's cache of its
// folder when that is up to date, else from the file.
class FontRegistry {
 public:
  static FontRegistry& shared();  // loads <resources>/fonts/fonts.plist on first use
  // Replaces the mapping; forgets cached fonts. A missing or broken plist leaves only the built-in system
  // faces (DejaVu Sans and DejaVu Sans Bold), logged.
  void load(const std::filesystem::path& plist);
  bool contains(std::string_view name) const;
  // Tests: each name without a font is logged and journalled again, as the journal starts over with a test.
  void forgetToldFallbacks();

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  FontRegistry();
  Impl* impl_;
};

}  // namespace plat
