// Reads a compiled Windows resource file (.res) and the version record inside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace palvix::test {

using Bytes = std::vector<std::uint8_t>;

// Resource types by number.
inline constexpr std::uint16_t RtIcon = 3;
inline constexpr std::uint16_t RtGroupIcon = 14;
inline constexpr std::uint16_t RtVersion = 16;

struct ResEntry {
  std::uint16_t type = 0; // 0 when the type is named
  std::u16string typeName;
  std::uint16_t id = 0; // 0 when the resource is named
  std::u16string name;
  std::uint16_t language = 0;
  Bytes data;
};

// One node of VS_VERSIONINFO: a key, its value and the nodes below it.
struct VersionNode {
  std::u16string key;
  std::uint16_t type = 0; // 1 for text
  Bytes value;
  std::vector<VersionNode> children;

  const VersionNode* Child(const std::u16string& childKey) const;
  // A text value without its terminating zeros.
  std::u16string Text() const;
};

// Throws std::runtime_error when the file is missing or malformed.
std::vector<ResEntry> ReadResFile(const std::string& path);
VersionNode ParseVersionInfo(const Bytes& data);

std::uint16_t Word(const Bytes& data, std::size_t offset);
std::uint32_t Dword(const Bytes& data, std::size_t offset);

} // namespace palvix::test
