#pragma once
// Clients.plist: the texts of the items clients sell ("items") and the clients' phrases ("phrases", read by
// the phrase store of the client screens, not here). Opened once from the main bundle and kept for the run; each
// part is parsed when first asked, so that the items cost no parse of every client's phrases.
#include <map>
#include <string>

#include "catalogue/BHItem.h"
#include "platform/core/PlistEntries.h"

// What the client-item screens and the buy-client-item task show of an item.
struct BHClientItemTexts {
  std::string type = "Item";
  std::string title;
  std::string shortTitle;
  std::string description;
  bool operator==(const BHClientItemTexts&) const = default;
};

class BHClientConfig {
 public:
  // The root dictionary of Clients.plist, opened on first use and kept. A missing, unreadable or non-dictionary
  // file gives no entries and an error line in the log: the game runs on, without client texts.
  static const plat::plist::XmlEntries& file();
  // Opens Clients.plist from the main bundle now, without caching (file() keeps its first answer).
  static plat::plist::XmlEntries openFile();

  // "items" of file(), converted on first use.
  static const std::map<BHItem, BHClientItemTexts>& items();
  // The entry of one item, nullptr when it has none.
  static const BHClientItemTexts* item(BHItem item);
  // An item's name in requirement texts: its "short_title", its key when it has none.
  static std::string shortTitle(BHItem item);

  // The "items" of a Clients.plist file. Per entry "type" (default "Item"), "title", "short_title",
  // "description" (default empty). A key that names no item lands on None, and of several entries on one
  // item the first in key order stays. Anything of the wrong type (no "items" dictionary, an entry that is
  // not a dictionary, a text that is not a string) is logged and read as absent.
  static std::map<BHItem, BHClientItemTexts> itemsFrom(const plat::plist::XmlEntries& file);
};
