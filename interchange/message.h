// The messages of the pipes: an XML document whose root carries the attribute "type" and the
// payload, or the empty message, which has no document and travels as the length 0 alone.
#pragma once

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/archive.h"
#include "xml/weave.h"

enum class MessageType : std::int32_t {
  Empty = 0,
  Error = 1,
  Underlay = 2,
  Overlay = 3,
  Transformations = 4,
  Project = 5,
  PossibleActions = 6,
};

// The words "Empty", "Error", "Underlay", ... exactly and case-sensitively; an unknown word
// sets the stream's fail state.
std::ostream& operator<<(std::ostream& out, MessageType type);
std::istream& operator>>(std::istream& in, MessageType& type);

namespace TW {

// A reply that is not the one expected: the other side's Error text, or "BadMessage".
class BadMessage : public std::exception {
 public:
  explicit BadMessage(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace TW

class Message {
 public:
  Message() = default;
  explicit Message(MessageType type) { Create(type); }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  MessageType type() const { return type_; }
  bool is_empty() const { return document_ == nullptr; }

  // A fresh document of that type; any payload it held is gone.
  void Create(MessageType type);
  // Back to the empty message.
  void Clear();
  // The document as the XML library writes it; the empty string for the empty message.
  std::string ToText();
  // Replaces the message by a received, non-empty text. On failure the message is empty.
  void FromText(const std::string& text);
  // The root element, on which the payload serializers work.
  xml::node Root();
  // For a reply that is not the one expected.
  [[noreturn]] void ThrowUnexpected();

 private:
  std::unique_ptr<xml::weave> document_;
  MessageType type_ = MessageType::Empty;
};

// The Error payload: the attribute "what", not written when the text is empty.
void SerializeError(xml::archive& ar, std::string& text);
// Makes the message an "Error" message with the text.
void MakeErrorMessage(Message& message, std::string text);
