#include "rooms_outer/BHRoomGains.h"

#include <algorithm>
#include <array>
#include <utility>

#include "profile/BHProfile.h"

namespace {

using L = BHLevel;

constexpr std::array<std::pair<BHLevel, int64_t>, 70> kWarpRewards{{
    {L::Tutorial, 33},       {L::Shop, 100},
    {L::High, 150},          {L::Strains, 200},
    {L::Vinyl, 400},         {L::Locker, 450},
    {L::Share, 500},         {L::Superpower, 605},
    {L::Gangbangers, 660},   {L::Fertilizers, 715},
    {L::Bong, 770},          {L::Cop, 825},
    {L::Cutters, 990},       {L::Productivity, 935},
    {L::Lamp, 990},          {L::Android, 1950},
    {L::Bush, 1610},         {L::Vape, 1375},
    {L::Friends, 1650},      {L::Smoothie, 1925},
    {L::Dae, 2200},          {L::Translator, 1045},
    {L::Pizza, 1100},        {L::Deweeder, 1820},
    {L::Sprinkler, 2500},    {L::openRV, 2000},
    {L::grinder, 3000},      {L::bbq, 2400},
    {L::press, 3400},        {L::oven, 4000},
    {L::fan, 1800},          {L::waxMaker, 2800},
    {L::rvGraffiti, 2200},   {L::distillery, 2750},
    {L::statue, 2000},       {L::chocoMaker, 3800},
    {L::ufoPad, 4000},       {L::weedMachine, 2400},
    {L::spa, 3000},          {L::crystallizer, 3750},
    {L::spaceship, 3750},    {L::jellofreezer, 4500},
    {L::aliengrinder, 3750}, {L::discoball, 4500},
    {L::crusher, 4500},      {L::hypervapeEngine, 6000},
    {L::vacuumizer, 4500},   {L::shaker, 4500},
    {L::jukebox, 6000},      {L::basketballGame, 6000},
    {L::hoodoo, 6900},       {L::chameleon, 5750},
    {L::basement, 5250},     {L::mesh, 5000},
    {L::hashpress, 5400},    {L::hashienda, 6210},
    {L::icemaker, 6900},     {L::washer, 5625},
    {L::buckets, 7360},      {L::skatersGame, 8280},
    {L::Hero, 9000},         {L::Legend, 11400},
    {L::Star, 14400},        {L::Epic, 15600},
    {L::Eternal, 42000},     {L::Heaven, 90000},
    {L::Galactic, 135000},   {L::Cyber, 150000},
    {L::Metaverse, 187500},  {L::Fractal, 266666},
}};

}  // namespace

int64_t warpXpReward(BHLevel level) {
  auto it = std::find_if(kWarpRewards.begin(), kWarpRewards.end(),
                         [level](const auto& entry) { return entry.first == level; });
  return it == kWarpRewards.end() ? 0 : it->second;
}

void gainForPlayer(int64_t xp, int64_t high, bool floats) {
  BHProfile::user()->addValues({.xp = xp, .high = high, .silent = !floats});
}
