#include "platform/draw/Font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/draw/PangoSupport.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kSystemRegular = "DejaVuSans.ttf";
constexpr const char* kSystemBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemName = "System";
constexpr const char* kSystemBoldName = "System-Bold";

double sanitizeSize(double size) { return (std::isfinite(size) && size > 0 && size < 10000) ? size : 12; }

std::atomic<uint64_t> gGeneration{1};

}  // namespace

// Not in the anonymous namespace: FontRegistry::Impl, which the header declares, holds it.
struct FontEntry {
  std::string family;
  PangoFontDescription* desc = nullptr;  // owned, no size
};

Font::Data::~Data() {
  if (desc) pango_font_description_free(desc);
}

// A face's metrics at one point: they scale with the size, since nothing is hinted.
struct FaceMetrics {
  double ascent = 0.76, descent = 0.24, height = 1;
};

struct FontRegistry::Impl {
  mutable std::mutex m;
  bool loaded = false;
  FcConfig* config = nullptr;
  std::map<std::string, FontEntry, std::less<>> entries;
  std::map<std::pair<std::string, double>, std::shared_ptr<const Font::Data>> cache;
  std::map<std::string, FaceMetrics, std::less<>> faceMetrics;  // by the face's description without a size
  std::set<std::string, std::less<>> reported;

  ~Impl() { clearEntries(); }

  void clearEntries() {
    for (auto& [name, e] : entries)
      if (e.desc) pango_font_description_free(e.desc);
    entries.clear();
    cache.clear();
    faceMetrics.clear();
  }

  void ensureLoaded();
  // Returns a new reference to the configuration (the caller destroys it) and its generation.
  FcConfig* currentConfig(uint64_t& generation) {
    ensureLoaded();
    std::lock_guard l(m);
    generation = gGeneration.load();
    if (config) FcConfigReference(config);
    return config;
  }

  const FontEntry* resolve(std::string_view name) const {
    if (auto it = entries.find(name); it != entries.end()) return &it->second;
    for (const auto& [n, e] : entries)
      if (e.family == name) return &e;
    return nullptr;
  }
};

namespace {

// Loading a font for its metrics costs a font set of its own at each size (a fontconfig sort, and two threads
// Pango starts for it): the face is measured once, at a size large enough that Pango's rounding to 1/1024 of
// a point is lost, and every size takes those metrics scaled.
constexpr double kMeasuredSize = 256;

FaceMetrics measureFace(const PangoFontDescription* face) {
  FaceMetrics out;
  PangoFontDescription* desc = pango_font_description_copy(face);
  pango_font_description_set_absolute_size(desc, kMeasuredSize * PANGO_SCALE);
  if (PangoFont* font = pango_context_load_font(pango::measureContext(), desc)) {
    if (PangoFontMetrics* m = pango_font_get_metrics(font, nullptr)) {
      const double unit = kMeasuredSize * PANGO_SCALE;
      out.ascent = double(pango_font_metrics_get_ascent(m)) / unit;
      out.descent = double(pango_font_metrics_get_descent(m)) / unit;
      out.height = double(pango_font_metrics_get_height(m)) / unit;
      pango_font_metrics_unref(m);
    }
    g_object_unref(font);
  }
  pango_font_description_free(desc);
  return out;
}

FaceMetrics faceMetrics(const PangoFontDescription* face) {
  FontRegistry::Impl& r = FontRegistry::shared().impl();
  char* described = pango_font_description_to_string(face);
  std::string key = described;
  g_free(described);
  {
    std::lock_guard l(r.m);
    if (auto it = r.faceMetrics.find(key); it != r.faceMetrics.end()) return it->second;
  }
  FaceMetrics measured = measureFace(face);  // outside the lock: loading a font may need the registry
  std::lock_guard l(r.m);
  return r.faceMetrics.try_emplace(std::move(key), measured).first->second;
}

std::shared_ptr<const Font::Data> makeData(const PangoFontDescription* face, std::string name, std::string family,
                                           double size, bool fallback) {
  auto d = std::make_shared<Font::Data>();
  d->name = std::move(name);
  d->family = std::move(family);
  d->size = size;
  d->fallback = fallback;
  d->desc = face ? pango_font_description_copy(face) : pango_font_description_from_string("Sans");
  pango_font_description_unset_fields(d->desc, PANGO_FONT_MASK_SIZE);
  const FaceMetrics m = faceMetrics(d->desc);
  pango_font_description_set_absolute_size(d->desc, size * PANGO_SCALE);
  d->ascender = m.ascent * size;
  d->descender = -m.descent * size;
  d->leading = std::max(0.0, (m.height - m.ascent - m.descent) * size);
  return d;
}

}  // namespace

// ---- Font ----

Font::Font(std::shared_ptr<const Data> d) : d_(std::move(d)) {}
Font::Font() : Font(system(12)) {}

namespace {

// Cached by the name asked for and the size. The font is made outside the lock: making it loads Pango
// objects, which may need the registry.
std::shared_ptr<const Font::Data> cachedFont(std::string_view name, double size) {
  FontRegistry::Impl& r = FontRegistry::shared().impl();
  r.ensureLoaded();
  auto key = std::make_pair(std::string(name), size);
  PangoFontDescription* face = nullptr;
  std::string family = kSystemName, resolvedName = kSystemName;
  bool fallback = false;
  {
    std::lock_guard l(r.m);
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    const FontEntry* e = r.resolve(name);
    if (e) {
      family = e->family;
      resolvedName = std::string(name);
    } else {
      fallback = true;
      e = r.resolve(kSystemName);
    }
    if (e) face = pango_font_description_copy(e->desc);
  }
  auto d = makeData(face, resolvedName, family, size, fallback);
  if (face) pango_font_description_free(face);
  std::lock_guard l(r.m);
  return r.cache.emplace(key, d).first->second;
}

}  // namespace

std::optional<Font> Font::find(std::string_view name, double size) {
  auto d = cachedFont(name, sanitizeSize(size));
  if (d->fallback) return std::nullopt;
  return Font(d);
}

Font Font::named(std::string_view name, double size) {
  auto d = cachedFont(name, sanitizeSize(size));
  if (d->fallback) {
    FontRegistry::Impl& r = FontRegistry::shared().impl();
    bool report;
    {
      std::lock_guard l(r.m);
      report = r.reported.insert(std::string(name)).second;
    }
    if (report) {
      logWarning("font: no font named \"" + std::string(name) + "\"; using the system font");
      Journal::shared().record("font", "fallback", Value::Dict{{"name", Value(std::string(name))}});
    }
  }
  return Font(d);
}

Font Font::system(double size, bool bold) {
  if (auto f = find(bold ? kSystemBoldName : kSystemName, size)) return *f;
  // Only reachable when the built-in faces failed to load: still a usable font.
  return Font(makeData(nullptr, kSystemName, kSystemName, sanitizeSize(size), false));
}

Font Font::withSize(double size) const {
  if (auto f = find(d_->name, size)) return *f;
  // A fallback, or a font from a registry since replaced: the same face at the new size.
  return Font(makeData(d_->desc, d_->name, d_->family, sanitizeSize(size), d_->fallback));
}

double Font::pointSize() const { return d_->size; }
const std::string& Font::name() const { return d_->name; }
const std::string& Font::familyName() const { return d_->family; }
bool Font::isFallback() const { return d_->fallback; }
double Font::ascender() const { return d_->ascender; }
double Font::descender() const { return d_->descender; }
double Font::leading() const { return d_->leading; }
double Font::lineHeight() const { return d_->ascender - d_->descender + d_->leading; }

// ---- FontRegistry ----

FontRegistry::FontRegistry() : impl_(new Impl) {}

FontRegistry& FontRegistry::shared() {
  static FontRegistry* registry = new FontRegistry();  // never destroyed: fonts may be used at exit
  return *registry;
}

bool FontRegistry::contains(std::string_view name) const {
  impl_->ensureLoaded();
  std::lock_guard l(impl_->m);
  return impl_->resolve(name) != nullptr;
}

void FontRegistry::Impl::ensureLoaded() {
  {
    std::lock_guard l(m);
    if (loaded) return;
  }
  FontRegistry::shared().load(Bundle::main().root() / "fonts" / "fonts.plist");
}

void FontRegistry::load(const fs::path& plistPath) {
  FcConfig* config = FcConfigCreate();
  // Each file is read once, however many names map to it: fontconfig's reading of a file (every character it
  // covers) is the whole cost of loading. The faces are described afterwards from what fontconfig read.
  std::map<fs::path, bool> added;
  auto addFile = [&](const fs::path& file) {
    auto [it, fresh] = added.try_emplace(file, false);
    if (!fresh) return it->second;
    it->second = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    if (!it->second) logWarning("font: cannot read " + file.string());
    return it->second;
  };
  struct Named {
    std::string family;
    fs::path file;
  };
  std::map<std::string, Named, std::less<>> named;
  auto addEntry = [&](const std::string& name, const std::string& family, const fs::path& file) {
    if (addFile(file)) named[name] = Named{family, file};
  };
  addEntry(kSystemName, kSystemName, fs::path(kSystemFolder) / kSystemRegular);
  addEntry(kSystemBoldName, kSystemName, fs::path(kSystemFolder) / kSystemBold);

  fs::path folder = plistPath.parent_path();
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    auto ext = item.path().extension().string();
    if (ext == ".ttf" || ext == ".otf") addFile(item.path());
  }
  auto locate = [&](const std::string& file) -> std::optional<fs::path> {
    fs::path p(file);
    if (p.is_absolute()) return fs::exists(p, ec) ? std::optional(p) : std::nullopt;
    for (const fs::path& dir : {folder, fs::path(kSystemFolder)})
      if (fs::exists(dir / p, ec)) return dir / p;
    return std::nullopt;
  };

  auto parsed = plist::readFile(plistPath);
  if (!parsed) {
    logWarning("font: cannot read " + plistPath.string() + ": " + parsed.error().message);
  } else {
    const Value* fonts = parsed->find("fonts");
    const auto* dict = fonts ? fonts->getIf<Value::Dict>() : nullptr;
    if (dict) {
      for (const auto& [name, spec] : *dict) {
        const Value* fileValue = spec.find("file");
        const std::string* file = fileValue ? fileValue->getIf<std::string>() : nullptr;
        const Value* familyValue = spec.find("family");
        const std::string* family = familyValue ? familyValue->getIf<std::string>() : nullptr;
        if (!file) {
          logWarning("font: entry \"" + name + "\" has no file");
          continue;
        }
        auto path = locate(*file);
        if (!path) {
          logWarning("font: no file " + *file + " for \"" + name + "\"");
          continue;
        }
        addEntry(name, family ? *family : name, *path);
      }
    }
    // The system faces may be pointed at other entries.
    for (auto [key, systemName] : {std::pair{"system", kSystemName}, std::pair{"systemBold", kSystemBoldName}}) {
      const Value* v = parsed->find(key);
      const std::string* target = v ? v->getIf<std::string>() : nullptr;
      if (!target) continue;
      auto it = named.find(*target);
      if (it == named.end()) {
        logWarning("font: " + std::string(key) + " names no entry: " + *target);
        continue;
      }
      named[systemName] = Named{kSystemName, it->second.file};
    }
  }
  FcConfigBuildFonts(config);
  // Also the process's default: Pango would otherwise load the system's whole font configuration (every
  // configuration file and the caches of every installed font) and wait for it before the first text, only to
  // be handed this one.
  FcConfigSetCurrent(config);

  // The first face of each file, as fontconfig read it: family, weight, width and slant.
  std::map<fs::path, FcPattern*> faces;
  if (const FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int index = -1;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch && index == 0) {
        faces.try_emplace(fs::path(reinterpret_cast<const char*>(file)), set->fonts[i]);
      }
    }
  }
  std::map<std::string, FontEntry, std::less<>> entries;
  for (const auto& [name, face] : named) {
    auto found = faces.find(face.file);
    if (found == faces.end()) {
      logWarning("font: no face in " + face.file.string());
      continue;
    }
    entries[name] = FontEntry{face.family, pango_fc_font_description_from_pattern(found->second, FALSE)};
  }

  {
    std::lock_guard l(impl_->m);
    impl_->clearEntries();
    impl_->entries = std::move(entries);
    impl_->reported.clear();
    if (impl_->config) FcConfigDestroy(impl_->config);
    impl_->config = config;
    impl_->loaded = true;
    gGeneration.fetch_add(1);
  }
}

// Fontconfig links its patterns by offsets, not pointers, so the leak checker of sanitized builds cannot
// follow them and reports the live configuration as lost. Only fontconfig's own allocations are excused.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// ---- per-thread Pango objects ----

namespace pango {

namespace {

struct ThreadFonts {
  uint64_t generation = 0;
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  ~ThreadFonts() { release(); }
  void release() {
    if (context) g_object_unref(context);
    if (map) g_object_unref(map);
    context = nullptr;
    map = nullptr;
  }
};

ThreadFonts& threadFonts() {
  thread_local ThreadFonts fonts;
  if (fonts.map && fonts.generation == gGeneration.load()) return fonts;
  uint64_t generation = 0;
  FcConfig* config = FontRegistry::shared().impl().currentConfig(generation);
  fonts.release();
  fonts.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (config) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts.map), config);
    FcConfigDestroy(config);
  }
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fonts.map), 72);
  fonts.context = pango_font_map_create_context(fonts.map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(fonts.context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(fonts.context, 72);
  pango_context_set_round_glyph_positions(fonts.context, FALSE);
  fonts.generation = generation;
  return fonts;
}

}  // namespace

PangoFontMap* fontMap() { return threadFonts().map; }
PangoContext* measureContext() { return threadFonts().context; }
void invalidateFontMaps() { gGeneration.fetch_add(1); }

}  // namespace pango
}  // namespace plat
