#pragma once
// The service stand-ins with a window whose root screen presents what the ads and the share sheet show.
#include <memory>
#include <string_view>

#include "ServicesFixture.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"

namespace services_test {

class WindowedServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    plat::testing::resetView();
    window = std::make_shared<plat::Window>();
    root = std::make_shared<plat::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    plat::testing::resetView();
    ServicesTest::TearDown();
  }

  plat::View* find(std::string_view id) { return window->find(id); }

  std::shared_ptr<plat::Window> window;
  std::shared_ptr<plat::ViewController> root;
};

}  // namespace services_test
