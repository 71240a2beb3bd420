#pragma once
// Typing: text fields and text views take the keyboard while they are their window's first responder. There
// is no caret: typing appends, backspace removes the last character. Becoming first responder posts
// KeyboardWillShow (userInfo "height", "duration") after the did-begin callbacks; resigning without another
// input taking over posts KeyboardWillHide. The host sends typed text, Backspace and Return to
// Window::firstResponder() through the TextInput interface.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/Text.h"
#include "platform/view/Controls.h"

namespace plat {

class Window;

// What a view that takes typing offers to its window and the host.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual bool becomeFirstResponder() = 0;
  virtual bool resignFirstResponder() = 0;
  virtual bool isFirstResponder() const = 0;
  // Typed text (a line feed in it is a Return).
  virtual void insertText(std::string_view) = 0;
  virtual void deleteBackward() = 0;
  virtual void insertReturn() = 0;
};

// Keys of the keyboard notifications' userInfo.
namespace keyboard {
inline constexpr char kHeight[] = "height";      // points
inline constexpr char kDuration[] = "duration";  // seconds of the keyboard's slide
}  // namespace keyboard

// Number of UTF-16 units of UTF-8 text (ranges given to delegates count them, as the game does).
size_t utf16Length(std::string_view utf8);

class TextField;
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool shouldBeginEditing(TextField&) { return true; }
  virtual void didBeginEditing(TextField&) {}
  virtual bool shouldEndEditing(TextField&) { return true; }
  virtual void didEndEditing(TextField&) {}
  // The user replaces `range` (UTF-16 units) of the text with `replacement`; false refuses.
  virtual bool shouldChange(TextField&, Range16 /*range*/, std::string_view /*replacement*/) { return true; }
  // Return was pressed; true lets EditingDidEndOnExit go out (and resigns when someone listens to it).
  virtual bool shouldReturn(TextField&) { return true; }
};

// One line of editable text. A tap (touch up inside) makes it first responder. Sends EditingDidBegin,
// EditingChanged (after each typed change, never for setText) and EditingDidEnd.
class TextField : public Control, public TextInput {
 public:
  TextField();
  explicit TextField(const Rect& frame);
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(std::string);
  const std::optional<AttributedString>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<AttributedString>);
  void setPlaceholder(std::string);  // in the field's font, grey
  const Font& font() const { return font_; }
  void setFont(Font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment);
  // Shows a bullet for each character.
  bool isSecure() const { return secure_; }
  void setSecure(bool);
  bool clearsOnBeginEditing() const { return clearsOnBegin_; }
  void setClearsOnBeginEditing(bool v) { clearsOnBegin_ = v; }
  EdgeInsets textInsets() const { return textInsets_; }
  void setTextInsets(EdgeInsets);
  bool isEditing() const { return editing_; }
  // The label that shows the text (or the placeholder).
  const Label& displayLabel() const { return *label_; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override { return editing_; }
  void insertText(std::string_view) override;
  void deleteBackward() override;
  void insertReturn() override;

  std::weak_ptr<TextFieldDelegate> delegate;

  void endTracking(const Touch*) override;
  void layoutSubviews() override;
  void didMoveToWindow() override;
  Size sizeThatFits(Size) const override;
  Role role() const override { return Role::TextField; }

 private:
  void refresh();
  bool replaceEnd(Range16 range, std::string_view replacement, size_t eraseBytes);
  std::string text_;
  std::optional<AttributedString> placeholder_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  EdgeInsets textInsets_;
  std::shared_ptr<Label> label_;
  std::weak_ptr<View> editingWindow_;
  bool secure_ = false, clearsOnBegin_ = false, editing_ = false;
};

class TextView;
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool shouldBeginEditing(TextView&) { return true; }
  virtual void didBeginEditing(TextView&) {}
  virtual bool shouldEndEditing(TextView&) { return true; }
  virtual void didEndEditing(TextView&) {}
  virtual bool shouldChange(TextView&, Range16 /*range*/, std::string_view /*replacement*/) { return true; }
  virtual void didChange(TextView&) {}
};

// Several lines of text from the top-left, editable (a tap makes it first responder) or read-only.
class TextView : public View, public TextInput {
 public:
  TextView();
  explicit TextView(const Rect& frame);
  ~TextView() override;

  const std::string& text() const { return text_; }
  void setText(std::string);
  const Font& font() const { return font_; }
  void setFont(Font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool);
  EdgeInsets textInsets() const { return textInsets_; }
  void setTextInsets(EdgeInsets);
  bool isEditing() const { return editing_; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override { return editing_; }
  void insertText(std::string_view) override;
  void deleteBackward() override;
  void insertReturn() override { insertText("\n"); }

  std::weak_ptr<TextViewDelegate> delegate;

  void touchesEnded(const TouchSet&, const TouchEvent&) override;
  void draw(Painter&, const Rect&) override;
  void didMoveToWindow() override;
  Size sizeThatFits(Size) const override;
  Role role() const override { return Role::TextView; }

 private:
  AttributedString styled() const;
  bool replaceEnd(Range16 range, std::string_view replacement, size_t eraseBytes);
  std::string text_;
  Font font_ = Font::system(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  EdgeInsets textInsets_{8, 5, 8, 5};
  std::weak_ptr<View> editingWindow_;
  bool editable_ = true, editing_ = false;
};

// The copy-and-paste board: one text.
class Pasteboard {
 public:
  static Pasteboard& general();
  void setString(std::string);
  std::optional<std::string> string() const;
  bool hasString() const { return text_.has_value(); }
  void clear() { text_.reset(); }

 private:
  std::optional<std::string> text_;
};

}  // namespace plat
