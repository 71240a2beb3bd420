#pragma once
// A gift box one player sends another through the backend: who sent it, a note, a paper, the items inside
// (keyed as in the stock: "cash", "weed", "alien_weed", seed, fertiliser, vinyl, ingredient and product keys)
// and where it lies in the receiver's room. Equal ids are the same gift.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class BHGift {
 public:
  struct BoxSender {
    std::string fbUserId;  // "user_id"
    std::string name;
    int64_t level = 0;
    std::string os;
  };
  struct Position {
    double x = 0, y = 0;  // fractions of the room's gift area
  };

  // A pending gift from its full dictionary (what the backend sends and the profile stores); none, with a
  // "GIFT! NIL" log line, when a required entry is missing or of another kind. An item count that is not an
  // integer is left out with a log line: a gift's contents are another player's word.
  static std::shared_ptr<BHGift> fromDictionary(const plat::Value::Dict& dictionary);
  // An opened gift that only its id is kept of; none without a text "id".
  static std::shared_ptr<BHGift> fromAcceptedDictionary(const plat::Value::Dict& dictionary);
  // The stored form: {"id"} alone once accepted, else the full dictionary readable by fromDictionary.
  plat::Value::Dict makeJSONObject() const;

  std::string id;
  bool accepted = false;
  BoxSender from;
  std::optional<std::string> to;
  std::optional<std::string> receiver;
  std::string message;
  int64_t boxType = 0;  // the paper, 0 to 5
  std::map<std::string, int64_t> items;
  Position position;
  // Opened once in the room: its box is drawn in its selected form. Not stored.
  bool selected = false;

  // How big its box is drawn: 0.3, and 0.03 more for each thing inside that is not money or weed, up to ten.
  double displayScale() const;
};
