// The Windows version record, as the MinGW resource compiler builds it from resources/palvix.rc.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "res_reader.h"

namespace palvix::test {
namespace {

const std::vector<ResEntry>& Resources() {
  static const std::vector<ResEntry> entries = ReadResFile(PALVIX_VERSION_RES);
  return entries;
}

std::vector<const ResEntry*> OfType(std::uint16_t type) {
  std::vector<const ResEntry*> found;
  for (const ResEntry& entry : Resources())
    if (entry.type == type)
      found.push_back(&entry);
  return found;
}

const VersionNode& VersionInfo() {
  static const VersionNode root = [] {
    const std::vector<const ResEntry*> versions = OfType(RtVersion);
    if (versions.size() != 1)
      throw std::runtime_error("expected exactly one version record");
    return ParseVersionInfo(versions.front()->data);
  }();
  return root;
}

const VersionNode& RussianStrings() {
  static const VersionNode empty;
  const VersionNode* info = VersionInfo().Child(u"StringFileInfo");
  const VersionNode* table = info ? info->Child(u"041904E3") : nullptr;
  return table ? *table : empty;
}

TEST(VersionRecord, IsTheOneVersionResource) {
  ASSERT_EQ(OfType(RtVersion).size(), 1u);
  EXPECT_EQ(OfType(RtVersion).front()->id, 1);
  EXPECT_EQ(OfType(RtVersion).front()->language, 0x0419);
  EXPECT_EQ(VersionInfo().key, u"VS_VERSION_INFO");
  EXPECT_EQ(VersionInfo().value.size(), 52u);
}

struct FixedField {
  const char* name;
  std::size_t offset;
  std::uint32_t expected;
};

// Names the case in test output instead of its bytes.
void PrintTo(const FixedField& field, std::ostream* out) { *out << field.name; }

class FixedPart : public testing::TestWithParam<FixedField> {};

TEST_P(FixedPart, HoldsTheValue) {
  const FixedField& field = GetParam();
  EXPECT_EQ(Dword(VersionInfo().value, field.offset), field.expected) << field.name;
}

// The fixed part (VS_FIXEDFILEINFO) by byte offset; the version is the project's, passed in by
// the build as the record's two words.
INSTANTIATE_TEST_SUITE_P(
    VersionRecord, FixedPart,
    testing::Values(FixedField{"Signature", 0, 0xFEEF04BD}, FixedField{"FileVersionMS", 8, PALVIX_VERSION_MS},
                    FixedField{"FileVersionLS", 12, PALVIX_VERSION_LS},
                    FixedField{"ProductVersionMS", 16, PALVIX_VERSION_MS},
                    FixedField{"ProductVersionLS", 20, PALVIX_VERSION_LS}, FixedField{"FileFlagsMask", 24, 0x3F},
                    FixedField{"FileFlagsDebug", 28, 0x1}, FixedField{"FileOsWindows32", 32, 0x4},
                    FixedField{"FileTypeApp", 36, 0x1}, FixedField{"FileSubtype", 40, 0}),
    [](const testing::TestParamInfo<FixedField>& field) { return std::string(field.param.name); });

TEST(VersionRecord, HasOnlyARussian1251StringTable) {
  const VersionNode* info = VersionInfo().Child(u"StringFileInfo");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->children.size(), 1u);
  EXPECT_EQ(info->children.front().key, u"041904E3");
}

TEST(VersionRecord, TranslationIsRussianWithCodePage1251) {
  const VersionNode* vars = VersionInfo().Child(u"VarFileInfo");
  ASSERT_NE(vars, nullptr);
  const VersionNode* translation = vars->Child(u"Translation");
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(translation->value.size(), 4u);
  EXPECT_EQ(Word(translation->value, 0), 0x0419);
  EXPECT_EQ(Word(translation->value, 2), 1251);
}

struct StringField {
  std::u16string key;
  std::u16string expected;
};

const std::vector<StringField>& StringFields() {
  static const std::vector<StringField> fields = {
      {u"CompanyName", u"Orvendi"}, {u"FileDescription", u""},
      {u"FileVersion", u""},        {u"InternalName", u""},
      {u"LegalCopyright", u""},     {u"LegalTrademarks", u""},
      {u"OriginalFilename", u""},   {u"ProductName", u"Palvix - редактор палитр"},
      {u"ProductVersion", u""},     {u"Comments", u"Сделано в Тарвиле "},
  };
  return fields;
}

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text)
    narrow += static_cast<char>(c);
  return narrow;
}

void PrintTo(const StringField& field, std::ostream* out) { *out << Narrow(field.key); }

class StringTable : public testing::TestWithParam<StringField> {};

TEST_P(StringTable, HoldsTheText) {
  const StringField& field = GetParam();
  const VersionNode* node = RussianStrings().Child(field.key);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->type, 1);
  EXPECT_EQ(node->Text(), field.expected);
}

INSTANTIATE_TEST_SUITE_P(VersionRecord, StringTable, testing::ValuesIn(StringFields()),
                         [](const testing::TestParamInfo<StringField>& field) {
                           return Narrow(field.param.key);
                         });

TEST(VersionRecord, HasNoOtherTexts) {
  std::set<std::u16string> expected;
  for (const StringField& field : StringFields())
    expected.insert(field.key);
  std::set<std::u16string> present;
  for (const VersionNode& node : RussianStrings().children)
    present.insert(node.key);
  EXPECT_TRUE(present == expected);
}

TEST(VersionRecord, CarriesOneIconOf32By32In16Colours) {
  const std::vector<const ResEntry*> groups = OfType(RtGroupIcon);
  ASSERT_EQ(groups.size(), 1u);
  const Bytes& group = groups.front()->data;
  // GRPICONDIR: reserved, type 1 (icon), count; then 14-byte entries.
  ASSERT_GE(group.size(), 6u + 14u);
  EXPECT_EQ(Word(group, 2), 1);
  ASSERT_EQ(Word(group, 4), 1);
  EXPECT_EQ(group[6], 32);       // width
  EXPECT_EQ(group[7], 32);       // height
  EXPECT_EQ(group[8], 16);       // colours
  EXPECT_EQ(Word(group, 12), 4); // bits per pixel
  const std::uint16_t iconId = Word(group, 18);

  const std::vector<const ResEntry*> icons = OfType(RtIcon);
  const auto icon = std::find_if(icons.begin(), icons.end(),
                                 [iconId](const ResEntry* entry) { return entry->id == iconId; });
  ASSERT_NE(icon, icons.end());
  // The image is a BITMAPINFOHEADER with the picture and its mask stacked: 32 x 64.
  const Bytes& bitmap = (*icon)->data;
  EXPECT_EQ(Dword(bitmap, 0), 40u);
  EXPECT_EQ(Dword(bitmap, 4), 32u);
  EXPECT_EQ(Dword(bitmap, 8), 64u);
  EXPECT_EQ(Word(bitmap, 14), 4);
}

} // namespace
} // namespace palvix::test
