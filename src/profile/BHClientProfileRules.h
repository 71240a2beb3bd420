#pragma once
// The client rules of the catalogue (catalogue/BHClient.h) answered for the player. These read the profiles
// (BHProfile.current for where the player is, BHProfile.user for the rest) and the shop's seed sections.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHSound.h"

// room(client, current room of the shown profile).
std::optional<BHRoom> room(BHClient client);
// Built once, with the player's room at that moment.
const std::map<BHClientGroup, std::vector<BHClient>>& groupMembers();
// That group's list of groupMembers(); empty for a group without one.
const std::vector<BHClient>& members(BHClientGroup group);
// canAppear with the player's own portal state.
bool canAppear(BHClientGroup group);
class BHProfile;

// isAvailable with the player's own level and items and the shop's three seed sections, for the clients of one
// list: the profile is looked up once and the seed sections at most once, so an instance serves while neither
// changes (one list build), never longer.
class BHClientAvailability {
 public:
  BHClientAvailability();
  bool operator()(BHClient client) const;

 private:
  std::shared_ptr<const BHProfile> user_;
  mutable std::optional<bool> seedPackListed_;
};
// bodyKind in the shown profile's current room.
std::optional<int> bodyKind(BHClient client);
// arrivalSound with the client's current look and the player's own respect for the client.
BHSound arrivalSound(BHClient client);
