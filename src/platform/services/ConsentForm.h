#pragma once
// The consent form of the privacy regulations: whether the player must still be asked, and the form that asks.
// On a desktop there is no consent service to ask, so the status comes from settings and the form is a small
// screen of two buttons ("consent.accept", "consent.decline"); either answer counts as given, as the real
// form's does.
//
// Settings (section services.consent):
//   status  "required" | "notRequired" | "obtained": what an information update reports (default notRequired)
//   error   an information update fails with this message
//
// Journal channel "consent": "update" (status or error), "present" (shown), "answer" (accepted).
#include <functional>
#include <optional>

#include "platform/core/Result.h"
#include "platform/view/ViewController.h"

namespace plat {

class ConsentForm {
 public:
  enum class Status { Unknown, Required, NotRequired, Obtained };

  static ConsentForm& shared();

  // Reads the status afresh; completion on a later main turn, with the error of services.consent.error.
  void requestInfoUpdate(std::function<void(std::optional<Error>)> completion);
  Status status() const;
  // Presents the form over `from` when the status is Required and completes once the player has answered;
  // otherwise completes on a later main turn without showing anything.
  void loadAndPresentIfRequired(ViewController& from, std::function<void(std::optional<Error>)> completion);

 private:
  ConsentForm() = default;
};

}  // namespace plat
