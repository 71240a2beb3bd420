#include "tutorial/BHTutorialBubbleText.h"

#include "platform/core/Strings.h"

std::string BHTutorialBubbleText::text() const {
  return plat::Localizer::shared().text(rawText ? std::string_view(*rawText) : rawValue(tutorialText));
}

BHPotTap BHTutorialBubbleText::potTap() const {
  using T = BHTutorialText;
  switch (tutorialText) {
    case T::TapToPlant:
    case T::EnoughWater:
    case T::NoWater1:
    case T::NoWater2:
    case T::NoWater3:
    case T::NoWater4:
    case T::DontForgetToWater:
    case T::CanAddFerts:
    case T::WaterFullToAddFerts: return BHPotTap::Water;
    case T::LetsPlant:
    case T::PickASeed: return BHPotTap::Plant;
    case T::TapToHarvest: return BHPotTap::Harvest;
    case T::TapToAddFert: return BHPotTap::Fertilise;
    default: return BHPotTap::None;
  }
}

BHLessonPlace BHTutorialBubbleText::place() const {
  using T = BHTutorialText;
  switch (tutorialText) {
    case T::CheckTheDoor:
    case T::SellWeedFirst:
    case T::BackToTheDoor:
    case T::GetEnergy: return BHLessonPlace::Door;
    case T::LetsGrow:
    case T::LetsFinishGrowing: return BHLessonPlace::Pots;
    case T::CheckoutBackboard: return BHLessonPlace::Backboard;
    default: return BHLessonPlace::None;
  }
}
