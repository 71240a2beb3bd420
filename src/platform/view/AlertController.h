#pragma once
// The system alert: a title, a message and buttons, drawn as a small panel over a dimmed screen. Presented over
// the full screen with a cross-dissolve. Tapping a button dismisses the alert and then runs that action's handler;
// only the first tap counts.
//
// Accessibility ids: "alert.title", "alert.message", and "alert.action.<index>" for the action added
// <index>-th (counting from 0), wherever its button is placed. Two actions sit side by side, more are stacked;
// a Cancel action goes last (rightmost or lowest).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/ViewController.h"

namespace plat {

class Button;

enum class AlertStyle { Default, Cancel, Destructive };

struct AlertAction {
  std::string title{};
  AlertStyle style = AlertStyle::Default;
  std::function<void()> handler{};
};

class AlertController : public ViewController {
 public:
  AlertController(std::string title, std::string message);

  // Adding after the alert is on screen rebuilds its buttons.
  void addAction(std::string title, AlertStyle style, std::function<void()> handler = {});
  const std::vector<AlertAction>& actions() const { return actions_; }
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  // As if the action's button was tapped: dismisses, then runs the handler. An unknown index is ignored.
  void choose(size_t index);

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  void rebuildButtons();
  std::vector<size_t> buttonOrder() const;

  std::string title_, message_;
  std::vector<AlertAction> actions_;
  bool chosen_ = false;
  std::shared_ptr<View> panel_;
  std::shared_ptr<View> titleLabel_, messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;  // in action order
};

}  // namespace plat
