#include "res_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace palvix::test {

namespace {

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

void Need(const Bytes& data, std::size_t end) {
  if (end > data.size())
    throw std::runtime_error("resource data ends early");
}

std::u16string ReadString(const Bytes& data, std::size_t& offset) {
  std::u16string text;
  for (;;) {
    const char16_t c = Word(data, offset);
    offset += 2;
    if (c == 0)
      return text;
    text += c;
  }
}

// A type or name field: 0xFFFF and a number, or a zero-terminated UTF-16 name.
void ReadIdOrName(const Bytes& data, std::size_t& offset, std::uint16_t& id, std::u16string& name) {
  if (Word(data, offset) == 0xFFFF) {
    id = Word(data, offset + 2);
    offset += 4;
  } else {
    name = ReadString(data, offset);
  }
}

VersionNode ParseNode(const Bytes& data, std::size_t offset, std::size_t& next) {
  const std::size_t length = Word(data, offset);
  const std::size_t valueLength = Word(data, offset + 2);
  const std::size_t end = offset + length;
  if (length < 6)
    throw std::runtime_error("version node too short");
  Need(data, end);
  VersionNode node;
  node.type = Word(data, offset + 4);
  std::size_t at = offset + 6;
  node.key = ReadString(data, at);
  at = Align4(at);
  // A text value counts UTF-16 characters, a binary one bytes.
  const std::size_t valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
  Need(data, at + valueBytes);
  node.value.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                    data.begin() + static_cast<std::ptrdiff_t>(at + valueBytes));
  at = Align4(at + valueBytes);
  while (at < end) {
    std::size_t after = 0;
    node.children.push_back(ParseNode(data, at, after));
    at = Align4(after);
  }
  next = end;
  return node;
}

} // namespace

std::uint16_t Word(const Bytes& data, std::size_t offset) {
  Need(data, offset + 2);
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::uint32_t Dword(const Bytes& data, std::size_t offset) {
  return Word(data, offset) | static_cast<std::uint32_t>(Word(data, offset + 2)) << 16;
}

const VersionNode* VersionNode::Child(const std::u16string& childKey) const {
  for (const VersionNode& child : children)
    if (child.key == childKey)
      return &child;
  return nullptr;
}

std::u16string VersionNode::Text() const {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < value.size(); i += 2)
    text += static_cast<char16_t>(value[i] | value[i + 1] << 8);
  while (!text.empty() && text.back() == u'\0')
    text.pop_back();
  return text;
}

std::vector<ResEntry> ReadResFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot open " + path);
  const Bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  std::vector<ResEntry> entries;
  std::size_t offset = 0;
  while (offset + 8 <= data.size()) {
    const std::size_t dataSize = Dword(data, offset);
    const std::size_t headerSize = Dword(data, offset + 4);
    ResEntry entry;
    std::size_t at = offset + 8;
    ReadIdOrName(data, at, entry.type, entry.typeName);
    ReadIdOrName(data, at, entry.id, entry.name);
    at = Align4(at);
    // After the names: data version (4), memory flags (2), language (2), version, characteristics.
    entry.language = Word(data, at + 6);
    const std::size_t begin = offset + headerSize;
    Need(data, begin + dataSize);
    entry.data.assign(data.begin() + static_cast<std::ptrdiff_t>(begin),
                      data.begin() + static_cast<std::ptrdiff_t>(begin + dataSize));
    // The file opens with an empty entry that only marks it as a 32-bit resource file.
    if (entry.type != 0 || !entry.typeName.empty())
      entries.push_back(std::move(entry));
    offset = Align4(begin + dataSize);
  }
  return entries;
}

VersionNode ParseVersionInfo(const Bytes& data) {
  std::size_t next = 0;
  return ParseNode(data, 0, next);
}

} // namespace palvix::test
