#include "catalogue/BHAvatarType.h"

#include <array>

namespace {

struct AvatarTypeRow {
  BHAvatarType value;
  std::string_view raw;
};

using Av = BHAvatarType;
constexpr std::array<AvatarTypeRow, 31> kAvatarTypeRows{{
    {Av::Ashley, "Ashley"},
    {Av::ConeheadBronze, "Conehead-Bronze"},
    {Av::ConeheadGold, "Conehead-Gold"},
    {Av::ConeheadSilver, "Conehead-Silver"},
    {Av::AlienClassic, "AlienClassic"},
    {Av::AnimeGirl, "Anime-girl"},
    {Av::Astronaut, "Astronaut"},
    {Av::Bonghead, "Bonghead"},
    {Av::BurningJoey, "Burning-Joey"},
    {Av::Chameleon, "Chameleon"},
    {Av::Conehead, "Conehead"},
    {Av::Donuthead, "Donuthead"},
    {Av::JointGirl, "Joint-girl"},
    {Av::Lion, "Lion"},
    {Av::MinecrafftMan, "Minecrafft-man"},
    {Av::MrCat, "Mr-Cat"},
    {Av::MrMorty, "Mr-Morty"},
    {Av::PacketMan, "Packet-man"},
    {Av::PancakeDog, "Pancake-dog"},
    {Av::Portalhead, "Portalhead"},
    {Av::Pothead, "Pothead"},
    {Av::Pumpkinhead, "Pumpkinhead"},
    {Av::RastaLama, "Rasta-lama"},
    {Av::Skeleton, "Skeleton"},
    {Av::TedMask, "Ted-mask"},
    {Av::Tentacles, "Tentacles"},
    {Av::ToiletMan, "Toilet-man"},
    {Av::TVhead, "TVhead"},
    {Av::Velunia, "Velunia"},
    {Av::VRMan, "VR-man"},
    {Av::Zombie, "Zombie"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kAvatarTypeRows));

}  // namespace

std::string_view rawValue(BHAvatarType avatar) { return kAvatarTypeRows[static_cast<size_t>(avatar)].raw; }

template <>
std::optional<BHAvatarType> fromRaw<BHAvatarType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kAvatarTypeRows, raw);
}

template <>
const std::vector<BHAvatarType>& allCases<BHAvatarType>() {
  static const std::vector<BHAvatarType> all = catalogue_detail::valuesOf(kAvatarTypeRows);
  return all;
}

std::optional<BHAvatarType> medalAvatar(BHCustomize customize) {
  switch (customize) {
    case BHCustomize::avatarBronze: return Av::ConeheadBronze;
    case BHCustomize::avatarSilver: return Av::ConeheadSilver;
    case BHCustomize::avatarGold: return Av::ConeheadGold;
    default: return std::nullopt;
  }
}
