#include "manifest/manifest.h"

#include <gtest/gtest.h>

namespace planetvis {
namespace {

TEST(Sha256Hex, GivesThePublishedDigests) {
  // FIPS 180-2's examples, and the empty message.
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

ManifestEntry Entry(const std::string& path, const std::string& bytes) {
  return {path,         "Cluj-Napoca, RO", "venus",           1993,
          bytes.size(), Sha256Hex(bytes),  "0123456789abcdef"};
}

TEST(Manifest, ReadsBackWhatItWritesSortedWhateverTheOrder) {
  const std::string text =
      ManifestText({Entry("b/venus.csv", "table"), Entry("a/venus.png", "image")});
  EXPECT_EQ(text, ManifestText({Entry("a/venus.png", "image"), Entry("b/venus.csv", "table")}));
  EXPECT_EQ(text.substr(0, ManifestHeader().size()), ManifestHeader());
  const auto entries = ParseManifest(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, "a/venus.png");
  EXPECT_EQ(entries[0].place, "Cluj-Napoca, RO");
  EXPECT_EQ(entries[0].planet, "venus");
  EXPECT_EQ(entries[0].year, 1993);
  EXPECT_EQ(entries[0].bytes, 5u);
  EXPECT_TRUE(MatchesEntry(entries[0], "image"));
  EXPECT_FALSE(MatchesEntry(entries[0], "imagE"));
  EXPECT_FALSE(MatchesEntry(entries[0], "image!"));
  // A path written twice (a rerun) counts once, its last entry.
  const auto twice = ParseManifest(ManifestText({Entry("x", "old"), Entry("x", "new")}));
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_TRUE(MatchesEntry(twice[0], "new"));
}

TEST(Manifest, LeavesOutLinesThatDoNotReadAndALineCutOff) {
  const std::string good = ManifestLine(Entry("ok.png", "x"));
  const std::string text = ManifestHeader() + good + "a\tb\tc\n" + "p\tq\tvenus\tyear\t1\t" +
                           std::string(64, 'a') + "\n" + "p\tq\tvenus\t1993\t1\t" +
                           std::string(63, 'a') + "\n" + good.substr(0, good.size() - 1);
  const auto entries = ParseManifest(text);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].path, "ok.png");
  // Tabs and line feeds in a name cannot break a line.
  ManifestEntry odd = Entry("a\tb\nc", "y");
  EXPECT_EQ(ParseManifest(ManifestHeader() + ManifestLine(odd)).at(0).path, "a b c");
}

}  // namespace
}  // namespace planetvis
