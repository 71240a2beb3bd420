#include "common/GameApplication.h"

#include <utility>

#include "platform/view/NavigationController.h"

namespace game_application {

namespace {

std::weak_ptr<plat::ApplicationDelegate>& registered() {
  static std::weak_ptr<plat::ApplicationDelegate> delegate;
  return delegate;
}

}  // namespace

void setDelegate(std::weak_ptr<plat::ApplicationDelegate> delegate) { registered() = std::move(delegate); }

std::shared_ptr<plat::Window> window() {
  const auto delegate = registered().lock();
  return delegate ? delegate->window : nullptr;
}

plat::ViewControllerPtr rootController() {
  const auto shown = window();
  if (!shown) return nullptr;
  auto* navigation = dynamic_cast<plat::NavigationController*>(shown->rootViewController().get());
  if (!navigation || navigation->viewControllers().empty()) return nullptr;
  return navigation->viewControllers().front();
}

plat::PassthroughSubject<int64_t>& stateSubject() {
  static auto& subject = *new plat::PassthroughSubject<int64_t>();
  return subject;
}

ShopTarget& shopTarget() {
  static ShopTarget target;
  return target;
}

}  // namespace game_application
