#pragma once
// What the rooms with production devices (the RV and the spacebar) do alike with their devices and clients:
// which recipe elements a device still misses, how long an ingredient takes to fall in, a counted tap, the high
// an ingredient or a harvest needs, the harvested units flying to the dashboard, and the clients queue read
// from the managers' raw message. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHIngredient.h"
#include "clients/BHClientsManager.h"
#include "devices/BHDevice.h"
#include "devices/BHDeviceView.h"

class BHDevicesLocationViewController;
class BHLocationDelegate;

// The clients waiting, by kind of queue and door position.
using BHDeviceRoomQueue = std::map<std::string, std::map<int64_t, BHClient>>;
// Unknown client names are left out.
BHDeviceRoomQueue clientsQueue(const BHClientsQueueMessage& message);

// The elements of the device's recipe that none of its added elements supplies yet.
std::vector<BHRecipeElement> missingElements(const BHDevice& device);
// Seconds an ingredient takes to fall into a device: weed by its amount, papers quickly, the rest in 1 s.
double ingredientDropDuration(const BHRecipeElement& element);
// The haptic a tap on a device plays.
void deviceTapHaptic();
// A tap that makes a tapped device produce: the haptic, one more tap counted (never past its taps to produce;
// other devices keep 0) and the edibles ticker, which makes the device ready once its taps are all in.
void tapToProduce(BHDevice& device);
// The ingredient chosen in the room's picker is paid for: with too little high the room shows its no-high alert;
// otherwise the ingredient comes from the shown profile and the high from the player. The device to fill, or
// none when nothing was paid (no high, or no such device or view in the room).
std::shared_ptr<BHDevice> payForIngredient(BHDevicesLocationViewController& room, const BHRecipeElement& element,
                                           DeviceType type);
// The high a harvest of the product needs.
int64_t harvestHighNeeded(BHEdible edible);
// What a harvest of the product costs in high (a negative gain).
int64_t harvestHighCost(BHEdible edible);
// The harvested units fly from the device view to the dashboard, when the room's delegate is the dashboard.
void flyHarvest(const std::weak_ptr<BHLocationDelegate>& delegate, plat::View& from, BHEdible edible);
