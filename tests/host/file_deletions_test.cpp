// tests/host/file_deletions_test.cpp: the file specification lines with ";" and " /s", and the
// conditions on date and size.
#include "install/file_deletions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/string_test_util.h"

namespace {

// Each pattern as "<pattern>" or "<pattern> /s".
std::vector<std::string> Patterns(const char* spec, const char* installDir = "C:\\App") {
  Vector<DeletionPattern> patterns;
  ParseDeletionSpec(String(spec), String(installDir), String("D:\\cwd"), patterns);
  std::vector<std::string> result;
  for (int32_t i = 0; i < patterns.Count(); ++i) {
    result.push_back(Bytes(patterns[i].pattern) + (patterns[i].subdirectories ? " /s" : ""));
  }
  return result;
}

using Texts = std::vector<std::string>;

TEST(FileDeletions, SpecificationLines) {
  EXPECT_EQ(Patterns("C:\\old\\*.tmp;*.bak /s"), Texts({"C:\\old\\*.tmp /s", "C:\\old\\*.bak /s"}));
  EXPECT_EQ(Patterns("*.log"), Texts({"C:\\App\\*.log"}));
  EXPECT_EQ(Patterns("  *.log  \r\n\r\nC:\\x\\a.txt\n"), Texts({"C:\\App\\*.log", "C:\\x\\a.txt"}));
  // The line's suffix is exact in case; a pattern's own suffix is not.
  EXPECT_EQ(Patterns("*.tmp /S"), Texts({"C:\\App\\*.tmp /s"}));
  EXPECT_EQ(Patterns("*.tmp /S;*.bak"), Texts({"C:\\App\\*.tmp /s", "C:\\App\\*.bak"}));
  EXPECT_EQ(Patterns("*.a; *.b /s ;*.c"),
            Texts({"C:\\App\\*.a", "C:\\App\\*.b /s", "C:\\App\\*.c"}));
  // A relative directory in the first pattern is applied once; later patterns share it.
  EXPECT_EQ(Patterns("logs\\*.log;*.old"), Texts({"C:\\App\\logs\\*.log", "C:\\App\\logs\\*.old"}));
  EXPECT_EQ(Patterns("C:\\data\\x.txt;D:\\other\\y.txt"),
            Texts({"C:\\data\\x.txt", "D:\\other\\y.txt"}));
  // A relative InstallDir is taken from the current directory.
  EXPECT_EQ(Patterns("*.log", "App"), Texts({"D:\\cwd\\App\\*.log"}));
  EXPECT_EQ(Patterns(""), Texts({}));
  EXPECT_EQ(Patterns(";; /s"), Texts({}));
}

FileDeletion Record(uint8_t condition, const char* value) {
  FileDeletion record;
  record.Condition = condition;
  record.ConditionValue = value;
  return record;
}

TEST(FileDeletions, Conditions) {
  const FileStamp written = {2024, 5, 31, 18, 30, 0};
  struct Case {
    uint8_t condition;
    const char* value;
    uint64_t size;
    DeletionVerdict verdict;
  } cases[] = {
      {0, "", 0, kDeleteFile},
      {7, "whatever", 0, kDeleteFile},
      {1, "2024-05-31", 0, kDeleteFile},            // a date alone compares dates only
      {1, "2024-05-30", 0, kKeepFile},
      {1, "2024-05-31 18:30:00", 0, kDeleteFile},
      {1, "2024-05-31 18:29:59", 0, kKeepFile},
      {2, "2024-06-01", 0, kDeleteFile},            // the file is older
      {2, "2024-05-31", 0, kKeepFile},
      {2, "2024-05-31 18:30:01", 0, kDeleteFile},
      {3, "2024-05-31 18:29:59", 0, kDeleteFile},   // one second later counts as newer
      {3, "2024-05-31", 0, kKeepFile},
      {3, "2024-05-30", 0, kDeleteFile},
      {1, "not a date", 0, kBadConditionValue},
      {2, "", 0, kBadConditionValue},
      {4, "1024", 1024, kDeleteFile},
      {4, "1024", 1025, kKeepFile},
      {5, "1024", 1024, kDeleteFile},
      {5, "1024", 1023, kKeepFile},
      {5, "1024", 5000000000ull, kDeleteFile},
      {6, "1024", 1024, kDeleteFile},
      {6, "1024", 1025, kKeepFile},
      {6, "size 0", 0, kDeleteFile},
      {4, "no number", 0, kDeleteFile},              // no number reads as 0
      {5, "4294967296", 19, kKeepFile},              // 4 GiB does not wrap to 0
      {5, "4294967296", 4294967296ull, kDeleteFile},
      {6, "2147483648", 5, kDeleteFile},             // 2 GiB does not turn negative
      {4, "2147483648", 2147483648ull, kDeleteFile},
      {4, "6000000000", 1705032704ull, kKeepFile},   // 6000000000 mod 2^32
      {6, "9223372036854775807", 5000000000ull, kDeleteFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeDeletion(Record(c.condition, c.value), written, c.size), c.verdict)
        << int(c.condition) << " '" << c.value << "' " << c.size;
  }
}

}  // namespace
