#pragma once
// Controllers that write their life-cycle calls into a shared list ("A.willAppear"), and a fixture with a shown
// key window, so tests can compare whole call sequences.
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/Log.h"
#include "platform/view/Application.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"

namespace view_testing {

using Calls = std::vector<std::string>;

class Probe : public plat::ViewController {
 public:
  Probe(std::string name, std::shared_ptr<Calls> calls) : name_(std::move(name)), calls_(std::move(calls)) {}
  void viewDidLoad() override { note("viewDidLoad"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  void viewWillLayoutSubviews() override { note("willLayout"); }
  void viewDidLayoutSubviews() override { note("didLayout"); }
  void note(const std::string& what) { calls_->push_back(name_ + "." + what); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::shared_ptr<Calls> calls_;
};

class ControllerFixture : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    plat::Application::shared().reset();
    window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    plat::Application::shared().reset();
    ViewFixture::TearDown();
  }

  std::shared_ptr<Probe> probe(std::string name) { return std::make_shared<Probe>(std::move(name), calls); }
  // The calls since the last look, without layout passes (they come whenever layout runs).
  Calls take() {
    Calls out;
    for (auto& c : *calls) {
      if (c.find("Layout") == std::string::npos) out.push_back(c);
    }
    calls->clear();
    return out;
  }
  // A shown root whose appearance has settled.
  std::shared_ptr<Probe> shownRoot(std::string name = "A") {
    auto root = probe(std::move(name));
    window->setRootViewController(root);
    drain();
    calls->clear();
    return root;
  }
  bool inWindow(plat::ViewController& vc) { return vc.isViewLoaded() && vc.viewIfLoaded()->window() == window.get(); }

  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  std::shared_ptr<plat::Window> window;
};

}  // namespace view_testing
