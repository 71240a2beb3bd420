#include "catalogue/BHClientConfig.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

void packagingError(std::string_view what) {
  plat::logError("clients: " + std::string(what) + "; clients show no item texts");
}

// A text field of an item entry: absent gives the fallback; another type is logged and gives it too.
std::string field(const plat::Value::Dict& entry, std::string_view key, std::string_view itemKey,
                  std::string_view fallback) {
  auto it = entry.find(key);
  if (it == entry.end()) return std::string(fallback);
  if (const auto* text = it->second.getIf<std::string>()) return *text;
  plat::logWarning("clients: \"" + std::string(key) + "\" of item \"" + std::string(itemKey) +
                   "\" is not a text: " + it->second.debugDescription());
  return std::string(fallback);
}

}  // namespace

plat::plist::XmlEntries BHClientConfig::openFile() {
  auto file = plat::Bundle::main().path("Clients", "plist");
  if (!file) {
    packagingError("Clients.plist is missing");
    return {};
  }
  constexpr size_t kMaxBytes = size_t{64} << 20;
  auto bytes = plat::readFile(*file, kMaxBytes);
  if (!bytes) {
    packagingError(bytes.error().message);
    return {};
  }
  auto opened = plat::plist::XmlEntries::open(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!opened) {
    packagingError("Clients.plist: " + opened.error().message);
    return {};
  }
  return std::move(*opened);
}

const plat::plist::XmlEntries& BHClientConfig::file() {
  static const plat::plist::XmlEntries opened = openFile();
  return opened;
}

std::map<BHItem, BHClientItemTexts> BHClientConfig::itemsFrom(const plat::plist::XmlEntries& file) {
  std::map<BHItem, BHClientItemTexts> items;
  auto root = file.value("items");
  if (!root) {
    packagingError("Clients.plist has no \"items\"");
    return items;
  }
  if (!*root) {
    packagingError("\"items\" of Clients.plist: " + root->error().message);
    return items;
  }
  const auto* entries = (*root)->getIf<plat::Value::Dict>();
  if (!entries) {
    packagingError("\"items\" of Clients.plist is not a dictionary");
    return items;
  }
  for (const auto& [key, value] : *entries) {
    const auto* entry = value.getIf<plat::Value::Dict>();
    if (!entry) {
      plat::logWarning("clients: item \"" + key + "\" is not a dictionary and is left out");
      continue;
    }
    std::optional<BHItem> item = fromRaw<BHItem>(key);
    if (!item) {
      plat::logWarning("clients: \"" + key + "\" names no item; its texts stand under the empty item");
      item = BHItem::None;
    }
    BHClientItemTexts texts{
        .type = field(*entry, "type", key, "Item"),
        .title = field(*entry, "title", key, ""),
        .shortTitle = field(*entry, "short_title", key, ""),
        .description = field(*entry, "description", key, ""),
    };
    items.try_emplace(*item, std::move(texts));
  }
  return items;
}

const std::map<BHItem, BHClientItemTexts>& BHClientConfig::items() {
  static const std::map<BHItem, BHClientItemTexts> converted = itemsFrom(file());
  return converted;
}

const BHClientItemTexts* BHClientConfig::item(BHItem item) {
  const auto& all = items();
  auto it = all.find(item);
  return it == all.end() ? nullptr : &it->second;
}

std::string BHClientConfig::shortTitle(BHItem item) {
  const auto* texts = BHClientConfig::item(item);
  return texts && !texts->shortTitle.empty() ? texts->shortTitle : std::string(rawValue(item));
}
