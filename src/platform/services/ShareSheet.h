#pragma once
// The system share sheet: the player picks what to do with a few items (a picture, a link, a text). On the
// desktop it can save the picture as a PNG into <data>/shared/ and post the texts and links to Twitter through
// its web page (a post cannot carry the picture there); every other activity the phone offers is out of reach,
// so excluding it changes nothing here, but the exclusions are recorded.
//
// It shows as a panel over the presenting screen: a button per offered activity ("share.<activity>") and
// "Cancel" ("share.cancel"). On a tablet it is a popover anchored where the caller says.
// Journal channel "share": "present" (the item kinds, the excluded activities, the anchor on a tablet),
// "complete" (activity, completed).
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewController.h"

namespace plat {

using ShareItem = std::variant<std::string, ImagePtr, Url>;

// Activity identifiers, for excludedTypes and the completion.
namespace share_activity {
inline constexpr char Print[] = "print";
inline constexpr char PostToWeibo[] = "postToWeibo";
inline constexpr char CopyToPasteboard[] = "copyToPasteboard";
inline constexpr char AddToReadingList[] = "addToReadingList";
inline constexpr char PostToVimeo[] = "postToVimeo";
inline constexpr char SaveImage[] = "saveImage";
inline constexpr char PostToTwitter[] = "postToTwitter";
}  // namespace share_activity

class ShareSheet : public ViewController {
 public:
  explicit ShareSheet(std::vector<ShareItem> items);

  std::vector<std::string> excludedTypes;
  // After the sheet has gone: the chosen activity (none when cancelled), whether it was carried out, and why
  // not when it failed.
  std::function<void(std::optional<std::string> activity, bool completed, std::optional<Error>)> onComplete;

  // Only a tablet shows the sheet as a popover.
  static bool hasPopover();
  // Where the popover points: a rectangle in the source view; no arrow draws it free-standing.
  void anchor(View* sourceView, Rect sourceRect, bool arrow);

  void loadView() override;
  void viewDidAppear(bool animated) override;

 private:
  // The activities the items allow, in order, less the excluded ones.
  std::vector<std::string> offeredActivities() const;
  void finish(std::optional<std::string> activity);
  Result<void> saveImage() const;
  // The web page that posts the texts and links, joined by spaces; none when the items hold neither.
  std::optional<Url> twitterPostUrl() const;
  void complete(std::optional<std::string> activity, std::optional<Error> failure);

  std::vector<ShareItem> items_;
  std::optional<Rect> anchorRect_;
  bool anchorArrow_ = true;
  bool finished_ = false;
};

}  // namespace plat
