#include "tutorial/BHTutorialBubbleText.h"

#include "platform/core/Strings.h"

std::string BHTutorialBubbleText::text() const {
  return plat::Localizer::shared().text(rawText ? std::string_view(*rawText) : rawValue(tutorialText));
}

BHPotTap BHTutorialBubbleText::potTap() const {
  using Text = BHTutorialText;
  switch (tutorialText) {
    case Text::TapToPlant:
    case Text::EnoughWater:
    case Text::NoWater1:
    case Text::NoWater2:
    case Text::NoWater3:
    case Text::NoWater4:
    case Text::DontForgetToWater:
    case Text::CanAddFerts:
    case Text::WaterFullToAddFerts: return BHPotTap::Water;
    case Text::LetsPlant:
    case Text::PickASeed: return BHPotTap::Plant;
    case Text::TapToHarvest: return BHPotTap::Harvest;
    case Text::TapToAddFert: return BHPotTap::Fertilise;
    default: return BHPotTap::None;
  }
}

BHLessonPlace BHTutorialBubbleText::place() const {
  using Text = BHTutorialText;
  switch (tutorialText) {
    case Text::CheckTheDoor:
    case Text::SellWeedFirst:
    case Text::BackToTheDoor:
    case Text::GetEnergy: return BHLessonPlace::Door;
    case Text::LetsGrow:
    case Text::LetsFinishGrowing: return BHLessonPlace::Pots;
    case Text::CheckoutBackboard: return BHLessonPlace::Backboard;
    default: return BHLessonPlace::None;
  }
}
