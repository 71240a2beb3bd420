#include "platform/services/ConsentForm.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceSupport.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace plat {

namespace {

constexpr std::string_view kConsentChannel = "consent";
constexpr double kConsentPanelWidth = 300, kConsentPanelHeight = 190;

struct ConsentState {
  std::mutex mutex;
  ConsentForm::Status status = ConsentForm::Status::Unknown;
};

ConsentState& consentState() {
  static auto* s = new ConsentState();
  return *s;
}

void setStatus(ConsentForm::Status status) {
  std::lock_guard lock(consentState().mutex);
  consentState().status = status;
}

std::pair<ConsentForm::Status, std::string_view> configuredStatus() {
  const std::string text = Settings::shared().get("services.consent.status", "notRequired");
  if (text == "required") return {ConsentForm::Status::Required, "required"};
  if (text == "obtained") return {ConsentForm::Status::Obtained, "obtained"};
  return {ConsentForm::Status::NotRequired, "notRequired"};
}

// The form: a question and two answers; either closes it.
class ConsentScreen : public ViewController {
 public:
  explicit ConsentScreen(std::function<void()> answered) : answered_(std::move(answered)) {
    setModalStyle(ModalStyle::OverFullScreen);
  }

  void loadView() override {
    const Rect bounds = Screen::main().bounds;
    auto root = std::make_shared<View>(bounds);
    root->setAccessibilityId("consent.form");
    root->setBackgroundColor(Color::black(0.6));
    const double width = std::min(kConsentPanelWidth, bounds.size.width - 20);
    auto panel =
        std::make_shared<View>(Rect{{(bounds.size.width - width) / 2, (bounds.size.height - kConsentPanelHeight) / 2},
                                    {width, kConsentPanelHeight}});
    panel->setBackgroundColor(Color::white());
    panel->layer().setCornerRadius(10);
    auto message = std::make_shared<Label>(
        "We and our partners use data on this device to show personalised ads and to measure the game. "
        "Do you agree?");
    message->setFrame(Rect{{14, 12}, {width - 28, 110}});
    message->setNumberOfLines(0);
    message->setAlignment(TextAlignment::Center);
    message->setTextColor(Color::black());
    panel->addSubview(message);
    const double buttonWidth = (width - 42) / 2;
    addAnswer(*panel, "consent.decline", "Do not consent", Rect{{14, kConsentPanelHeight - 58}, {buttonWidth, 44}});
    addAnswer(*panel, "consent.accept", "Consent",
              Rect{{28 + buttonWidth, kConsentPanelHeight - 58}, {buttonWidth, 44}});
    root->addSubview(panel);
    setView(root);
  }

 private:
  void addAnswer(View& panel, const char* id, const char* title, Rect frame) {
    auto button = std::make_shared<Button>(frame);
    button->setAccessibilityId(id);
    button->setTitle(title);
    button->setBackgroundColor(Color::rgb255(40, 110, 200));
    button->layer().setCornerRadius(6);
    const bool accepted = std::string_view(id) == "consent.accept";
    button->addAction(this, id, ControlEvent::TouchUpInside, [this, accepted](Control&) {
      Journal::shared().record(kConsentChannel, "answer", {{"accepted", accepted}});
      setStatus(ConsentForm::Status::Obtained);
      auto answered = std::move(answered_);
      dismiss(true, [answered] {
        if (answered) answered();
      });
    });
    panel.addSubview(button);
  }

  std::function<void()> answered_;
};

}  // namespace

ConsentForm& ConsentForm::shared() {
  static auto* instance = new ConsentForm();
  return *instance;
}

void ConsentForm::requestInfoUpdate(std::function<void(std::optional<Error>)> completion) {
  dispatch::main([completion = std::move(completion)] {
    const std::string failure = Settings::shared().get("services.consent.error", "");
    std::optional<Error> error;
    if (!failure.empty()) {
      error = makeError("consent", failure, 1);
      Journal::shared().record(kConsentChannel, "update", {{"error", failure}});
    } else {
      auto [status, name] = configuredStatus();
      setStatus(status);
      Journal::shared().record(kConsentChannel, "update", {{"status", std::string(name)}});
    }
    if (completion) completion(std::move(error));
  });
}

ConsentForm::Status ConsentForm::status() const {
  std::lock_guard lock(consentState().mutex);
  return consentState().status;
}

void ConsentForm::loadAndPresentIfRequired(ViewController& from, std::function<void(std::optional<Error>)> completion) {
  if (status() != Status::Required) {
    dispatch::main([completion = std::move(completion)] {
      if (completion) completion(std::nullopt);
    });
    return;
  }
  Journal::shared().record(kConsentChannel, "present", {});
  from.present(std::make_shared<ConsentScreen>([completion = std::move(completion)] {
                 if (completion) completion(std::nullopt);
               }),
               true);
}

namespace services::detail {
void resetConsentForm() { setStatus(ConsentForm::Status::Unknown); }
}  // namespace services::detail

}  // namespace plat
