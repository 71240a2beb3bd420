#pragma once
// What the four pot containers share: the list of a room's pots as it was last saved.
#include <memory>
#include <string_view>
#include <vector>

class BHProfileStorage;

// A room's pots as the last save stored them, so that a save builds again only the dictionaries of the pots that
// changed since and changes the stored list where it is kept. Pots are changed in place through their fields,
// so each is compared by value with its copy from the last save; the time a pot still needs, which every plant
// tick sets and which is never stored, is left out of the comparison. The store is told which pots changed in
// their places, and encodes only those again. The stored list is the one a save of every pot builds, byte for byte.
template <class Pot>
class SavedPots {
 public:
  void save(BHProfileStorage& storage, std::string_view key, const std::vector<std::shared_ptr<Pot>>& pots);

 private:
  std::vector<Pot> saved_;
};
