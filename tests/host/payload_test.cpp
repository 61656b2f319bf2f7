// tests/host/payload_test.cpp: the builder's PE writer and the stub's payload reader together: the
// walk to ".xaru", the bounds of the mapped section, and the uninstaller image that must give back
// the stub.
#include "archive/payload.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "archive/archive_header.h"
#include "archive/program_file.h"
#include "archive/signature_fields.h"
#include "archive/uninstaller_image.h"
#include "builder/header_writer.h"
#include "builder/pe_writer.h"
#include "core/checksum.h"
#include "tests/host/pe_test_util.h"

namespace {

// Builds a payload section that describes one file of dataLength bytes. Both size fields come from
// the same length as the data, so header and data agree; with length 0 the header still lists one
// file, and no data follows.
std::vector<uint8_t> TestSection(size_t dataLength) {
  ArchiveHeaderFields fields;
  fields.fileSizes = {static_cast<uint32_t>(dataLength)};
  fields.dataSize = static_cast<uint32_t>(dataLength);
  std::vector<uint8_t> data(dataLength, 0x5A);
  return BuildPayloadSection(fields, std::vector<uint8_t>(20, 0x33), data.data(), data.size());
}

// Writes `bytes` to a temporary file and opens it as the program file.
class ProgramFileOnDisk {
 public:
  // The constructor cannot return a result, so that of OpenProgramFile is kept in `opened` for the
  // caller to check.
  explicit ProgramFileOnDisk(const std::vector<uint8_t>& bytes) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array, and the path
    // is copied from it after the call.
    char name[] = "/tmp/xaru-payload-XXXXXX";
    int descriptor = mkstemp(name);
    path = name;
    FILE* file = fdopen(descriptor, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the buffered bytes and closes the descriptor too. It has to come before the
    // open below, which could otherwise see a short file.
    fclose(file);
    int32_t error = 0;
    String text;
    opened = OpenProgramFile(path.c_str(), error, text);
  }
  ~ProgramFileOnDisk() { unlink(path.c_str()); }
  bool opened = false;

 private:
  std::string path;
};

// The walk runs over the bytes in memory, so damaged files can be tried without writing them to
// disk.
int32_t Find(const std::vector<uint8_t>& file, PayloadLocation& location) {
  return FindPayloadSection(file.data(), static_cast<int32_t>(file.size()), location);
}

// For tests that need just the result code.
int32_t Find(const std::vector<uint8_t>& file) {
  PayloadLocation location;
  return Find(file, location);
}

// The uninstaller image the stub would build from `installer`, or the error code as text.
std::string UninstallerOf(const std::vector<uint8_t>& installer, bool checkStub, uint32_t stubChecksum) {
  // The calls below take no file argument and work on the program file opened here, so this object
  // must come first and live until the image is assembled.
  ProgramFileOnDisk file(installer);
  EXPECT_TRUE(file.opened);
  PayloadLocation location;
  int32_t result = LocatePayloadInFile(location);
  // The two prefixes tell a failed walk from a failed assembly. A PE image starts with "MZ", so
  // neither text can be mistaken for an image.
  if (result != 0) return "locate " + std::to_string(result);
  String image;
  result = AssembleUninstallerImage(location, stubChecksum, checkStub, image);
  if (result != 0) return "code " + std::to_string(result);
  // The length is passed because an image is full of zero bytes.
  return std::string(image.Data(), static_cast<size_t>(image.Length()));
}

// The stub as its uninstaller holds it: zero padded to `length`, its signature fields cleared.
std::string StubAsUninstaller(const std::vector<uint8_t>& stub, size_t length) {
  std::vector<uint8_t> padded(stub);
  // Padding comes first, so the clearing runs on a buffer of the same length as the image it is
  // compared with.
  padded.resize(length, 0);
  ClearSignatureFields(reinterpret_cast<char*>(padded.data()), static_cast<int64_t>(padded.size()),
                       LoadU32(stub.data() + kPeOffsetField));
  return std::string(padded.begin(), padded.end());
}

// Reads the sum the writer stored in the payload's header, at a fixed distance from the start of
// the section's raw data.
uint32_t StubChecksumOf(const std::vector<uint8_t>& installer) {
  PayloadLocation location;
  EXPECT_EQ(Find(installer, location), 0);
  return LoadU32(installer.data() + location.payloadFileOffset + kStubChecksumOffset);
}

// Appends a section to the stub and checks the installer's PE fields and the way back to the stub.
void ExpectRoundTrip(const std::vector<uint8_t>& stub, size_t dataLength, const char* name) {
  std::vector<uint8_t> section = TestSection(dataLength);
  std::vector<uint8_t> installer = AppendPayloadSection(stub, section);
  PayloadLocation location;
  // The location is used as offsets into the file below, so a failed walk has to end the check
  // here.
  ASSERT_EQ(Find(installer, location), 0) << name;
  uint32_t peOffset = location.headerOffset;
  uint32_t sectionAlignment = LoadU32(installer.data() + peOffset + kPeSectionAlignment);
  // The index is zero-based, so it equals the stub's old section count: four sections, 0 to 3, put
  // the payload at 4.
  EXPECT_EQ(location.payloadIndex, LoadU16(stub.data() + peOffset + kPeSectionCount)) << name;
  EXPECT_EQ(location.payloadFileOffset % kPayloadAlignment, 0u) << name;
  EXPECT_EQ(location.payloadRawSize % sectionAlignment, 0u) << name;
  // The virtual size is the exact length while the raw size is rounded up, so a reader can tell
  // the section's bytes from the padding.
  EXPECT_EQ(location.payloadVirtualSize, section.size()) << name;
  EXPECT_EQ(installer.size(), location.payloadFileOffset + location.payloadRawSize) << name;
  // The image can grow by exactly the raw size because that is a whole multiple of the section
  // alignment.
  EXPECT_EQ(LoadU32(installer.data() + peOffset + kPeSizeOfImage),
            LoadU32(stub.data() + peOffset + kPeSizeOfImage) + location.payloadRawSize) << name;
  EXPECT_EQ(LoadU32(installer.data() + peOffset + kPeSizeOfInitializedData),
            LoadU32(stub.data() + peOffset + kPeSizeOfInitializedData) + location.payloadRawSize) << name;
  uint32_t sizeOfImage = LoadU32(installer.data() + peOffset + kPeSizeOfImage);
  // The mapped length must leave out the padding counted in the raw size.
  EXPECT_EQ(MappedPayloadLength(location, sizeOfImage), static_cast<int32_t>(section.size())) << name;

  // The stub's own reader finds the header in the section.
  SectionCursor cursor;
  // The raw data in the file stands in for the mapped section: the cursor gets the same bytes and
  // length.
  cursor.Reset(installer.data() + location.payloadFileOffset, MappedPayloadLength(location, sizeOfImage));
  ArchiveHeader header;
  EXPECT_EQ(ParseArchiveHeader(cursor, header), kHeaderValid) << name;
  // The sum covers the installer's bytes ahead of the payload, so the headers are summed as
  // changed for the new section, not as they were in the stub.
  EXPECT_EQ(header.stubChecksum, Checksum(installer.data(), static_cast<int32_t>(location.payloadFileOffset)));

  // Cutting the section out again gives the stub, padded to the 4 KiB boundary the data began at.
  EXPECT_EQ(UninstallerOf(installer, true, header.stubChecksum), StubAsUninstaller(stub, location.payloadFileOffset))
      << name;
}

TEST(PayloadSection, AppendAndRemoveGiveBackTheStub) {
  ExpectRoundTrip(MakeTestStub(4), 100, "small stub, file alignment 0x200");
  ExpectRoundTrip(MakeTestStub(4, 0x1000, 0x1000, 0x1000), 0x3000, "file alignment 0x1000, data of whole pages");
  // With the payload this makes 99 sections, the highest count the walk accepts; 100 is refused in
  // EachFaultHasItsCode.
  ExpectRoundTrip(MakeTestStub(98, 0x200, 0x1000, 0x1400), 5, "98 sections");
  std::vector<uint8_t> built = BuiltStub();
  // The skip leaves the test at once, but the three test stubs above have been checked by then.
  if (built.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built: only test stubs were used";
  ExpectRoundTrip(built, 12345, "xaru.exe");
  // A section that is nothing but its header must survive the round trip too.
  ExpectRoundTrip(built, 0, "xaru.exe, no file data");
}

TEST(PayloadSection, TheBuiltStubIsGivenBackByteForByte) {
  std::vector<uint8_t> stub = BuiltStub();
  if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  std::vector<uint8_t> installer = AppendPayloadSection(stub, TestSection(70000));
  // The stub's bytes, then the zeros up to the 4 KiB boundary where the payload's raw data began.
  // Its checksum field and certificate entry are cleared: they describe the stub, not the installer.
  size_t end = (stub.size() + kPayloadAlignment - 1) / kPayloadAlignment * kPayloadAlignment;
  // Makes sure the built stub carries a checksum; with a zero field, the clearing in the
  // comparison below would prove nothing.
  EXPECT_NE(LoadU32(stub.data() + LoadU32(stub.data() + kPeOffsetField) + kPeImageChecksum), 0u);
  EXPECT_EQ(UninstallerOf(installer, true, StubChecksumOf(installer)), StubAsUninstaller(stub, end));
}

// File data read from the file follows the raw data; the uninstaller holds none of it.
TEST(PayloadSection, OverlayFollowsTheRawDataAndStaysOutOfTheUninstaller) {
  // A file alignment of 0x1000 ends the stub on the payload boundary, so no padding is added and
  // the result can be compared with the stub's own bytes.
  std::vector<uint8_t> stub = MakeTestStub(5, 0x1000, 0x1000, 0x1000);
  std::vector<uint8_t> overlay = {1, 2, 3, 4, 5};
  std::vector<uint8_t> installer = AppendPayloadSection(stub, TestSection(10), overlay);
  // The overlay must be the very end of the file, with nothing after it.
  EXPECT_EQ(std::vector<uint8_t>(installer.end() - 5, installer.end()), overlay);
  EXPECT_EQ(UninstallerOf(installer, true, StubChecksumOf(installer)), std::string(stub.begin(), stub.end()));
}

// What a signing tool does to an installer: a checksum in the optional header, the certificate
// table's entry pointing past the end, and the certificate appended.
std::vector<uint8_t> SignedLike(std::vector<uint8_t> installer) {
  // The installer is taken by value, so the caller keeps its unsigned bytes for comparison.
  PutU32(installer, kTestPeOffset + kPeImageChecksum, 0x0004F00D);
  // The size is read before the certificate is appended, so the entry points at the certificate's
  // first byte. This directory entry holds a file offset, not an address in the image.
  PutU32(installer, kTestPeOffset + kPeCertificateDirectory, static_cast<uint32_t>(installer.size()));
  // The second half of the entry is the certificate's length and must match the 16 bytes appended
  // next.
  PutU32(installer, kTestPeOffset + kPeCertificateDirectory + 4, 16);
  installer.insert(installer.end(), 16, 0xCE);
  return installer;
}

TEST(PayloadSection, SignedInstallerKeepsItsStubChecksumAndItsUninstallerNoCertificate) {
  std::vector<uint8_t> stub = MakeTestStub(4);
  // An optional header declares how many directories it has; 16 covers the certificate entry,
  // which would otherwise not count as present.
  PutU32(stub, kTestPeOffset + kPeNumberOfDirectories, 16);
  std::vector<uint8_t> unsigned_ = AppendPayloadSection(stub, TestSection(10));
  uint32_t checksum = StubChecksumOf(unsigned_);
  PayloadLocation location;
  ASSERT_EQ(Find(unsigned_, location), 0);
  // Both fields are zero before signing: the sum is the plain sum of the bytes.
  EXPECT_EQ(checksum, Checksum(unsigned_.data(), static_cast<int32_t>(location.payloadFileOffset)));
  std::string expected = StubAsUninstaller(stub, location.payloadFileOffset);

  std::vector<uint8_t> signed_ = SignedLike(unsigned_);
  // The checksum taken before signing must still match: the fields that signing fills are left out
  // of the sum, and the certificate lies past the payload.
  EXPECT_EQ(UninstallerOf(signed_, true, checksum), expected);
  // One flipped bit in the stub's code must still be noticed, so leaving out the signature fields
  // does not switch the test off.
  signed_[0x500] ^= 1;
  EXPECT_EQ(UninstallerOf(signed_, true, checksum), "code 40");
}

// An installer of another builder whose stub keeps a checksum of its own passes with the plain sum.
TEST(PayloadSection, StubWithAChecksumOfItsOwnPassesWithThePlainSum) {
  std::vector<uint8_t> stub = MakeTestStub(4);
  PutU32(stub, kTestPeOffset + kPeNumberOfDirectories, 16);
  std::vector<uint8_t> installer = AppendPayloadSection(stub, TestSection(10));
  uint32_t cleared = StubChecksumOf(installer);
  // Set after the payload was appended, so the stored sum does not know this value. From here on
  // the plain sum and the sum with cleared fields differ.
  PutU32(installer, kTestPeOffset + kPeImageChecksum, 0x00012345);
  PayloadLocation location;
  ASSERT_EQ(Find(installer, location), 0);
  // Sums the bytes as they stand, checksum field included.
  uint32_t plain = Checksum(installer.data(), static_cast<int32_t>(location.payloadFileOffset));
  EXPECT_EQ(UninstallerOf(installer, true, plain), StubAsUninstaller(stub, location.payloadFileOffset));
  // The sum with cleared fields is accepted for the same file, so either match is enough. Both
  // ways give the same image, with the field cleared.
  EXPECT_EQ(UninstallerOf(installer, true, cleared), StubAsUninstaller(stub, location.payloadFileOffset));
  // Matches neither sum, so the image is refused.
  EXPECT_EQ(UninstallerOf(installer, true, plain + 1), "code 40");
}

TEST(PayloadSection, StubChecksumIsTestedOnlyWhenAsked) {
  std::vector<uint8_t> installer = AppendPayloadSection(MakeTestStub(4), TestSection(10));
  uint32_t checksum = StubChecksumOf(installer);
  installer[0x500] ^= 1;  // inside the stub's first section
  EXPECT_EQ(UninstallerOf(installer, true, checksum), "code 40");
  // With the test off, the same damaged stub must not end in an error code.
  EXPECT_NE(UninstallerOf(installer, false, checksum).substr(0, 4), "code");
}

TEST(PayloadSection, UninstallerPatch) {
  String image("0123456789");
  // The patch overwrites bytes from the offset on and leaves the length alone: "23" becomes "ab".
  ApplyUninstallerPatch(image, 2, String("ab"));
  EXPECT_STREQ(image.Text(), "01ab456789");
  // Offset 9 plus 2 bytes is 11, past the image's 10. The patch is dropped whole rather than cut
  // to fit.
  ApplyUninstallerPatch(image, 9, String("xy"));  // does not fit: not applied
  ApplyUninstallerPatch(image, 0, String("xy"));  // offset 0: no patch
  EXPECT_STREQ(image.Text(), "01ab456789");
  // Offset 8 plus 2 bytes ends exactly at 10, the last place where the patch fits.
  ApplyUninstallerPatch(image, 8, String("xy"));
  EXPECT_STREQ(image.Text(), "01ab4567xy");
}

// A payload that is not the last section: the entries after it move up with corrected pointers.
TEST(PayloadSection, EntriesAfterThePayloadMoveUp) {
  std::vector<uint8_t> file = MakeTestStub(5);
  size_t payloadEntry = kTestTableOffset + kSectionEntrySize * 2;
  // All eight bytes of the name field are written, so nothing of the old name is left after the
  // new one.
  memcpy(file.data() + payloadEntry, ".xaru\0\0\0", 8);
  // Read from the original file, since the entry is gone once the section is removed.
  uint32_t rawSize = LoadU32(file.data() + payloadEntry + kEntryRawSize);
  PayloadLocation location;
  ASSERT_EQ(Find(file, location), 0);
  EXPECT_EQ(location.payloadIndex, 2);
  String image(file.data(), static_cast<int32_t>(file.size()));
  ASSERT_EQ(RemovePayloadSection(image, location), 0);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.Data());
  EXPECT_EQ(LoadU16(bytes + kTestPeOffset + kPeSectionCount), 4);
  // New entries 2 and 3 are the old 3 and 4, hence the i + 1 on the original's side.
  for (int i = 2; i < 4; ++i) {
    const uint8_t* moved = bytes + kTestTableOffset + kSectionEntrySize * i;
    const uint8_t* original = file.data() + kTestTableOffset + kSectionEntrySize * (i + 1);
    // The first 20 bytes are the name, virtual size, virtual address and raw size. They must not
    // change: the sections still load at the same addresses.
    EXPECT_EQ(memcmp(moved, original, 20), 0) << i;
    // The payload's raw data is cut out of the file, so whatever followed it now starts lower by
    // that size.
    EXPECT_EQ(LoadU32(moved + kEntryRawPointer), LoadU32(original + kEntryRawPointer) - rawSize) << i;
  }
  // Entry 4 is no longer counted and must be zeroed; AppendPayloadSection refuses a stub whose
  // next slot is not empty.
  const uint8_t* vacated = bytes + kTestTableOffset + kSectionEntrySize * 4;
  EXPECT_EQ(std::vector<uint8_t>(vacated, vacated + 40), std::vector<uint8_t>(40, 0));
}

TEST(PayloadSection, RemoveRefusesATableOutsideTheImage) {
  std::vector<uint8_t> installer = AppendPayloadSection(MakeTestStub(4), TestSection(10));
  PayloadLocation location;
  ASSERT_EQ(Find(installer, location), 0);
  // The location comes from the whole installer, but the image ends at 0x200, before the end of
  // the five-entry table at 0x218.
  String image(installer.data(), 0x200);
  EXPECT_EQ(RemovePayloadSection(image, location), kCodeSectionTableOutsideStub);
  // The refusal must come before the first write, so the image is still unchanged.
  EXPECT_EQ(std::string(image.Data(), 0x200), std::string(installer.begin(), installer.begin() + 0x200));
}

TEST(PayloadWalk, EachFaultHasItsCode) {
  std::vector<uint8_t> installer = AppendPayloadSection(MakeTestStub(4), TestSection(10));
  // Each case changes its own copy, so faults do not add up. Just the low 16 bits of a field are
  // written; for the 32-bit PE offset and raw pointer this sets the whole value because their
  // upper halves are already zero.
  auto with = [&installer](size_t offset, uint16_t value) {
    std::vector<uint8_t> file(installer);
    PutU16(file, offset, value);
    return file;
  };
  // The four stub sections take entries 0 to 3, so the payload's entry is number 4.
  size_t payloadEntry = kTestTableOffset + kSectionEntrySize * 4;
  std::vector<uint8_t> upperCase(installer), longerName(installer), shortTable(installer);
  // The name must match exactly: neither another letter case nor a longer name with the same start
  // may pass for the payload.
  memcpy(upperCase.data() + payloadEntry, ".XARU", 5);
  memcpy(longerName.data() + payloadEntry, ".xarux", 6);
  // Ends the file halfway through the payload's 40-byte entry, so its name is there but its raw
  // pointer is not.
  shortTable.resize(payloadEntry + 20);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int32_t expected;
  };
  // The values sit at the edges of what is accepted. A file of 61 bytes ends inside the PE offset
  // field at 60 to 63. A section count of 4 passes the count check and fails later, because the
  // payload is the fifth entry.
  const Case cases[] = {
      {"good", installer, 0},
      {"PE offset 63", with(kPeOffsetField, 63), kCodeBadPeOffset},
      {"PE offset 4097", with(kPeOffsetField, 4097), kCodeBadPeOffset},
      {"file shorter than the PE offset field", std::vector<uint8_t>(installer.begin(), installer.begin() + 61), kCodeBadPeOffset},
      {"section count 3", with(kTestPeOffset + kPeSectionCount, 3), kCodeBadSectionCount},
      {"section count 100", with(kTestPeOffset + kPeSectionCount, 100), kCodeBadSectionCount},
      {"section count 4 leaves the payload out", with(kTestPeOffset + kPeSectionCount, 4), kNoPayloadSection},
      {"name in capitals", upperCase, kNoPayloadSection},
      {"longer name", longerName, kNoPayloadSection},
      {"table past the end of the file", std::vector<uint8_t>(installer.begin(), installer.begin() + 0x200), kCodeSectionTableUnreadable},
      {"payload entry cut short", shortTable, kCodeSectionTableUnreadable},
      {"raw data pointer 0", with(payloadEntry + kEntryRawPointer, 0), kCodePayloadPointerZero},
      {"optional header past the table", with(kTestPeOffset + kPeOptionalHeaderSize, 0xFFFF), kCodeSectionTableUnreadable},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.file), c.expected) << c.name;
  PayloadLocation location;
  // A null buffer is refused even though the length claims 100 bytes.
  EXPECT_EQ(FindPayloadSection(nullptr, 100, location), kCodeBadPeOffset);
}

TEST(PayloadWalk, MappedLengthStaysInsideTheImage) {
  PayloadLocation location;
  location.payloadRva = 0x5000;
  location.payloadRawSize = 0x2000;
  location.payloadVirtualSize = 0x1234;
  // 0x5000 plus the raw size 0x2000 ends exactly at the image size 0x7000, which still counts as
  // inside. The result is the smaller virtual size.
  EXPECT_EQ(MappedPayloadLength(location, 0x7000), 0x1234);
  // A virtual size of zero says nothing about the length, so the raw size is used.
  location.payloadVirtualSize = 0;
  EXPECT_EQ(MappedPayloadLength(location, 0x7000), 0x2000);
  location.payloadVirtualSize = 0x3000;  // the file holds only the raw size
  EXPECT_EQ(MappedPayloadLength(location, 0x8000), 0x2000);
  // The same section now ends one byte past the image, so the answer is -1 rather than a shortened
  // length.
  EXPECT_EQ(MappedPayloadLength(location, 0x6FFF), -1);
  // In 32 bits 0xFFFFF000 plus 0x2000 wraps round to 0x1000, which would look as if it lay inside
  // the image. It has to be refused all the same.
  location.payloadRva = 0xFFFFF000;
  EXPECT_EQ(MappedPayloadLength(location, 0x7000), -1);
}

TEST(PeWriter, RefusesStubsItCannotExtend) {
  std::vector<uint8_t> section = TestSection(1);
  // The stub's own four entries end at 0x1F0 and fit; it is the fifth entry of 40 bytes that runs
  // over the end of the headers.
  std::vector<uint8_t> crowded = MakeTestStub(4, 0x200, 0x1000, 0x200);  // table ends at 0x218 > 0x200
  std::vector<uint8_t> dirty = MakeTestStub(4);
  // A single byte set in the slot after the last entry is enough: the new entry would overwrite
  // whatever the stub keeps there.
  dirty[kTestTableOffset + kSectionEntrySize * 4 + 3] = 1;
  std::vector<uint8_t> notMz = MakeTestStub(4);
  notMz[0] = 'Z';
  std::vector<uint8_t> pe64 = MakeTestStub(4);
  // 0x20B marks a 64-bit optional header, whose fields after the first few lie at other offsets
  // than in the 32-bit one.
  PutU16(pe64, kTestPeOffset + kPeOptionalHeader, 0x20B);
  // An installer already holds a payload section, so it is refused as a stub.
  std::vector<uint8_t> installer = AppendPayloadSection(MakeTestStub(4), section);
  const std::pair<const char*, std::vector<uint8_t>> stubs[] = {
      {"no room in the headers", crowded}, {"slot not empty", dirty}, {"not MZ", notMz}, {"PE32+", pe64},
      {"two sections", MakeTestStub(2)},    {"an installer", installer}, {"99 sections", MakeTestStub(99, 0x200, 0x1000, 0x1400)},
      {"cut short", std::vector<uint8_t>(installer.begin(), installer.begin() + 0x100)},
  };
  // Each stub must fail with std::runtime_error, so no file comes out that the walk would later
  // reject.
  for (const auto& stub : stubs) EXPECT_THROW(AppendPayloadSection(stub.second, section), std::runtime_error) << stub.first;
}

TEST(PeWriter, PlanMatchesTheAppend) {
  std::vector<uint8_t> stub = MakeTestStub(4);
  std::vector<uint8_t> section = TestSection(5000);
  // The plan uses the stub and the section's length, not its bytes. Its offset, raw size and
  // address must equal what the walk finds in the finished file, or anything laid out from the
  // plan would point to the wrong place.
  PayloadPlacement plan = PlanPayloadSection(stub, section.size());
  std::vector<uint8_t> installer = AppendPayloadSection(stub, section);
  PayloadLocation location;
  ASSERT_EQ(Find(installer, location), 0);
  EXPECT_EQ(plan.fileOffset, location.payloadFileOffset);
  EXPECT_EQ(plan.rawSize, location.payloadRawSize);
  EXPECT_EQ(plan.virtualAddress, location.payloadRva);
}

}  // namespace
