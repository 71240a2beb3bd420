#include "platform/draw/Font.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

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

// Not in the anonymous namespace: FontRegistry::Impl, which the header declares, holds them.
// A face's metrics at one point: they scale with the size, since nothing is hinted. By default the rough
// proportions of a face that cannot be read.
struct FaceMetrics {
  double ascent = 0.76, descent = 0.24, height = 1;
};

struct FontEntry {
  std::string family;
  PangoFontDescription* desc = nullptr;  // owned, no size
  fs::path file;
  std::optional<FaceMetrics> metrics;  // read from the file when the face is first used
};

Font::Data::~Data() {
  if (desc) pango_font_description_free(desc);
}

struct FontRegistry::Impl {
  mutable std::mutex m;
  bool loaded = false;
  FcConfig* config = nullptr;
  std::map<std::string, FontEntry, std::less<>> entries;
  std::map<std::pair<std::string, double>, std::shared_ptr<const Font::Data>> cache;
  std::set<std::string, std::less<>> reported;

  ~Impl() { clearEntries(); }

  void clearEntries() {
    for (auto& [name, e] : entries)
      if (e.desc) pango_font_description_free(e.desc);
    entries.clear();
    cache.clear();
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

  FontEntry* resolve(std::string_view name) {
    if (auto it = entries.find(name); it != entries.end()) return &it->second;
    for (auto& [n, e] : entries)
      if (e.family == name) return &e;
    return nullptr;
  }
};

namespace {

// What Pango takes a face's ascent, descent and line height from, read from its file: loading the font through
// Pango for them would cost a font set at each size (a fontconfig sort, and two threads Pango starts for it) and
// a sample text laid out.
FaceMetrics readMetrics(const fs::path& file) {
  FaceMetrics out;
  hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);  // its scale is the face's units per em
  const double unitsPerEm = hb_face_get_upem(face);
  hb_font_extents_t e{};
  if (unitsPerEm > 0 && hb_font_get_h_extents(font, &e)) {
    out.ascent = e.ascender / unitsPerEm;
    out.descent = -e.descender / unitsPerEm;
    out.height = (e.ascender - e.descender + e.line_gap) / unitsPerEm;
  }
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return out;
}

std::shared_ptr<const Font::Data> makeData(const PangoFontDescription* face, std::string name, std::string family,
                                           double size, bool fallback, const FaceMetrics& m) {
  auto d = std::make_shared<Font::Data>();
  d->name = std::move(name);
  d->family = std::move(family);
  d->size = size;
  d->fallback = fallback;
  d->desc = face ? pango_font_description_copy(face) : pango_font_description_from_string("Sans");
  pango_font_description_set_absolute_size(d->desc, pango::kLayoutSize * PANGO_SCALE);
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
  FaceMetrics metrics;
  {
    std::lock_guard l(r.m);
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    FontEntry* e = r.resolve(name);
    if (e) {
      family = e->family;
      resolvedName = std::string(name);
    } else {
      fallback = true;
      e = r.resolve(kSystemName);
    }
    if (e) {
      face = pango_font_description_copy(e->desc);
      if (!e->metrics) e->metrics = readMetrics(e->file);
      metrics = *e->metrics;
    }
  }
  auto d = makeData(face, resolvedName, family, size, fallback, metrics);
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
  return Font(makeData(nullptr, kSystemName, kSystemName, sanitizeSize(size), false, FaceMetrics{}));
}

Font Font::withSize(double size) const {
  if (auto f = find(d_->name, size)) return *f;
  // A fallback, or a font from a registry since replaced: the same face at the new size.
  const FaceMetrics perPoint{d_->ascender / d_->size, -d_->descender / d_->size, lineHeight() / d_->size};
  return Font(makeData(d_->desc, d_->name, d_->family, sanitizeSize(size), d_->fallback, perPoint));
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

void FontRegistry::forgetToldFallbacks() {
  std::lock_guard l(impl_->m);
  impl_->reported.clear();
}

void FontRegistry::Impl::ensureLoaded() {
  {
    std::lock_guard l(m);
    if (loaded) return;
  }
  FontRegistry::shared().load(Bundle::main().root() / "fonts" / "fonts.plist");
}

namespace {

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool parseConfig(FcConfig* config, const std::string& xml) {
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
}

// A fontconfig configuration that shows these files and no others (the files of the system's configuration
// would make metrics depend on the machine). Reading a font file, every character it covers, costs
// milliseconds: where fontconfig's cache of a file's folder is up to date (the system's, made when the fonts were
// installed, or the account's) the faces come from there, and only the other files are read. Adds the files
// that gave no face to `unreadable`.
FcConfig* configShowing(const std::vector<fs::path>& files, std::set<fs::path>& unreadable) {
  FcConfig* config = FcConfigCreate();
  parseConfig(config,
              "<fontconfig><cachedir>/var/cache/fontconfig</cachedir>"
              "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>");
  std::map<fs::path, std::set<fs::path>> cachedFolders;  // folder: its files the cache holds
  for (const fs::path& file : files) {
    auto [folder, fresh] = cachedFolders.try_emplace(file.parent_path());
    if (!fresh) continue;
    FcCache* cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(folder->first.c_str()), config, nullptr);
    if (!cache) continue;
    if (FcFontSet* set = FcCacheCopySet(cache)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
          folder->second.emplace(reinterpret_cast<const char*>(path));
      }
      FcFontSetDestroy(set);
    }
    FcDirCacheUnload(cache);
  }
  // The cached folders, filtered down to the files asked for.
  std::string xml = "<fontconfig>";
  for (const auto& [folder, cached] : cachedFolders)
    if (!cached.empty()) xml += "<dir>" + xmlEscaped(folder.string()) + "</dir>";
  xml += "<selectfont><acceptfont>";
  for (const fs::path& file : files) xml += "<glob>" + xmlEscaped(file.string()) + "</glob>";
  xml += "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont></fontconfig>";
  parseConfig(config, xml);
  FcConfigBuildFonts(config);
  for (const fs::path& file : files) {
    if (cachedFolders[file.parent_path()].count(file)) continue;
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) unreadable.insert(file);
  }
  return config;
}

}  // namespace

void FontRegistry::load(const fs::path& plistPath) {
  // The files to show, each once however many names map to it, in the order they are first named.
  std::vector<fs::path> files;
  auto addFile = [&](const fs::path& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  };
  struct Named {
    std::string family;
    fs::path file;
  };
  std::map<std::string, Named, std::less<>> named;
  auto addEntry = [&](const std::string& name, const std::string& family, const fs::path& file) {
    addFile(file);
    named[name] = Named{family, file};
  };
  addEntry(kSystemName, kSystemName, fs::path(kSystemFolder) / kSystemRegular);
  addEntry(kSystemBoldName, kSystemName, fs::path(kSystemFolder) / kSystemBold);

  std::error_code ec;
  const fs::path folder = fs::absolute(plistPath, ec).parent_path();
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
        addEntry(name, family ? *family : name, path->lexically_normal());
      }
    }
  }

  std::set<fs::path> unreadable;
  FcConfig* config = configShowing(files, unreadable);
  for (const fs::path& file : unreadable) logWarning("font: cannot read " + file.string());
  std::erase_if(named, [&](const auto& entry) { return unreadable.count(entry.second.file) > 0; });
  // The system faces may be pointed at other entries.
  for (auto [key, systemName] : {std::pair{"system", kSystemName}, std::pair{"systemBold", kSystemBoldName}}) {
    const Value* v = parsed ? parsed->find(key) : nullptr;
    const std::string* target = v ? v->getIf<std::string>() : nullptr;
    if (!target) continue;
    auto it = named.find(*target);
    if (it == named.end()) {
      logWarning("font: " + std::string(key) + " names no entry: " + *target);
      continue;
    }
    named[systemName] = Named{kSystemName, it->second.file};
  }
  // Also the process's default: Pango would otherwise load the system's whole font configuration (every
  // configuration file and the caches of every installed font) and wait for it before the first text, only to
  // be handed this one.
  FcConfigSetCurrent(config);

  // The first face of each file, as fontconfig read it: family, weight, width and slant.
  std::map<fs::path, FcPattern*> faces;
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* set = FcConfigGetFonts(config, which);
    for (int i = 0; set && i < set->nfont; ++i) {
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
    entries[name] = FontEntry{face.family, pango_fc_font_description_from_pattern(found->second, FALSE), face.file};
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
