#include "tutorial/BHDeviceTask.h"

#include <algorithm>

namespace {

using D = DeviceType;
using K = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;
using X = BHTutorialText;

constexpr bool kCloseFinishes = true;

constexpr BHDeviceStep step(D device, T type, X text, std::initializer_list<K> shownOn, K finishedBy,
                            bool closeFinishes = false) {
  BHDeviceStep row{
      .device = device, .type = type, .text = text, .finishedBy = finishedBy, .closeFinishes = closeFinishes};
  for (const K kind : shownOn) row.shownOnEvents[row.shownOnCount++] = kind;
  return row;
}

// As a rule the event that ends one step shows the steps that may follow it. Two rows go further than that
// rule asks: the alien grinder's rosin step comes back after the other two ingredients, and the space
// crystallizer's weed step after its own device's other ingredients, as their sister steps do.
constexpr std::array kDeviceSteps{
    // Space crystallizer
    step(D::spacecrystallizer, T::SpaceCrystallizerBought, X::SpaceCrystallizerBought, {K::SpaceCrystallizerBought},
         K::SpaceCrystallizerTap),
    step(D::spacecrystallizer, T::TapSpaceCrystallizerAddWeed, X::TapSpaceCrystallizerAddWeed,
         {K::SpaceCrystallizerTap, K::SpaceCrystallizerAlienWeedAdded, K::SpaceCrystallizerAlienFertilizerAdded},
         K::SpaceCrystallizerWeedAdded),
    step(D::spacecrystallizer, T::TapSpaceCrystallizerAddAlienWeed, X::TapSpaceCrystallizerAddAlienWeed,
         {K::SpaceCrystallizerTap, K::SpaceCrystallizerWeedAdded, K::SpaceCrystallizerAlienFertilizerAdded},
         K::SpaceCrystallizerAlienWeedAdded),
    step(D::spacecrystallizer, T::TapSpaceCrystallizerAddAlienFertilizer, X::TapSpaceCrystallizerAddAlienFertilizer,
         {K::SpaceCrystallizerTap, K::SpaceCrystallizerWeedAdded, K::SpaceCrystallizerAlienWeedAdded},
         K::SpaceCrystallizerAlienFertilizerAdded),
    step(D::spacecrystallizer, T::SpaceCrystallizerStartProduction, X::SpaceCrystallizerStartProduction,
         {K::SpaceCrystallizerWeedAdded, K::SpaceCrystallizerAlienWeedAdded, K::SpaceCrystallizerAlienFertilizerAdded},
         K::SpaceCrystallizerProductionStarted),
    step(D::spacecrystallizer, T::SpaceCrystallizerAddRoids, X::SpaceCrystallizerAddRoids,
         {K::SpaceCrystallizerWeedAdded, K::SpaceCrystallizerAlienWeedAdded, K::SpaceCrystallizerAlienFertilizerAdded,
          K::SpaceCrystallizerProductionStarted},
         K::SpaceCrystallizerRoidsAdded, kCloseFinishes),
    step(D::spacecrystallizer, T::SpaceCrystallizerCompleteProduction, X::SpaceCrystallizerCompleteProduction,
         {K::SpaceCrystallizerProductionTimeFinished}, K::SpaceCrystallizerProductionFinished),
    step(D::spacecrystallizer, T::SpaceCrystallizerHarvest, X::SpaceCrystallizerHarvest,
         {K::SpaceCrystallizerProductionFinished}, K::SpaceCrystallizerHarvest),
    // Wax kit
    step(D::waxkit, T::WaxKitBought, X::WaxKitBought, {K::WaxKitBought}, K::WaxKitTap),
    step(D::waxkit, T::WaxKitAddGas, X::WaxKitAddGas, {K::WaxKitTap, K::WaxKitAlienWeedAdded, K::WaxKitWeedAdded},
         K::WaxKitGasAdded),
    step(D::waxkit, T::WaxKitAddWeed, X::WaxKitAddWeed, {K::WaxKitTap, K::WaxKitAlienWeedAdded, K::WaxKitGasAdded},
         K::WaxKitWeedAdded),
    step(D::waxkit, T::WaxKitAddAlienWeed, X::WaxKitAddAlienWeed, {K::WaxKitTap, K::WaxKitWeedAdded, K::WaxKitGasAdded},
         K::WaxKitAlienWeedAdded),
    step(D::waxkit, T::WaxKitStartProduction, X::WaxKitStartProduction,
         {K::WaxKitWeedAdded, K::WaxKitGasAdded, K::WaxKitAlienWeedAdded}, K::WaxKitProductionStarted),
    step(D::waxkit, T::WaxKitCompleteProduction, X::WaxKitCompleteProduction, {K::WaxKitProductionTimeFinished},
         K::WaxKitProductionFinished),
    step(D::waxkit, T::WaxKitHarvest, X::WaxKitHarvest, {K::WaxKitProductionFinished}, K::WaxkitHarvest),
    // Tincture distiller
    step(D::distiller, T::TinctureBought, X::TinctureBought, {K::TinctureBought}, K::TinctureTap),
    step(D::distiller, T::TinctureAddWater, X::TinctureAddWater, {K::TinctureTap, K::TinctureWeedAdded},
         K::TinctureWaterAdded),
    step(D::distiller, T::TinctureAddWeed, X::TinctureAddWeed, {K::TinctureTap, K::TinctureWaterAdded},
         K::TinctureWeedAdded),
    step(D::distiller, T::TinctureStartProduction, X::TinctureStartProduction,
         {K::TinctureWaterAdded, K::TinctureWeedAdded}, K::TinctureProductionStarted),
    step(D::distiller, T::TinctureHarvest, X::TinctureHarvest, {K::TinctureProductionFinished}, K::TinctureHarvest),
    // Chocolate maker
    step(D::chocolator, T::ChocoBought, X::ChocoBought, {K::ChocoBought}, K::ChocoTap),
    step(D::chocolator, T::ChocoAddCocoa, X::ChocoAddCocoa,
         {K::ChocoTap, K::ChocoMilkAdded, K::ChocoWeedAdded, K::ChocoAlienWeedAdded}, K::ChocoCocoaAdded),
    step(D::chocolator, T::ChocoAddMilk, X::ChocoAddMilk,
         {K::ChocoTap, K::ChocoCocoaAdded, K::ChocoWeedAdded, K::ChocoAlienWeedAdded}, K::ChocoMilkAdded),
    step(D::chocolator, T::ChocoAddWeed, X::ChocoAddWeed,
         {K::ChocoTap, K::ChocoMilkAdded, K::ChocoCocoaAdded, K::ChocoAlienWeedAdded}, K::ChocoWeedAdded),
    step(D::chocolator, T::ChocoAddAlienWeed, X::ChocoAddAlienWeed,
         {K::ChocoTap, K::ChocoMilkAdded, K::ChocoCocoaAdded, K::ChocoWeedAdded}, K::ChocoAlienWeedAdded),
    step(D::chocolator, T::ChocoStartProduction, X::ChocoStartProduction,
         {K::ChocoMilkAdded, K::ChocoCocoaAdded, K::ChocoWeedAdded, K::ChocoAlienWeedAdded}, K::ChocoProductionStarted),
    step(D::chocolator, T::ChocoHarvest, X::ChocoHarvest, {K::ChocoProductionFinished}, K::ChocoHarvest),
    // Oven
    step(D::oven, T::OvenBought, X::OvenBought, {K::OvenBought}, K::OvenTap),
    step(D::oven, T::OvenPutBakingForm, X::OvenPutBakingForm, {K::OvenTap}, K::OvenBakingFormPut),
    step(D::oven, T::OvenAddBakingMix, X::OvenAddBakingMix, {K::OvenBakingFormPut}, K::OvenBakingMixAdded),
    step(D::oven, T::OvenAddAlienWeed, X::OvenAddAlienWeed, {K::OvenBakingFormPut}, K::OvenAlienWeedAdded),
    step(D::oven, T::OvenStartProduction, X::OvenStartProduction, {K::OvenBakingMixAdded, K::OvenAlienWeedAdded},
         K::OvenProductionStarted),
    step(D::oven, T::OvenHarvest, X::OvenHarvest, {K::OvenProductionStarted, K::OvenProductionFinished},
         K::OvenHarvest),
    // Press
    step(D::press, T::PressBought, X::PressBought, {K::PressBought}, K::PressTap),
    step(D::press, T::PressAddParchment, X::PressAddParchment, {K::PressTap}, K::PressParchmentAdded),
    step(D::press, T::PressAddWeed, X::PressAddWeed, {K::PressTap}, K::PressWeedAdded),
    step(D::press, T::PressFoldParchment, X::PressFoldParchment, {K::PressWeedAdded, K::PressParchmentAdded},
         K::PressParchmentFolded),
    step(D::press, T::PressStartProduction, X::PressStartProduction, {K::PressParchmentFolded},
         K::PressProductionStarted),
    step(D::press, T::PressHarvest, X::PressHarvest, {K::PressProductionStarted, K::PressProductionFinished},
         K::PressHarvest),
    // Grinder
    step(D::grinder, T::GrinderBought, X::GrinderBought, {K::GrinderBought}, K::GrinderTap),
    step(D::grinder, T::TapGrinderAddBluntWrap, X::TapGrinderAddBluntWrap, {K::GrinderTap}, K::GrinderBluntwrapAdded),
    step(D::grinder, T::TapGrinderAddWeed, X::TapGrinderAddWeed, {K::GrinderBluntwrapAdded}, K::GrinderWeedAdded),
    step(D::grinder, T::TapGrinderToRollBlunt, X::TapGrinderToRollBlunt,
         {K::GrinderBluntwrapAdded, K::GrinderWeedAdded}, K::GrinderBluntRolled),
    step(D::grinder, T::GrinderHarvest, X::GrinderHarvest, {K::GrinderBluntRolled}, K::GrinderHarvest),
    // Gold grinder
    step(D::goldgrinder, T::GoldGrinderBought, X::GoldGrinderBought, {K::GoldGrinderBought}, K::GoldGrinderTap),
    step(D::goldgrinder, T::TapGoldGrinderAddGoldenPaper, X::TapGoldGrinderAddGoldenPaper, {K::GoldGrinderTap},
         K::GoldGrinderGoldenPaperAdded),
    step(D::goldgrinder, T::TapGoldGrinderAddWeed, X::TapGoldGrinderAddWeed, {K::GoldGrinderGoldenPaperAdded},
         K::GoldGrinderWeedAdded),
    step(D::goldgrinder, T::TapGoldGrinderToRollBlunt, X::TapGoldGrinderToRollBlunt,
         {K::GoldGrinderGoldenPaperAdded, K::GoldGrinderWeedAdded}, K::GoldGrinderBluntRolled),
    step(D::goldgrinder, T::GoldGrinderHarvest, X::GoldGrinderHarvest, {K::GoldGrinderBluntRolled},
         K::GoldGrinderHarvest),
    // Alien grinder
    step(D::aliengrinder, T::AlienGrinderBought, X::AlienGrinderBought, {K::AlienGrinderBought}, K::AlienGrinderTap),
    step(D::aliengrinder, T::TapAlienGrinderAddBluntWrap, X::TapAlienGrinderAddBluntWrap, {K::AlienGrinderTap},
         K::AlienGrinderBluntwrapAdded),
    step(D::aliengrinder, T::TapAlienGrinderAddAlienWeed, X::TapAlienGrinderAddAlienWeed,
         {K::AlienGrinderBluntwrapAdded}, K::AlienGrinderAlienWeedAdded),
    step(D::aliengrinder, T::TapAlienGrinderAddRosin, X::TapAlienGrinderAddRosin,
         {K::AlienGrinderBluntwrapAdded, K::AlienGrinderAlienWeedAdded}, K::AlienGrinderRosinAdded),
    step(D::aliengrinder, T::TapAlienGrinderToRollBlunt, X::TapAlienGrinderToRollBlunt,
         {K::AlienGrinderBluntwrapAdded, K::AlienGrinderAlienWeedAdded, K::AlienGrinderRosinAdded},
         K::AlienGrinderBluntRolled),
    step(D::aliengrinder, T::AlienGrinderHarvest, X::AlienGrinderHarvest, {K::AlienGrinderBluntRolled},
         K::AlienGrinderHarvest),
    // Jello freezer
    step(D::jellofreezer, T::JelloFreezerBought, X::JelloFreezerBought, {K::JelloFreezerBought}, K::JelloFreezerTap),
    step(D::jellofreezer, T::JelloFreezerPutJelloShotForm, X::JelloFreezerPutJelloShotForm, {K::JelloFreezerTap},
         K::JelloFreezerJelloShotFormPut),
    step(D::jellofreezer, T::JelloFreezerAddWater, X::JelloFreezerAddWater, {K::JelloFreezerJelloShotFormPut},
         K::JelloFreezerWaterAdded),
    step(D::jellofreezer, T::JelloFreezerAddTincture, X::JelloFreezerAddTincture, {K::JelloFreezerJelloShotFormPut},
         K::JelloFreezerTinctureAdded),
    step(D::jellofreezer, T::JelloFreezerStartProduction, X::JelloFreezerStartProduction,
         {K::JelloFreezerWaterAdded, K::JelloFreezerTinctureAdded}, K::JelloFreezerProductionStarted),
    step(D::jellofreezer, T::JelloFreezerAddRoids, X::JelloFreezerAddRoids,
         {K::JelloFreezerWaterAdded, K::JelloFreezerTinctureAdded, K::JelloFreezerProductionStarted},
         K::JelloFreezerRoidsAdded, kCloseFinishes),
    step(D::jellofreezer, T::JelloFreezerHarvest, X::JelloFreezerHarvest,
         {K::JelloFreezerProductionStarted, K::JelloFreezerProductionFinished}, K::JelloFreezerHarvest),
    // Vacuumizer
    step(D::vacuumizer, T::VacuumizerBought, X::VacuumizerBought, {K::VacuumizerBought}, K::VacuumizerTap),
    step(D::vacuumizer, T::VacuumizerAddWater, X::VacuumizerAddWater, {K::VacuumizerTap}, K::VacuumizerWaterAdded),
    step(D::vacuumizer, T::VacuumizerAddSpacecake, X::VacuumizerAddSpacecake, {K::VacuumizerTap},
         K::VacuumizerSpacecakeAdded),
    step(D::vacuumizer, T::VacuumizerStartProduction, X::VacuumizerStartProduction,
         {K::VacuumizerWaterAdded, K::VacuumizerSpacecakeAdded}, K::VacuumizerProductionStarted),
    step(D::vacuumizer, T::VacuumizerAddRoids, X::VacuumizerAddRoids,
         {K::VacuumizerWaterAdded, K::VacuumizerSpacecakeAdded, K::VacuumizerProductionStarted},
         K::VacuumizerRoidsAdded, kCloseFinishes),
    step(D::vacuumizer, T::VacuumizerHarvest, X::VacuumizerHarvest,
         {K::VacuumizerProductionStarted, K::VacuumizerProductionFinished}, K::VacuumizerHarvest),
    // Crusher
    step(D::crusher, T::CrusherBought, X::CrusherBought, {K::CrusherBought}, K::CrusherTap),
    step(D::crusher, T::CrusherPutVial, X::CrusherPutVial, {K::CrusherTap}, K::CrusherVialPut),
    step(D::crusher, T::CrusherAddWax, X::CrusherAddWax, {K::CrusherVialPut}, K::CrusherWaxAdded),
    step(D::crusher, T::CrusherAddCrystal, X::CrusherAddCrystal, {K::CrusherVialPut}, K::CrusherCrystalAdded),
    step(D::crusher, T::CrusherStartProduction, X::CrusherStartProduction, {K::CrusherWaxAdded, K::CrusherCrystalAdded},
         K::CrusherProductionStarted),
    step(D::crusher, T::CrusherAddRoids, X::CrusherAddRoids,
         {K::CrusherWaxAdded, K::CrusherCrystalAdded, K::CrusherProductionStarted}, K::CrusherRoidsAdded,
         kCloseFinishes),
    step(D::crusher, T::CrusherHarvest, X::CrusherHarvest, {K::CrusherProductionStarted, K::CrusherProductionFinished},
         K::CrusherHarvest),
    // Shaker
    step(D::shaker, T::ShakerBought, X::ShakerBought, {K::ShakerBought}, K::ShakerTap),
    step(D::shaker, T::ShakerAddCrystal, X::ShakerAddCrystal, {K::ShakerTap}, K::ShakerCrystalAdded),
    step(D::shaker, T::ShakerAddChoco, X::ShakerAddChoco, {K::ShakerCrystalAdded, K::ShakerWaterAdded},
         K::ShakerChocoAdded),
    step(D::shaker, T::ShakerAddWater, X::ShakerAddWater, {K::ShakerTap}, K::ShakerWaterAdded),
    step(D::shaker, T::ShakerStartProduction, X::ShakerStartProduction,
         {K::ShakerCrystalAdded, K::ShakerChocoAdded, K::ShakerWaterAdded}, K::ShakerProductionStarted),
    step(D::shaker, T::ShakerAddRoids, X::ShakerAddRoids,
         {K::ShakerCrystalAdded, K::ShakerChocoAdded, K::ShakerWaterAdded, K::ShakerProductionStarted},
         K::ShakerRoidsAdded, kCloseFinishes),
    step(D::shaker, T::ShakerHarvest, X::ShakerHarvest, {K::ShakerProductionStarted, K::ShakerProductionFinished},
         K::ShakerHarvest),
};

}  // namespace

std::span<const BHDeviceStep> deviceSteps() { return kDeviceSteps; }

const BHDeviceStep* deviceStep(BHTutorialTaskType type) {
  const auto row =
      std::find_if(kDeviceSteps.begin(), kDeviceSteps.end(), [type](const BHDeviceStep& s) { return s.type == type; });
  return row == kDeviceSteps.end() ? nullptr : &*row;
}

namespace {

BHTutorialTask::BubbleTable stepTable(const BHDeviceStep& step) {
  const auto bubble =
      std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true, .tutorialText = step.text});
  BHTutorialTask::BubbleTable table{{K::OnActivate, bubble}};
  for (const K kind : step.shownOn()) table.emplace(kind, bubble);
  return table;
}

}  // namespace

BHDeviceTask::BHDeviceTask(const BHDeviceStep& deviceStep)
    : BHTutorialTask(stepTable(deviceStep), deviceStep.closeFinishes), step(deviceStep) {}

void BHDeviceTask::process(const BHTutorialEvent& event) {
  if (event.kind == step.finishedBy) {
    finish();
    return;
  }
  BHTutorialTask::process(event);
}
