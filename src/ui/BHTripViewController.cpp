#include "ui/BHTripViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/view/Label.h"
#include "profile/BHApplicationState.h"

BHTripViewController::~BHTripViewController() {
  if (completionTimer_) completionTimer_->invalidate();
}

void BHTripViewController::awakeFromBuild() {
  plat::ViewController::awakeFromBuild();
  auto self = std::static_pointer_cast<BHTripViewController>(shared_from_this());
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHTripViewController& vc, const int64_t& state) {
                           if (state == 0) vc.runCompletion();
                         }))
      .storeIn(cancellables_);
  completionTimer_ =
      plat::Timer::schedule(seconds_, false, plat::weakly(self, [](BHTripViewController& vc, plat::Timer&) {
                              vc.completionTimer_->invalidate();
                              vc.completionTimer_.reset();
                              if (vc.enableCompletion) vc.runCompletion();
                              vc.completed = true;
                            }));
}

void BHTripViewController::runCompletion() {
  if (completion) completion();
}

std::shared_ptr<plat::View> BHTripViewController::androidWarningPanel(double width, const std::string& id) {
  auto panel = std::make_shared<plat::View>(plat::Rect({16, 60}, {width - 32, 60}));
  panel->setAccessibilityId(id);
  panel->setBackgroundColor(plat::Color::black(0.6));
  panel->layer().setCornerRadius(8);
  auto warning = std::make_shared<plat::Label>(plat::Localizer::shared().text("friends_comics_android_warning"));
  warning->setFrame(panel->bounds().inset({4, 8, 4, 8}));
  warning->setNumberOfLines(0);
  warning->setAlignment(plat::TextAlignment::Center);
  warning->setTextColor(plat::Color::white());
  panel->addSubview(warning);
  return panel;
}
