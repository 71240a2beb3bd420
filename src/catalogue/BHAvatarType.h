#pragma once
// The avatars a player can show to friends. The identifier is also the avatar's image name and the value of
// the profile's avatar field sent to the backend.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHCustomize.h"
#include "catalogue/CatalogueEnum.h"

enum class BHAvatarType : uint8_t {
  Ashley,
  ConeheadBronze,
  ConeheadGold,
  ConeheadSilver,
  AlienClassic,
  AnimeGirl,
  Astronaut,
  Bonghead,
  BurningJoey,
  Chameleon,
  Conehead,
  Donuthead,
  JointGirl,
  Lion,
  MinecrafftMan,
  MrCat,
  MrMorty,
  PacketMan,
  PancakeDog,
  Portalhead,
  Pothead,
  Pumpkinhead,
  RastaLama,
  Skeleton,
  TedMask,
  Tentacles,
  ToiletMan,
  TVhead,
  Velunia,
  VRMan,
  Zombie,
};

std::string_view rawValue(BHAvatarType avatar);
template <>
std::optional<BHAvatarType> fromRaw<BHAvatarType>(std::string_view raw);
template <>
const std::vector<BHAvatarType>& allCases<BHAvatarType>();

// The avatar a challenge medal customization stands for: avatarBronze, avatarSilver and avatarGold give
// ConeheadBronze, ConeheadSilver and ConeheadGold; none for every other customization.
std::optional<BHAvatarType> medalAvatar(BHCustomize customize);
