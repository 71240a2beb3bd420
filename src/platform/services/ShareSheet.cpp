#include "platform/services/ShareSheet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSupport.h"
#include "platform/services/System.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace plat {

namespace {

constexpr std::string_view kShareSheetChannel = "share";

std::string kindOf(const ShareItem& item) {
  if (std::holds_alternative<std::string>(item)) return "text";
  if (std::holds_alternative<ImagePtr>(item)) return "image";
  return "url";
}

std::string activityTitle(std::string_view activity) {
  if (activity == share_activity::SaveImage) return "Save image";
  if (activity == share_activity::PostToTwitter) return "Post to Twitter";
  return std::string(activity);
}

}  // namespace

ShareSheet::ShareSheet(std::vector<ShareItem> items) : items_(std::move(items)) {
  setModalStyle(ModalStyle::OverFullScreen);
}

bool ShareSheet::hasPopover() { return Device::current().idiom == Idiom::Pad; }

void ShareSheet::anchor(View*, Rect sourceRect, bool arrow) {
  anchorRect_ = sourceRect;
  anchorArrow_ = arrow;
}

std::vector<std::string> ShareSheet::offeredActivities() const {
  std::vector<std::string> offered;
  const bool hasImage = std::any_of(items_.begin(), items_.end(), [](const ShareItem& item) {
    auto* image = std::get_if<ImagePtr>(&item);
    return image && *image;
  });
  if (hasImage) offered.emplace_back(share_activity::SaveImage);
  if (twitterPostUrl()) offered.emplace_back(share_activity::PostToTwitter);
  std::erase_if(offered, [this](const std::string& activity) {
    return std::find(excludedTypes.begin(), excludedTypes.end(), activity) != excludedTypes.end();
  });
  return offered;
}

void ShareSheet::loadView() {
  const Rect bounds = Screen::main().bounds;
  auto root = std::make_shared<View>(bounds);
  root->setBackgroundColor(Color{0, 0, 0, 0.4});
  root->setAccessibilityId("share.sheet");
  const auto activities = offeredActivities();
  const double rowHeight = 50;
  const double panelHeight = rowHeight * static_cast<double>(activities.size() + 2);
  Rect panelFrame{{10, bounds.size.height - panelHeight - 10}, {bounds.size.width - 20, panelHeight}};
  if (hasPopover()) {
    const double width = std::min(320.0, bounds.size.width - 20);
    const Point at = anchorRect_ ? Point{anchorRect_->origin.x + anchorRect_->size.width / 2,
                                         anchorRect_->origin.y + anchorRect_->size.height / 2}
                                 : Point{bounds.size.width / 2, bounds.size.height / 2};
    panelFrame = Rect{{at.x - width / 2, at.y - panelHeight / 2}, {width, panelHeight}};
  }
  auto panel = std::make_shared<View>(panelFrame);
  panel->setBackgroundColor(Color::rgb255(242, 242, 247));
  auto title = std::make_shared<Label>(Rect{{0, 0}, {panelFrame.size.width, rowHeight}});
  title->setText("Share");
  title->setAlignment(TextAlignment::Center);
  panel->addSubview(title);
  double y = rowHeight;
  auto addRow = [&](std::string id, std::string text, std::optional<std::string> activity) {
    auto button = std::make_shared<Button>(Rect{{0, y}, {panelFrame.size.width, rowHeight}});
    button->setTitle(std::move(text));
    button->setTitleColor(Color::rgb255(0, 122, 255));  // the panel is light: the default white would not show
    button->setAccessibilityId(std::move(id));
    button->addAction(this, "share", ControlEvent::TouchUpInside,
                      [this, activity = std::move(activity)](Control&) { finish(activity); });
    panel->addSubview(button);
    y += rowHeight;
  };
  for (const auto& activity : activities) addRow("share." + activity, activityTitle(activity), activity);
  addRow("share.cancel", "Cancel", std::nullopt);
  root->addSubview(panel);
  setView(root);
}

void ShareSheet::viewDidAppear(bool) {
  Value::Array kinds, excluded;
  for (const auto& item : items_) kinds.emplace_back(kindOf(item));
  for (const auto& type : excludedTypes) excluded.emplace_back(type);
  Value::Dict args{{"items", std::move(kinds)}, {"excluded", std::move(excluded)}};
  if (hasPopover() && anchorRect_) {
    args["anchor"] = Value::Array{Value(anchorRect_->origin.x), Value(anchorRect_->origin.y),
                                  Value(anchorRect_->size.width), Value(anchorRect_->size.height)};
    args["arrow"] = anchorArrow_;
  }
  Journal::shared().record(kShareSheetChannel, "present", std::move(args));
}

Result<void> ShareSheet::saveImage() const {
  for (const auto& item : items_) {
    auto* image = std::get_if<ImagePtr>(&item);
    if (!image || !*image) continue;
    const auto folder = services::dataFile("shared");
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error) return makeError("share", "cannot make " + folder.string() + ": " + error.message());
    const auto bytes = (*image)->png();
    return writeFileAtomically(unusedName(folder, "share-" + fileTimestamp(), ".png"), bytes);
  }
  return makeError("share", "nothing to save");
}

std::optional<Url> ShareSheet::twitterPostUrl() const {
  std::string text;
  for (const auto& item : items_) {
    std::string piece;
    if (auto* words = std::get_if<std::string>(&item)) piece = *words;
    if (auto* url = std::get_if<Url>(&item)) piece = url->absoluteString();
    if (piece.empty()) continue;
    text += (text.empty() ? "" : " ") + piece;
  }
  if (text.empty()) return std::nullopt;
  return Url::parse("https://twitter.com/intent/tweet?text=" + Url::percentEncode(text, Url::CharSet::Unreserved));
}

void ShareSheet::finish(std::optional<std::string> activity) {
  if (finished_) return;
  finished_ = true;
  if (activity == share_activity::PostToTwitter) {
    // The post is done once the browser has its page.
    auto self = std::static_pointer_cast<ShareSheet>(shared_from_this());
    UrlOpener::shared().open(*twitterPostUrl(), [self, activity](bool opened) {
      self->complete(activity, opened ? std::nullopt : std::optional<Error>(makeError("share", "cannot open")));
    });
    return;
  }
  std::optional<Error> failure;
  if (activity == share_activity::SaveImage) {
    if (auto saved = saveImage(); !saved) {
      failure = saved.error();
      logWarning("share: " + failure->message);
    }
  }
  complete(std::move(activity), std::move(failure));
}

void ShareSheet::complete(std::optional<std::string> activity, std::optional<Error> failure) {
  const bool completed = activity.has_value() && !failure;
  Journal::shared().record(kShareSheetChannel, "complete",
                           {{"activity", activity.value_or("")}, {"completed", completed}});
  auto self = std::static_pointer_cast<ShareSheet>(shared_from_this());
  dismiss(true, [self, activity = std::move(activity), completed, failure = std::move(failure)] {
    if (self->onComplete) self->onComplete(activity, completed, failure);
  });
}

}  // namespace plat
