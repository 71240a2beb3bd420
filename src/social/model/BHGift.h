#pragma once
// A gift box one player sends another through the backend: who sent it, a note, a paper, the items inside
// (keyed as in the stock: "cash", "weed", "alien_weed", seed, fertiliser, vinyl, ingredient and product keys)
// and where it lies in the receiver's room. Equal ids are the same gift. In every dictionary form the items
// travel under their wire keys (BHGiftItemKeys.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "social/BHBoxType.h"
#include "social/BHGiftItemKeys.h"

class BHGift {
 public:
  struct BoxSender {
    std::string fbUserId;  // "user_id"
    std::string name;
    int64_t level = 0;
    std::string os;
    std::optional<std::string> avatar;  // only as received; never stored
    std::optional<std::string> social_id;
  };
  struct Position {
    double x = 0, y = 0;  // fractions of the room's gift area, 0 to 1
  };

  // The most of one item a box may hold, whoever made it: a million of cash, a hundred thousand of anything
  // else (weed, alien weed, and more seeds, bottles or products than any player gathers). The box being filled
  // stops there, and a received gift is cut down to it.
  static constexpr int64_t kMaxCash = 1'000'000;
  static constexpr int64_t kMaxItem = 100'000;
  static int64_t maxCount(std::string_view key) { return key == "cash" ? kMaxCash : kMaxItem; }

  // A pending gift from its full dictionary (what the backend sends and the profile stores); none, with a
  // "GIFT! NIL" log line, when a required entry is missing or of another kind. The dictionary is another
  // player's word: only counts that are whole numbers above 0 are kept (a line in the log for each left out),
  // each at most a box's limit, the position within 0..1.
  static std::shared_ptr<BHGift> fromDictionary(const plat::Value::Dict& dictionary);
  // An opened gift that only its id is kept of; none without a text "id".
  static std::shared_ptr<BHGift> fromAcceptedDictionary(const plat::Value::Dict& dictionary);
  // The stored form: {"id"} alone once accepted, else the full dictionary readable by fromDictionary.
  plat::Value::Dict makeJSONObject() const;
  // The body of the send request: the stored form without "from" and "to".
  plat::Value::Dict makeSendObject() const;

  std::string id;
  bool accepted = false;
  BoxSender from;
  std::optional<std::string> to;
  std::optional<std::string> receiver;
  std::string message;
  BHBoxType boxType = BHBoxType::Lines;
  GiftItems items;
  Position position;
  // Opened once in the room: its box is drawn in its selected form. Not stored.
  bool selected = false;

  // How big its box is drawn: 0.3, and 0.03 more for each unit of a shop item inside, up to ten.
  double boxScale() const;
};
