#include "interchange/message.h"

#include <iterator>
#include <sstream>

namespace {

const char* const kTypeWords[] = {"Empty", "Error", "Underlay", "Overlay", "Transformations", "Project",
                                  "PossibleActions"};

}  // namespace

std::ostream& operator<<(std::ostream& out, MessageType type) {
  return out << kTypeWords[static_cast<int>(type)];
}

std::istream& operator>>(std::istream& in, MessageType& type) {
  int value = 0;
  if (xml::parse_enum_name(in, value, kTypeWords, static_cast<int>(std::size(kTypeWords)))) {
    type = static_cast<MessageType>(value);
  }
  return in;
}

void Message::Create(MessageType type) {
  if (!document_) document_ = std::make_unique<xml::weave>();
  document_->create("Message");
  Root().set_attribute<MessageType>("type", type);
  type_ = type;
}

void Message::Clear() {
  document_.reset();
  type_ = MessageType::Empty;
}

std::string Message::ToText() {
  if (!document_) return {};
  std::ostringstream text;
  document_->write(text);
  return text.str();
}

void Message::FromText(const std::string& text) {
  if (!document_) document_ = std::make_unique<xml::weave>();
  try {
    document_->parse(text);
    type_ = Root().attribute<MessageType>("type");
  } catch (...) {
    Clear();
    throw;
  }
}

xml::node Message::Root() { return document_ ? document_->root() : xml::node(); }

void Message::ThrowUnexpected() {
  if (type_ == MessageType::Error) {
    std::string text;
    xml::archive ar(Root(), true);
    SerializeError(ar, text);
    throw TW::BadMessage(text);
  }
  throw TW::BadMessage("BadMessage");
}

void SerializeError(xml::archive& ar, std::string& text) {
  static const std::string name = "what";
  static const std::string none;
  xml::string_binding{&name, &text, &none}.serialize(ar);
}

void MakeErrorMessage(Message& message, std::string text) {
  message.Create(MessageType::Error);
  xml::archive ar(message.Root(), false);
  SerializeError(ar, text);
}
