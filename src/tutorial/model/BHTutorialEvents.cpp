#include "tutorial/BHTutorialEvents.h"

plat::PassthroughSubject<BHTutorialEvent>& tutorialEventSubject() {
  static auto& subject = *new plat::PassthroughSubject<BHTutorialEvent>();
  return subject;
}
