#include "tutorial/BHTutorialBubbleText.h"

#include "platform/core/Strings.h"

std::string BHTutorialBubbleText::text() const {
  return plat::Localizer::shared().text(rawText ? std::string_view(*rawText) : rawValue(tutorialText));
}
