#pragma once
// An image message of the analytics service: a campaign's picture with one action button and a close button,
// shown over a screen of the game. The service hands a message over once its picture is at hand
// (AnalyticsService::presentImageMessage); the game shows it from a screen of its choice, and hears of the
// player's answer through the service's image-message delegate: the action's type and value, or the dismissal.
// A picture that is neither a name nor an https address, or whose download fails, drops the message with a reason.
//
// A message's parameters (a dictionary, every entry text):
//   "name"         the message's name, told back with the action or the dismissal
//   "campaign"     the campaign it belongs to
//   "image"        a picture's name, or an https address (downloaded before the message is handed over)
//   "actionTitle"  the action button's title (default "OK")
//   "actionType"   what the action is ("action", "link"...); told back as it stands
//   "actionValue"  the action's value; told back as it stands
// The screen: "imageMessage.screen", "imageMessage.image", "imageMessage.action", "imageMessage.close".
// Journal channel "analytics": "imageMessageShown", "imageMessageAction", "imageMessageDismissed" (the name).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/draw/Image.h"

namespace plat {

class ViewController;

class ImageMessage;

// What the game hears of image messages, on the main thread.
struct ImageMessageDelegate {
  // The message's picture is at hand: it may be shown.
  std::function<void(std::shared_ptr<ImageMessage>)> didReceiveResources;
  // The picture could not be had (the reason in words); the message is dropped.
  std::function<void(const std::string& reason)> didFailToReceiveResources;
  std::function<void(const std::string& name)> onDismiss;
  std::function<void(const std::string& name, const std::string& type, const std::string& value)> onAction;
};

class ImageMessage : public std::enable_shared_from_this<ImageMessage> {
 public:
  ImageMessage(Value::Dict parameters, ImagePtr picture);

  const Value::Dict& parameters() const { return parameters_; }
  // The text under `key`, empty when there is none or it is not text.
  std::string text(std::string_view key) const;
  const ImagePtr& picture() const { return picture_; }

  // Presents the message over `from`, over the full screen; nothing (logged) when `from` is off screen or
  // already presents a screen. The delegate hears the action or the dismissal once, after the message has gone.
  void show(ViewController& from);

  // The message's screen calls these once it has gone: the service's delegate hears the action or the dismissal.
  void tookAction() const;
  void dismissed() const;

 private:
  Value::Dict parameters_;
  ImagePtr picture_;
};

}  // namespace plat
