#include "platform/view/Window.h"

#include "platform/view/Render.h"
#include "platform/view/Screen.h"

namespace plat {

namespace {
Window* keyWindow = nullptr;
}  // namespace

Window::Window() : Window(Screen::main().bounds) {}

Window::Window(const Rect& frame) : View(frame) {}

Window::~Window() {
  if (keyWindow == this) keyWindow = nullptr;
}

void Window::setRootViewController(ViewControllerPtr vc) { rootViewController_ = std::move(vc); }

void Window::makeKeyAndVisible() {
  setHidden(false);
  keyWindow = this;
}

Window* Window::key() { return keyWindow; }

bool Window::needsDisplay() const { return Renderer::needsDisplay(*this); }

void Window::resetKeyForTesting() { keyWindow = nullptr; }

}  // namespace plat
