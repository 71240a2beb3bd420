#include "app/BHAppWindow.h"

#include <utility>

#include "common/Shared.h"
#include "platform/view/NavigationController.h"

namespace {

using InstalledWindow = game::Injected<const BHAppWindow, BHFixedAppWindow>;

}  // namespace

plat::ViewControllerPtr BHAppWindow::rootController() const {
  const auto shown = window();
  if (!shown) return nullptr;
  auto* navigation = dynamic_cast<plat::NavigationController*>(shown->rootViewController().get());
  if (!navigation || navigation->viewControllers().empty()) return nullptr;
  return navigation->viewControllers().front();
}

const BHAppWindow& BHAppWindow::shared() { return InstalledWindow::get(); }

void BHAppWindow::install(std::shared_ptr<const BHAppWindow> window) { InstalledWindow::install(std::move(window)); }
