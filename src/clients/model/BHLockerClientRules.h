#pragma once
// The locker room's client rules: which of its three smoke buttons show, the lettering of alien phrases, the
// experience of an alien-weed sale and the stoned pictures a smoke brings. Plain rules: no screen, no sound, no
// profile.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHItem.h"
#include "platform/draw/Font.h"

// Whether the button of a locker smoke (Pipe, DabShot or AlienVape) shows. Clients of figure kind 5 (the sellers
// and the specials) smoke nothing; a dab shot needs the dab rig and an alien vape the alien vaporizer among the
// player's items; each smoke once a visit.
bool lockerSmokeShown(BHClientAction smoke, std::optional<int> bodyKind, const std::set<BHItem>& items,
                      const std::set<BHClientAction>& done);

// The font of a phrase in the locker room: with the translator everybody writes the regular lettering at full
// size; otherwise the client's alien lettering, or the small one, at its own scale. `baseSize` is the label's
// size before, `widthScale` the device's; the size is rounded up.
plat::Font alienPhraseFont(BHClient client, bool translatorOwned, double baseSize, double widthScale);

// Experience of an alien-weed sale: Dean the alien trades it for twice the amount, everybody else gives a sale's.
int64_t alienWeedSaleXp(BHClient client, int64_t amount);

// The pictures the stoned client takes after a smoke, in order, once `smokes` (this one counted) passed its
// smoke limit: stage "_2", then for a limit of 1 from the third smoke "_3". None for a client without a limit,
// for the two animated aliens, and for Alien 0 dressed for Christmas.
std::vector<std::string> stagedStonedPictures(BHClient client, int64_t smokes, bool christmas);

// The stoned picture a locker client shows from the first smoke (none for the two animated aliens, whose frames
// `stonedFrames` gives with the seconds of one pass).
std::optional<std::string> stonedPicture(BHClient client, bool christmas);
struct BHStonedFrames {
  std::vector<std::string> names;
  double seconds = 0;
};
std::optional<BHStonedFrames> stonedFrames(BHClient client);
