#include "catalogue/BHClientDeals.h"

namespace {

using A = BHClientAction;
using C = BHClient;
using E = BHEdible;
using I = BHItem;
using L = BHLevel;

using Changes = std::map<BHClientAction, int64_t>;
using Amounts = std::vector<std::pair<BHEdible, int64_t>>;

// Clients without their own entry in a table use its common entry.
template <class V>
const V& entryOr(const std::map<BHClient, V>& table, BHClient client, const V& common) {
  auto it = table.find(client);
  return it == table.end() ? common : it->second;
}

std::optional<BHItemOffer> offerIn(const std::map<BHClient, BHItemOffer>& offers, BHClient client) {
  auto it = offers.find(client);
  if (it == offers.end()) return std::nullopt;
  return it->second;
}

}  // namespace

const std::map<BHClient, BHItemOffer>& itemOffers() {
  static const std::map<BHClient, BHItemOffer> offers{
      {C::Android, {I::BushRemove, L::Bush, 10000}},
      {C::Bob, {I::Bong, L::Gangbangers, 7000}},
      {C::Dae, {I::Plasmagun, L::hypervapeEngine, 90000}},
      {C::Dean, {I::Key, L::Locker, 10000}},
      {C::HazeCrew, {I::Android, L::Android, 10000}},
      {C::Ian, {I::Turntable, L::Strains, 2000}},
      {C::Jane, {I::Chocolator, L::chocoMaker, 200000}},
      {C::Jose, {I::Barrow, L::Locker, 500}},
      {C::Lee, {I::Safe, L::Bong, 5000}},
      {C::Lora, {I::License, L::Productivity, 1000}},
      {C::Lucy, {I::Pills, L::High, 250}},
      {C::MandySandy, {I::Ball, L::Vape, 5000}},
      {C::Mary, {I::Vaporizer, L::Productivity, 50000}},
      {C::Mike, {I::Shotgun, L::Cop, 15000}},
      {C::Milton, {I::Sprinkler, L::Sprinkler, 15000}},
      {C::MrMalone, {I::Rv, L::openRV, 50000}},
      {C::MrWhitman, {I::Books, L::Friends, 1000}},
      {C::MsWinslow, {I::Distillery, L::distillery, 150000}},
      {C::Nancy, {I::Phone, L::Dae, 2000}},
      {C::Naomi, {I::Lamp, L::Lamp, 25000}},
      {C::RickyBarrel, {I::Cutters, L::Cutters, 30000}},
      {C::Ryan, {I::Fridge, L::Shop, 100}},
      {C::TheWanderers, {I::Speakers, L::Strains, 1000}},
      {C::Zentoria, {I::Ybox, L::Fertilizers, 12000}},
      {C::Granny, {I::Deweeder, L::Deweeder, 20000}},
      {C::Melony, {I::WaxKit, L::waxMaker, 100000}},
      {C::Hemp, {I::Superpower, L::Superpower, 500}},
      {C::Claudia, {I::WeedMachine, L::weedMachine, 250000}},
      {C::Zombie, {I::Hoodoo, L::hoodoo, 5000}},
      {C::Kim, {I::Grinder, L::grinder, 10000}},
      {C::Charlotte, {I::Oven, L::oven, 50000}},
      {C::Christiana, {I::Press, L::press, 30000}},
      {C::Olivia, {I::Discoball, L::discoball, 50000}},
      {C::Hawk, {I::Tiki, L::statue, 35000}},
      {C::Deshawn, {I::Bbq, L::bbq, 15000}},
      {C::Philly, {I::GoldGrinder, L::Share, 10000}},
      {C::Brickbeat, {I::BestClientPoster, L::Vinyl, 4000}},
      {C::AlienA, {I::AlienVaporizer, L::Pizza, 20000}},
      {C::AlienB, {I::DabRig, L::Smoothie, 14000}},
      {C::AlienC, {I::JelloFreezer, L::jellofreezer, 100000}},
      {C::AlienD, {I::Crusher, L::crusher, 125000}},
      {C::AlienE, {I::Translator, L::Translator, 10000}},
      {C::AlienF, {I::Crystallizer, L::crystallizer, 150000}},
      {C::AlienG, {I::SpaVoucher, L::spa, 7500}},
      {C::Smuggler, {I::Aliengrinder, L::aliengrinder, 75000}},
      {C::Xolpo, {I::Shaker, L::shaker, 200000}},
      {C::Meryaclaws, {I::Vacuumizer, L::vacuumizer, 175000}},
      {C::AlienFlower, {I::Fan, L::fan, 20000}},
      {C::AlienWheel, {I::UfoPad, L::ufoPad, 45000}},
      {C::Lumen8, {I::AlienSafe, L::rvGraffiti, 100000}},
      {C::FizzCorvo, {I::Spaceship, L::spaceship, 350000}},
      {C::Metronom, {I::Jukebox, L::jukebox, 100000}},
      {C::Tonny, {I::BasketballGame, L::basketballGame, 500000}},
      {C::Astronaut, {I::Chameleon, L::chameleon, 300000}},
      {C::RuskDelano, {I::GuestAlarm, L::Vinyl, 3000}},
      {C::Skaters, {I::SkatersGame, L::skatersGame, 1000000}},
  };
  return offers;
}

std::optional<BHItemOffer> itemOffer(BHClient client) { return offerIn(itemOffers(), client); }

std::optional<BHItemOffer> secondItemOffer(BHClient client) {
  static const std::map<BHClient, BHItemOffer> offers{
      {C::Dean, {I::BasementLevelLock, L::basement, 300000}},
      {C::Jane, {I::Hashienda, L::hashienda, 40000}},
      {C::Mary, {I::Hash, L::mesh, 80000}},
      {C::Naomi, {I::HashPress, L::hashpress, 90000}},
      {C::Kim, {I::Icemaker, L::icemaker, 50000}},
      {C::Charlotte, {I::BubbleHashPot, L::buckets, 70000}},
      {C::Christiana, {I::BubbleHash, L::washer, 60000}},
  };
  return offerIn(offers, client);
}

std::optional<std::pair<BHClient, BHItemOffer>> itemSeller(BHItem item) {
  for (auto offers : {itemOffer, secondItemOffer}) {
    for (BHClient client : allClients()) {
      if (auto offer = offers(client); offer && offer->item == item) return std::pair(client, *offer);
    }
  }
  return std::nullopt;
}

std::optional<std::pair<BHItem, BHLevel>> promoAppItem(BHClient client) {
  switch (client) {
    case C::Ian: return std::pair{I::Marrowby, L::Vinyl};
    case C::Mike: return std::pair{I::Keepsake, L::Vinyl};
    case C::Zentoria: return std::pair{I::Spoonful, L::Vinyl};
    case C::Granny: return std::pair{I::Quillon, L::Vinyl};
    case C::Brickbeat: return std::pair{I::BrickbeatApp, L::Vinyl};
    default: return std::nullopt;
  }
}

BHBaseDeal baseDeal(BHClient client) {
  static const std::map<BHClient, BHBaseDeal> deals{
      {C::Android, {2, 45}},    {C::Bob, {4, 100}},        {C::Dae, {0, 0}},           {C::Dean, {50, 0}},
      {C::HazeCrew, {3, 100}},  {C::Ian, {2, 60}},         {C::Jane, {2, 40}},         {C::Jose, {2, 50}},
      {C::Lee, {2, 60}},        {C::Lora, {3, 90}},        {C::Lucy, {4, 110}},        {C::MandySandy, {6, 130}},
      {C::Mary, {2, 40}},       {C::Mike, {3, 105}},       {C::Milton, {4, 160}},      {C::MrMalone, {0, 0}},
      {C::MrWhitman, {3, 90}},  {C::MsWinslow, {2, 60}},   {C::Nancy, {3, 80}},        {C::Naomi, {2, 40}},
      {C::RickyBarrel, {0, 0}}, {C::Ryan, {2, 35}},        {C::TheWanderers, {2, 55}}, {C::Zentoria, {2, 42}},
      {C::Granny, {2, 45}},     {C::Melony, {2, 42}},      {C::Hemp, {3, 80}},         {C::Cupidon, {1, 100}},
      {C::Claudia, {3, 100}},   {C::Zombie, {4, 150}},     {C::Santa, {2, 200}},       {C::Kim, {2, 60}},
      {C::Charlotte, {0, 0}},   {C::Christiana, {0, 0}},   {C::Olivia, {0, 0}},        {C::Hawk, {0, 0}},
      {C::Deshawn, {0, 0}},     {C::Philly, {2, 60}},      {C::Brickbeat, {2, 60}},    {C::DeanAlien, {50, 0}},
      {C::AlienA, {2, 150}},    {C::AlienB, {2, 165}},     {C::AlienC, {2, 160}},      {C::AlienD, {2, 170}},
      {C::AlienE, {3, 270}},    {C::AlienF, {6, 350}},     {C::AlienG, {2, 180}},      {C::Smuggler, {9, 850}},
      {C::Xolpo, {9, 850}},     {C::Meryaclaws, {9, 850}}, {C::AlienFlower, {7, 700}}, {C::AlienWheel, {9, 850}},
      {C::Lumen8, {0, 0}},      {C::FizzCorvo, {0, 0}},    {C::Metronom, {6, 350}},    {C::Tonny, {6, 350}},
      {C::Astronaut, {4, 100}}, {C::Pebble77, {3, 100}},   {C::RuskDelano, {3, 100}},  {C::Skaters, {6, 400}},
  };
  static const BHBaseDeal none;
  return entryOr(deals, client, none);
}

const std::map<BHClientAction, int64_t>& respectChanges(BHClient client) {
  static const Changes common{{A::Joint, 7}, {A::Bong, 15}, {A::Vape, 15},     {A::GoldJoint, 100},
                              {A::Sell, 5},  {A::Buy, 100}, {A::Timeout, -10}, {A::Pissoff, -30}};
  static const std::map<BHClient, Changes> table = [] {
    std::map<BHClient, Changes> out;
    auto add = [&out](std::initializer_list<BHClient> clients, const Changes& changes) {
      for (BHClient each : clients) out.emplace(each, changes);
    };
    add({C::Android}, {{A::Joint, 7},
                       {A::Bong, 12},
                       {A::Vape, 20},
                       {A::GoldJoint, 100},
                       {A::Sell, 5},
                       {A::Buy, 25},
                       {A::Timeout, -10},
                       {A::Pissoff, -30}});
    add({C::Bob, C::Ryan}, {{A::Joint, 10},
                            {A::Bong, 10},
                            {A::Vape, 10},
                            {A::GoldJoint, 100},
                            {A::Sell, 5},
                            {A::Buy, 100},
                            {A::Timeout, -10},
                            {A::Pissoff, -20}});
    add({C::Dean}, {{A::Joint, 0},
                    {A::Bong, 0},
                    {A::Vape, 0},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 100},
                    {A::Timeout, -10},
                    {A::Pissoff, -7}});
    add({C::HazeCrew, C::TheWanderers}, {{A::Joint, 8},
                                         {A::Bong, 8},
                                         {A::Vape, 8},
                                         {A::GoldJoint, 100},
                                         {A::Sell, 5},
                                         {A::Buy, 100},
                                         {A::Timeout, -10},
                                         {A::Pissoff, -20}});
    add({C::Ian}, {{A::Joint, 15},
                   {A::Bong, 10},
                   {A::Vape, 0},
                   {A::GoldJoint, 100},
                   {A::Sell, 5},
                   {A::Buy, 100},
                   {A::Timeout, -10},
                   {A::Pissoff, -20}});
    add({C::Jose}, {{A::Joint, 25},
                    {A::Bong, 0},
                    {A::Vape, 0},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 25},
                    {A::Timeout, -10},
                    {A::Pissoff, -20}});
    add({C::Lee}, {{A::Joint, 25},
                   {A::Bong, -5},
                   {A::Vape, 5},
                   {A::GoldJoint, 100},
                   {A::Sell, 5},
                   {A::Buy, 100},
                   {A::Timeout, -10},
                   {A::Pissoff, -20}});
    add({C::Lora}, {{A::Joint, 7},
                    {A::Bong, 15},
                    {A::Vape, 15},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 25},
                    {A::Timeout, -15},
                    {A::Pissoff, -30}});
    add({C::Lucy}, {{A::Joint, 15},
                    {A::Bong, 0},
                    {A::Vape, 20},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 25},
                    {A::Timeout, -15},
                    {A::Pissoff, -30}});
    add({C::Mary}, {{A::Joint, 7},
                    {A::Bong, 17},
                    {A::Vape, 17},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 100},
                    {A::Timeout, -20},
                    {A::Pissoff, -35}});
    add({C::Mike}, {{A::Joint, 20},
                    {A::Bong, 10},
                    {A::Vape, 0},
                    {A::GoldJoint, 100},
                    {A::Sell, 5},
                    {A::Buy, 100},
                    {A::Timeout, -10},
                    {A::Pissoff, -20}});
    add({C::Milton}, {{A::Joint, 10},
                      {A::Bong, 0},
                      {A::Vape, 20},
                      {A::GoldJoint, 100},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -10},
                      {A::Pissoff, -20}});
    add({C::MrWhitman}, {{A::Joint, 10},
                         {A::Bong, 20},
                         {A::Vape, 0},
                         {A::GoldJoint, 100},
                         {A::Sell, 5},
                         {A::Buy, 25},
                         {A::Timeout, -10},
                         {A::Pissoff, -20}});
    add({C::MsWinslow}, {{A::Joint, 5},
                         {A::Bong, 10},
                         {A::Vape, 10},
                         {A::GoldJoint, 100},
                         {A::Sell, 5},
                         {A::Buy, 25},
                         {A::Timeout, -10},
                         {A::Pissoff, -20}});
    add({C::Nancy}, {{A::Joint, 5},
                     {A::Bong, 10},
                     {A::Vape, 15},
                     {A::GoldJoint, 100},
                     {A::Sell, 5},
                     {A::Buy, 25},
                     {A::Timeout, -10},
                     {A::Pissoff, -20}});
    add({C::Hemp}, {{A::Joint, 10},
                    {A::Bong, 10},
                    {A::Vape, 10},
                    {A::GoldJoint, 100},
                    {A::Sell, 10},
                    {A::Buy, 25},
                    {A::Timeout, -15},
                    {A::Pissoff, -25}});
    add({C::Zombie, C::Tonny, C::Astronaut}, {{A::Joint, 10},
                                              {A::Bong, 7},
                                              {A::Vape, 0},
                                              {A::Pipe, 10},
                                              {A::DabShot, 10},
                                              {A::AlienVape, 0},
                                              {A::GoldJoint, 100},
                                              {A::Sell, 5},
                                              {A::Buy, 100},
                                              {A::Timeout, -10},
                                              {A::Pissoff, -15}});
    add({C::Philly}, {{A::Joint, 10},
                      {A::Bong, 8},
                      {A::Vape, 8},
                      {A::GoldJoint, 100},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -10},
                      {A::Pissoff, -30}});
    add({C::DeanAlien}, {{A::Pipe, 0},
                         {A::DabShot, 0},
                         {A::AlienVape, 0},
                         {A::Sell, 5},
                         {A::Buy, 100},
                         {A::Timeout, -10},
                         {A::Pissoff, -7}});
    add({C::AlienA, C::AlienC}, {{A::Pipe, 13},
                                 {A::DabShot, 13},
                                 {A::AlienVape, 0},
                                 {A::Sell, 5},
                                 {A::Buy, 100},
                                 {A::Timeout, -10},
                                 {A::Pissoff, -20}});
    add({C::AlienB}, {{A::Pipe, 10},
                      {A::DabShot, 10},
                      {A::AlienVape, 10},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -10},
                      {A::Pissoff, -20}});
    add({C::AlienD}, {{A::Pipe, 13},
                      {A::DabShot, 0},
                      {A::AlienVape, 13},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -10},
                      {A::Pissoff, -20}});
    add({C::AlienE}, {{A::Pipe, 12},
                      {A::DabShot, 12},
                      {A::AlienVape, 12},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -15},
                      {A::Pissoff, -30}});
    add({C::AlienF}, {{A::Pipe, 3},
                      {A::DabShot, 11},
                      {A::AlienVape, 11},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -10},
                      {A::Pissoff, -20}});
    add({C::AlienG}, {{A::Pipe, 18},
                      {A::DabShot, 18},
                      {A::AlienVape, 0},
                      {A::Sell, 5},
                      {A::Buy, 100},
                      {A::Timeout, -15},
                      {A::Pissoff, -30},
                      {A::GoldJoint, 50}});
    add({C::Smuggler, C::Xolpo, C::Meryaclaws}, {{A::Sell, 20}, {A::Buy, 100}, {A::Timeout, -15}, {A::Pissoff, -30}});
    add({C::AlienFlower, C::AlienWheel}, {{A::Pipe, 7},
                                          {A::DabShot, 15},
                                          {A::AlienVape, 15},
                                          {A::Sell, 5},
                                          {A::Buy, 100},
                                          {A::Timeout, -15},
                                          {A::Pissoff, -30}});
    add({C::Metronom}, {{A::Pipe, 12},
                        {A::DabShot, 12},
                        {A::AlienVape, 12},
                        {A::Sell, 5},
                        {A::Buy, 100},
                        {A::Timeout, -15},
                        {A::Pissoff, -30},
                        {A::GoldJoint, 50}});
    return out;
  }();
  return entryOr(table, client, common);
}

const std::vector<std::pair<BHEdible, int64_t>>& edibles(BHClient client) {
  static const Amounts common{{E::blunt, 2},     {E::spacecake, 1}, {E::rosin, 1},
                              {E::chocolate, 1}, {E::tincture, 1},  {E::wax, 1}};
  static const std::map<BHClient, Amounts> table = [] {
    std::map<BHClient, Amounts> out;
    auto add = [&out](std::initializer_list<BHClient> clients, const Amounts& amounts) {
      for (BHClient each : clients) out.emplace(each, amounts);
    };
    add({C::Android},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 2}, {E::tincture, 3}, {E::wax, 2}});
    add({C::Ian}, {{E::blunt, 2}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 2}, {E::tincture, 2}, {E::wax, 1}});
    add({C::Jane}, {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 3}, {E::tincture, 1}, {E::wax, 2}});
    add({C::Lee, C::TheWanderers},
        {{E::blunt, 3}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Lora}, {{E::blunt, 1}, {E::spacecake, 2}, {E::rosin, 1}, {E::chocolate, 4}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Lucy}, {{E::blunt, 1}, {E::spacecake, 3}, {E::rosin, 1}, {E::chocolate, 3}, {E::tincture, 1}, {E::wax, 1}});
    add({C::MandySandy},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Mary}, {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 3}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 3}});
    add({C::Mike, C::Hawk},
        {{E::blunt, 4}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Milton},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 3}, {E::wax, 1}});
    add({C::Nancy},
        {{E::blunt, 3}, {E::spacecake, 3}, {E::rosin, 1}, {E::chocolate, 3}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Naomi},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 2}, {E::chocolate, 1}, {E::tincture, 2}, {E::wax, 2}});
    add({C::Melony, C::Deshawn, C::Smuggler, C::Xolpo, C::Meryaclaws},
        {{E::blunt, 3}, {E::spacecake, 1}, {E::rosin, 3}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 3}});
    add({C::Hemp}, {{E::blunt, 3}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 3}});
    add({C::Zombie}, {{E::blunt, 10},
                      {E::spacecake, 5},
                      {E::rosin, 7},
                      {E::chocolate, 0},
                      {E::tincture, 1},
                      {E::wax, 5},
                      {E::crystal, 0}});
    add({C::Kim}, {{E::blunt, 3}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 3}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Charlotte},
        {{E::blunt, 1}, {E::spacecake, 4}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    add({C::Christiana},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 4}, {E::chocolate, 1}, {E::tincture, 4}, {E::wax, 1}});
    add({C::AlienA},
        {{E::blunt, 1}, {E::spacecake, 10}, {E::rosin, 3}, {E::chocolate, 3}, {E::tincture, 10}, {E::wax, 1}});
    add({C::AlienB},
        {{E::blunt, 3}, {E::spacecake, 3}, {E::rosin, 10}, {E::chocolate, 3}, {E::tincture, 3}, {E::wax, 10}});
    add({C::AlienC},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 10}, {E::wax, 1}});
    add({C::AlienD},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 10}});
    add({C::AlienE}, {{E::blunt, 1},
                      {E::spacecake, 1},
                      {E::rosin, 10},
                      {E::chocolate, 1},
                      {E::tincture, 1},
                      {E::wax, 1},
                      {E::crystal, 10}});
    add({C::AlienF},
        {{E::blunt, 10}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    add({C::AlienG},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 10}, {E::tincture, 1}, {E::wax, 1}});
    add({C::AlienFlower},
        {{E::blunt, 1}, {E::spacecake, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::tincture, 10}, {E::wax, 10}});
    add({C::AlienWheel},
        {{E::blunt, 10}, {E::spacecake, 1}, {E::rosin, 10}, {E::chocolate, 1}, {E::tincture, 1}, {E::wax, 1}});
    return out;
  }();
  return entryOr(table, client, common);
}

const std::vector<std::pair<BHEdible, int64_t>>& alienEdibles(BHClient client) {
  static const Amounts common{
      {E::alienblunt, 1}, {E::goo, 1}, {E::stardust, 1}, {E::bigbangcocktail, 1}, {E::jelloshot, 1}};
  static const std::map<BHClient, Amounts> table = [] {
    std::map<BHClient, Amounts> out;
    auto add = [&out](std::initializer_list<BHClient> clients, const Amounts& amounts) {
      for (BHClient each : clients) out.emplace(each, amounts);
    };
    add({C::DeanAlien},
        {{E::alienblunt, 4}, {E::goo, 4}, {E::stardust, 6}, {E::bigbangcocktail, 5}, {E::jelloshot, 4}});
    add({C::AlienA}, {{E::alienblunt, 6}, {E::goo, 4}, {E::stardust, 4}, {E::bigbangcocktail, 4}, {E::jelloshot, 4}});
    add({C::AlienB}, {{E::alienblunt, 4}, {E::goo, 3}, {E::stardust, 3}, {E::bigbangcocktail, 1}, {E::jelloshot, 3}});
    add({C::AlienC}, {{E::alienblunt, 1}, {E::goo, 1}, {E::stardust, 4}, {E::bigbangcocktail, 1}, {E::jelloshot, 7}});
    add({C::AlienD}, {{E::alienblunt, 3}, {E::goo, 4}, {E::stardust, 6}, {E::bigbangcocktail, 4}, {E::jelloshot, 6}});
    add({C::AlienE, C::Metronom},
        {{E::alienblunt, 4}, {E::goo, 6}, {E::stardust, 6}, {E::bigbangcocktail, 7}, {E::jelloshot, 5}});
    add({C::AlienF}, {{E::alienblunt, 3}, {E::goo, 1}, {E::stardust, 1}, {E::bigbangcocktail, 5}, {E::jelloshot, 1}});
    add({C::AlienG}, {{E::alienblunt, 5}, {E::goo, 4}, {E::stardust, 5}, {E::bigbangcocktail, 6}, {E::jelloshot, 4}});
    add({C::Smuggler}, {{E::alienblunt, 7}, {E::goo, 3}, {E::stardust, 3}, {E::bigbangcocktail, 5}, {E::jelloshot, 3}});
    add({C::Xolpo}, {{E::alienblunt, 4}, {E::goo, 5}, {E::stardust, 5}, {E::bigbangcocktail, 7}, {E::jelloshot, 5}});
    add({C::Meryaclaws},
        {{E::alienblunt, 3}, {E::goo, 7}, {E::stardust, 4}, {E::bigbangcocktail, 5}, {E::jelloshot, 4}});
    add({C::Lumen8}, {{E::alienblunt, 5}, {E::goo, 4}, {E::stardust, 4}, {E::bigbangcocktail, 7}, {E::jelloshot, 4}});
    add({C::FizzCorvo},
        {{E::alienblunt, 7}, {E::goo, 6}, {E::stardust, 5}, {E::bigbangcocktail, 6}, {E::jelloshot, 5}});
    return out;
  }();
  return entryOr(table, client, common);
}

const std::vector<BHClient>& edibleBuyers() {
  static const std::vector<BHClient> buyers{
      C::AlienA,     C::AlienB,    C::AlienC,       C::AlienD,     C::AlienE, C::AlienF, C::AlienG,  C::AlienFlower,
      C::AlienWheel, C::Lucy,      C::Android,      C::MandySandy, C::Mary,   C::Mike,   C::Milton,  C::Nancy,
      C::Naomi,      C::Ryan,      C::TheWanderers, C::Zentoria,   C::Melony, C::Hemp,   C::Claudia, C::Kim,
      C::Zombie,     C::Charlotte, C::Christiana,   C::Olivia,     C::Hawk,   C::Deshawn};
  return buyers;
}

std::optional<std::vector<BHVinylAction>> vinylActions(BHClientAction action) {
  switch (action) {
    case A::Joint:
    case A::Pipe: return std::vector{BHVinylAction::AllSmoking, BHVinylAction::Joints};
    case A::Bong:
    case A::DabShot:
    case A::Vape:
    case A::AlienVape:
    case A::GoldJoint: return std::vector{BHVinylAction::AllSmoking};
    default: return std::nullopt;
  }
}

const std::map<BHClientAction, int64_t>& actionAmounts() {
  static const Changes amounts{{A::Joint, 1},   {A::Bong, 2},      {A::Vape, 2}, {A::Pipe, 2},
                               {A::DabShot, 4}, {A::AlienVape, 4}, {A::Sell, 1}, {A::GoldJoint, 10}};
  return amounts;
}

const std::map<BHClientAction, int64_t>& smokeAmounts() {
  static const Changes amounts{{A::Joint, 4},   {A::Bong, 5},      {A::Vape, 6},     {A::Pipe, 5},
                               {A::DabShot, 6}, {A::AlienVape, 7}, {A::GoldJoint, 8}};
  return amounts;
}
