// tests/host/builder_build_test.cpp: whole builds from project file to installer, read back by the
// stub's reader code: a dozen-line project and its inspect output, volumes and their tags, data
// outside the image, packing off, faults that leave no output, and damage that the check finds.
#include <gtest/gtest.h>
#include <stdio.h>

#include <stdexcept>

#include "archive/crc32c.h"
#include "archive/format.h"
#include "builder/file_data.h"
#include "builder/inspect.h"
#include "builder/installer_build.h"
#include "builder/installer_reader.h"
#include "builder/project_error.h"
#include "builder/project_reader.h"
#include "builder/self_check.h"
#include "builder/settings_writer.h"
#include "core/little_endian.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"
#include "tests/host/ring_unpack_util.h"

namespace {

// A stub the builder accepts: page-aligned sections with room for one more section header.
std::vector<uint8_t> BuilderTestStub() {
  // The stub's own sections end at 0x5000, where the payload section begins in the installers made
  // from it; the damage test at the end relies on that offset.
  return WithStubMark(MakeTestStub(4, 0x1000, 0x1000, 0x1000));
}

// Tests append lines to this text and replace "log-always" in it, so that option must stay in the
// list and the text must end with a finished line. Keys appended without a table name land in the
// last files entry.
const char kProject[] =
    "[product]\n"
    "name = \"Acme Editor\"\n"
    "version = \"2.15\"\n"
    "publisher = \"Acme\"\n"
    "options = [\"uninstall\", \"directory-dialog\", \"log-always\"]\n"
    "\n"
    "[[files]]\n"
    "source = \"bin/editor.exe\"\n"
    "start_menu = \"Acme Editor\"\n"
    "\n"
    "[[files]]\n"
    "source = \"readme.txt\"\n";

// The fixture writes the stub and both source files before the test body runs. BuildProject then
// adds the project file and builds beside it, so paths in the project are relative to the scratch
// directory. A test can swap the stub by setting the member before it builds.
class Build : public ::testing::Test {
 protected:
  Build() {
    stub = scratch.Write("xaru.exe", BuilderTestStub());
    std::string program = "MZ";
    // Gives about 43,000 bytes in lines of 14 or 15. That is enough to spill over several
    // 5,000-byte volumes when packing is off, and repetitive enough to shrink when it is on.
    for (int i = 0; i < 3000; ++i) program += "editor code " + std::to_string(i % 17) + "\n";
    scratch.Write("bin/editor.exe", program);
    scratch.Write("readme.txt", std::string("Read me first.\n"));
  }

  // Builds `text` as acme.toml into acme.exe.
  BuildReport BuildProject(const std::string& text) {
    // No output path is set, so the installer takes the project's name and folder.
    BuilderOptions options;
    options.command = BuilderCommand::kBuild;
    options.project = scratch.Write("acme.toml", text);
    options.stub = stub;
    return BuildInstaller(options);
  }

  std::string Inspect(const std::string& name) {
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    bool passed = InspectInstaller(scratch.Path(name), out);
    // The stream must be closed before the text and length are read: open_memstream sets them on a
    // flush or close. The buffer then belongs to the caller, hence the free.
    fclose(out);
    std::string printed(text, length);
    free(text);
    // A failed inspection marks the test as failed but still returns the text for the caller's own
    // checks.
    EXPECT_TRUE(passed) << printed;
    return printed;
  }

  ScratchDirectory scratch;
  std::string stub;
};

// The line ends on both sides make it a whole-line match, so "FileCount = 2" is not satisfied by
// "FileCount = 20". The first line of the output has no line end before it and cannot be found
// this way.
void ExpectLines(const std::string& printed, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(printed.find("\n" + line + "\n"), std::string::npos) << line;
}

TEST_F(Build, ADozenLinesBecomeAnInstallerThatInspectShows) {
  BuildReport report = BuildProject(kProject);
  EXPECT_EQ(report.installerPath, scratch.Path("acme.exe"));
  EXPECT_EQ(report.fileCount, 2u);
  EXPECT_TRUE(report.packed);
  EXPECT_LT(report.storedSize, report.streamSize);
  EXPECT_EQ(scratch.Names(),
            (std::vector<std::string>{"acme.exe", "acme.toml", "bin", "readme.txt", "xaru.exe"}));
  std::string printed = Inspect("acme.exe");
  ExpectLines(printed, {
                           "BuilderVersion = 1600 (16.00)",
                           "FileCount = 2",
                           "ProductFlags = 0x02000000000000E4 (uninstall, (packed file data), "
                           "log-always, directory-dialog, rollback)",
                           "rollback = on: a cancelled, failed or killed installation is undone "
                           "(ProductFlags bit 57)",
                           "ProductName = \"Acme Editor\"",
                           "DisplayVersion = \"2.15\"",
                           "Publisher = \"Acme\"",
                           "VolumeBaseName = \"DISK\"",
                           "[messages] 1 languages, 79 messages",
                           "language 0 = \"English\" (chosen at start)",
                           "63 \"English\" = \"\"",
                           "[files] 2 of 2",
                           "1: \"editor.exe\"",
                           "  flags = 0x2 (start-menu, place always)",
                           "  caption = \"Acme Editor\"",
                           "2: \"readme.txt\"",
                           "  size = 15",
                           "after the section = 0 bytes",
                       });
  EXPECT_NE(printed.find("StubChecksum = 0x"), std::string::npos);
  EXPECT_EQ(printed.find("DIFFERS"), std::string::npos);
  EXPECT_EQ(printed.find("fault:"), std::string::npos);
}

TEST_F(Build, VolumesCarryTheRestWithConsecutiveTags) {
  BuildReport report = BuildProject(
      std::string(kProject) +
      "[volumes]\nsize = 5000\ninstaller_size = 0x8000\nbase_name = \"ACME\"\nfirst_tag = 7\n"
      "[data]\npacking = false\n");
  ASSERT_GE(report.volumePaths.size(), 2u);
  // Data is left over for volumes, so the installer is filled up to its limit exactly.
  EXPECT_EQ(scratch.Read("acme.exe").size(), 0x8000u);
  uint64_t total = 0;
  for (size_t i = 0; i < report.volumePaths.size(); ++i) {
    // The installer counts as the first disk, so volume names start at 2.
    std::string name = "ACME" + std::to_string(i + 2) + ".XAR";
    EXPECT_EQ(report.volumePaths[i], scratch.Path(name));
    std::vector<uint8_t> volume = scratch.Read(name);
    // A volume with nothing but its 4-byte tag must not be made.
    ASSERT_GT(volume.size(), 4u);
    EXPECT_LE(volume.size(), 5000u);
    // Just the last volume may be shorter than the limit.
    if (i + 1 < report.volumePaths.size()) EXPECT_EQ(volume.size(), 5000u);
    // Tags start at first_tag and rise by one, independent of the number in the file name:
    // ACME2.XAR has tag 7.
    EXPECT_EQ(LoadU32(volume.data()), 7 + i);
    total += volume.size() - 4;
  }
  InstallerReadBack read;
  EXPECT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  // The parts inside the section, behind it and in the volumes, less their tags, must add up to
  // the header's data size, so nothing is dropped or stored twice.
  EXPECT_EQ(read.dataInSection + read.dataAfterSection + total,
            static_cast<uint64_t>(read.header.dataSize));
  std::string printed = Inspect("acme.exe");
  EXPECT_NE(printed.find("volume 2 = " + scratch.Path("ACME2.XAR") +
                         ", 5000 bytes, tag 7 (expected 7), 4996 data bytes"),
            std::string::npos);
}

TEST_F(Build, AMissingVolumeIsAFaultOfInspect) {
  BuildProject(std::string(kProject) +
               "[volumes]\nsize = 5000\ninstaller_size = 0x8000\n[data]\npacking = false\n");
  // Volume 2 is still there, so the message must name the first gap and not merely the first
  // volume.
  std::filesystem::remove(scratch.Path("DISK3.XAR"));
  InstallerReadBack read;
  EXPECT_NE(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read)
                .find("volume 3 is missing"),
            std::string::npos);
}

// The integrity record describes the layout it is stored in, and inspect names what the record
// finds: a volume cut short (not "volume 5 is missing"), an installer cut short, moved bytes.
TEST_F(Build, TheIntegrityRecordNamesWhatIsCutOrMoved) {
  BuildProject(std::string(kProject) +
               "[volumes]\nsize = 5000\ninstaller_size = 0x8000\n[data]\npacking = false\n");
  InstallerReadBack read;
  std::string installer = scratch.Path("acme.exe");
  ASSERT_EQ(ReadInstaller(installer, VolumesBeside(installer), read), "");
  const IntegrityRecord& record = read.settings.Integrity;
  ASSERT_TRUE(record.present);
  // The record counts file data alone, not the installer's size: the part within the payload
  // section plus the part after it.
  EXPECT_EQ(record.installerBytes, read.dataInSection + read.dataAfterSection);
  EXPECT_EQ(record.volumeCount, read.volumes.size());
  // A full volume's 5,000 bytes less the 4-byte tag.
  EXPECT_EQ(record.volumeBytes, 4996u);
  // The hash covers the data as stored, joined across installer and volumes. With packing off that
  // equals the unpacked stream.
  EXPECT_EQ(record.dataHash, Crc32c(0, read.storedData.data(), read.header.dataSize));
  ExpectLines(Inspect("acme.exe"), {"[extensions]", "integrity record = present (tag 0x31524958)",
                                    "  data in the installer = " + std::to_string(record.installerBytes) + " bytes"});

  std::vector<uint8_t> volume = scratch.Read("DISK2.XAR");
  // Ten bytes less leave 4996 - 10 = 4986, the number the message must give.
  std::filesystem::resize_file(scratch.Path("DISK2.XAR"), volume.size() - 10);
  InstallerReadBack cut;
  EXPECT_EQ(ReadInstaller(installer, VolumesBeside(installer), cut),
            "CorruptArchive 93: volume 2 (" + scratch.Path("DISK2.XAR") +
                ") is cut short: it holds 4986 of its 4996 bytes of file data");
  // Puts volume 2 back, so that the next fault comes from volume 3 alone.
  scratch.Write("DISK2.XAR", std::string(volume.begin(), volume.end()));

  std::vector<uint8_t> moved = scratch.Read("DISK3.XAR");
  // Swaps bytes 100 to 103 with 200 to 203. Length, tag and even a plain sum of the bytes stay the
  // same, so it takes a hash that depends on order to notice.
  std::swap_ranges(moved.begin() + 100, moved.begin() + 104, moved.begin() + 200);
  scratch.Write("DISK3.XAR", std::string(moved.begin(), moved.end()));
  InstallerReadBack swapped;
  EXPECT_EQ(ReadInstaller(installer, VolumesBeside(installer), swapped),
            "CorruptArchive 55: the file data's hash differs from the integrity record's (bytes "
            "moved)");
}

// Packed file data declare the window their matches stay within and unpack through a ring of
// that size; data stored as they are declare none.
TEST_F(Build, PackedDataDeclareTheirMatchWindow) {
  BuildProject(std::string(kProject) + "[data]\npacking = true\n");
  InstallerReadBack read;
  std::string installer = scratch.Path("acme.exe");
  ASSERT_EQ(ReadInstaller(installer, VolumesBeside(installer), read), "");
  EXPECT_EQ(read.settings.Integrity.windowLog2, kDataWindowLog2);
  EXPECT_EQ(RingUnpackToText(read.storedData, kDataWindowLog2),
            std::string(read.Stream().begin(), read.Stream().end()));
  ExpectLines(Inspect("acme.exe"), {"  largest match distance = 2^" + std::to_string(kDataWindowLog2)});

  BuildProject(std::string(kProject) + "[data]\npacking = false\n");
  InstallerReadBack plain;
  ASSERT_EQ(ReadInstaller(installer, VolumesBeside(installer), plain), "");
  EXPECT_EQ(plain.settings.Integrity.windowLog2, 0);
  ExpectLines(Inspect("acme.exe"), {"  largest match distance = not declared"});
}

TEST_F(Build, AnInstallerCutShortIsNamedWithItsRecord) {
  BuildProject(std::string(kProject) + "[data]\noutside_image = true\npacking = false\n");
  std::string installer = scratch.Path("acme.exe");
  // With the data outside the image the file ends in file data, so the cut takes 100 bytes of it
  // and leaves headers and settings whole.
  std::filesystem::resize_file(installer, std::filesystem::file_size(installer) - 100);
  InstallerReadBack read;
  EXPECT_NE(ReadInstaller(installer, VolumesBeside(installer), read)
                .find("CorruptArchive 92: the installer file is cut short"),
            std::string::npos);
  // Without the record the same cut asks for a volume that was never made.
  BuildProject(std::string(kProject) +
               "[data]\noutside_image = true\npacking = false\nintegrity_record = false\n");
  // The build above wrote a full installer again, so the cut is made anew.
  std::filesystem::resize_file(installer, std::filesystem::file_size(installer) - 100);
  InstallerReadBack old;
  EXPECT_NE(ReadInstaller(installer, VolumesBeside(installer), old).find("volume 2 is missing"),
            std::string::npos);
  EXPECT_FALSE(old.settings.Integrity.present);
}

// Without the integrity record a volume cut short leaves the data short of the next volume's
// bytes: the short one is guessed from the sizes and named.
TEST_F(Build, AVolumeCutShortIsNamed) {
  BuildProject(std::string(kProject) +
               "[volumes]\nsize = 5000\ninstaller_size = 0x8000\n[data]\npacking = false\n"
               "integrity_record = false\n");
  // Volume 3 must not be the last one, because a short last volume is normal and would not stand
  // out.
  ASSERT_TRUE(scratch.Exists("DISK5.XAR"));
  // Volume 2 keeps its 5,000 bytes and serves as the measure for the short one.
  std::filesystem::resize_file(scratch.Path("DISK3.XAR"), 3000);
  InstallerReadBack read;
  EXPECT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "volume 3 is cut short: " + scratch.Path("DISK3.XAR") +
                " holds 3000 bytes, the volumes before it 5000");
}

TEST_F(Build, DataOutsideTheImageRunsOnToTheEndOfTheFile) {
  BuildProject(std::string(kProject) + "[data]\noutside_image = true\npacking = false\n");
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  const PayloadLocation& location = read.location;
  // The data fills the section after the settings and continues after its raw data; the file
  // ends where the data ends, and PayloadEnd is the end of the part inside the section.
  EXPECT_EQ(read.dataInSection,
            location.payloadRawSize - static_cast<uint64_t>(read.header.dataStart));
  EXPECT_EQ(static_cast<uint64_t>(read.header.payloadEnd), location.payloadRawSize);
  EXPECT_GT(read.dataAfterSection, 0u);
  // Nothing follows the data: section offset, raw size and the rest behind it give the file's
  // size.
  EXPECT_EQ(static_cast<uint64_t>(location.ownFileSize),
            location.payloadFileOffset + location.payloadRawSize + read.dataAfterSection);
  EXPECT_EQ(read.settings.DataOutsideImage, 1);
}

TEST_F(Build, PackingOffStoresTheEntriesAsTheyAre) {
  BuildReport report = BuildProject(std::string(kProject) + "[data]\npacking = false\n");
  EXPECT_FALSE(report.packed);
  EXPECT_EQ(report.storedSize, report.streamSize);
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  EXPECT_FALSE(read.settings.ProductFlags.Has(5));
  EXPECT_FALSE(read.packed);
}

TEST_F(Build, AProjectWithoutFilesStoresNoData) {
  BuildProject("[product]\nname = \"Empty\"\n");
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  EXPECT_EQ(read.header.dataSize, 0);
  EXPECT_EQ(read.header.fileCount, 0);
  // The packed mark follows the packing setting, not the presence of data.
  EXPECT_TRUE(read.settings.ProductFlags.Has(5));
}

TEST_F(Build, FaultsLeaveNoOutputFile) {
  // The rows stop the build for different reasons. The last one allows 1,000 bytes for an
  // installer whose stub alone reaches 0x5000.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"project fault", std::string(kProject) + "colour = 1\n"},
      {"settings the writer refuses", std::string(kProject) + "[product.extra]\n"},
      {"installer limit below the stub",
       std::string(kProject) + "[volumes]\ninstaller_size = 1000\n"},
  };
  for (const auto& test : cases) {
    EXPECT_ANY_THROW(BuildProject(test.text)) << test.name;
    // The listing has the four input names and no acme.exe, so a failed build leaves neither an
    // installer nor a partial file.
    EXPECT_EQ(scratch.Names(),
              (std::vector<std::string>{"acme.toml", "bin", "readme.txt", "xaru.exe"}))
        << test.name;
  }
}

// -o into a folder that does not exist yet makes it; a folder that is a file is an error.
TEST_F(Build, TheOutputFolderIsMade) {
  BuilderOptions options;
  options.command = BuilderCommand::kBuild;
  options.project = scratch.Write("acme.toml", kProject);
  options.stub = stub;
  // Neither out nor setup exists, so more than one level has to be made.
  options.output = scratch.Path("out/setup/Setup.exe");
  EXPECT_EQ(BuildInstaller(options).installerPath, options.output);
  EXPECT_TRUE(scratch.Exists("out/setup/Setup.exe"));
  // The folder's name is taken by a file from the fixture, so it cannot be made.
  options.output = scratch.Path("readme.txt/Setup.exe");
  EXPECT_THROW(BuildInstaller(options), std::runtime_error);
}

// The exit-codes option sets our own bit, and inspect names it.
TEST_F(Build, TheExitCodesOptionIsNamed) {
  std::string project(kProject);
  // 12 is the length of the option with its quotes. It is put back with the new one behind it.
  project.replace(project.find("\"log-always\""), 12, "\"log-always\", \"exit-codes\"");
  BuildProject(project);
  std::string printed = Inspect("acme.exe");
  EXPECT_NE(printed.find("exit-codes"), std::string::npos) << printed;
}

TEST_F(Build, AStubWithoutRoomForTheSectionIsRefused) {
  // 0x18 leaves 24 spare bytes behind the section table, which ends at 0x218, and another section
  // header needs 40.
  std::vector<uint8_t> tight = WithStubMark(MakeTestStub(4, 0x200, 0x1000, 0x218 + 0x18));
  stub = scratch.Write("xaru.exe", tight);
  try {
    BuildProject(kProject);
    // Reached when the build does not throw; without it the test would pass silently in that case.
    ADD_FAILURE() << "no fault";
  } catch (const std::runtime_error& fault) {
    EXPECT_NE(std::string(fault.what()).find("no room for one more 40-byte section header"),
              std::string::npos)
        << fault.what();
  }
  EXPECT_FALSE(scratch.Exists("acme.exe"));
}

// Damage in each part of an installer is found by the read-back and named.
TEST_F(Build, TheReadBackFindsDamage) {
  std::string project(kProject);
  project.replace(project.find("\"log-always\""), 12, "\"check-stub\"");
  BuildProject(project + "[data]\npacking = false\n");
  std::vector<uint8_t> good = scratch.Read("acme.exe");
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  size_t section = read.location.payloadFileOffset;
  size_t data = section + static_cast<size_t>(read.header.dataStart);
  const struct {
    const char* name;
    size_t offset;
    const char* fault;
  } cases[] = {
      {"magic", section, "CorruptArchive 20"},
      {"settings size", section + 8 + 3, "CorruptArchive 22"},
      {"packed settings mark", section + 4 * (kFixedHeaderWords + 2), "CorruptArchive 47"},
      {"settings text", section + 4 * (kFixedHeaderWords + 2) + 22, "CorruptArchive 25"},
      {"stub bytes", 0x1000 + 10, "CorruptArchive 40"},
      {"file data", data + 30, "CorruptArchive 55"},
  };
  for (const auto& test : cases) {
    std::vector<uint8_t> damaged(good);
    damaged[test.offset] ^= 0x5A;
    scratch.Write("damaged.exe", damaged);
    InstallerReadBack damagedRead;
    std::string fault = ReadInstaller(scratch.Path("damaged.exe"),
                                      VolumesBeside(scratch.Path("damaged.exe")), damagedRead);
    EXPECT_EQ(fault.find(test.fault), 0u) << test.name << ": " << fault;
  }
}

TEST_F(Build, TheStubIsFoundWhereTheBuilderSaysItLooks) {
  EXPECT_EQ(FindStub(stub).reason, "given with --stub");
  EXPECT_THROW(FindStub(scratch.Path("none.exe")), std::runtime_error);
}

}  // namespace

namespace {

// What BuildInstaller makes, made step by step so a test can damage the written installer.
struct Parts {
  Project project;
  std::vector<uint8_t> stub;
  std::vector<uint8_t> settingsBlock;
  FileData data;
  AssembledInstaller assembled;
};

void MakeParts(const ScratchDirectory& scratch, const std::vector<uint8_t>& stub, Parts& parts) {
  parts.project = ReadProject(scratch.Write("acme.toml", std::string(kProject)));
  parts.stub = stub;
  parts.settingsBlock = WriteSettingsBlock(parts.project.settings);
  parts.data = BuildFileData(parts.project.files, true, kDefaultPackLevel, true);
  AssemblyOptions options;
  options.packLevel = kDefaultPackLevel;
  parts.assembled = AssembleInstaller(parts.stub, parts.settingsBlock, parts.data, options);
}

// Writes the given bytes, damaged or not, and compares them with the unchanged parts they should
// have come from. An empty result means that everything matched.
std::string Check(const ScratchDirectory& scratch, const Parts& parts,
                  const std::vector<uint8_t>& installer) {
  std::string path = scratch.Write("checked.exe", installer);
  BuiltInstaller built{parts.stub, parts.project.settings, parts.settingsBlock, parts.project.files,
                       parts.data, parts.assembled};
  return CheckInstaller(path, VolumesBeside(path), built);
}

// Damage that the stub's reader lets pass (the stub bytes are checked only with "check-stub") is
// still found by the builder's comparison.
TEST_F(Build, TheSelfCheckFindsWhatTheReaderLetsPass) {
  Parts parts;
  MakeParts(scratch, BuilderTestStub(), parts);
  EXPECT_EQ(Check(scratch, parts, parts.assembled.InstallerBytes()), "");
  std::vector<uint8_t> damaged(parts.assembled.InstallerBytes());
  damaged[0x1000 + 5] ^= 1;
  EXPECT_NE(Check(scratch, parts, damaged)
                .find("the checksum of the bytes before the payload reads back"),
            std::string::npos);
}

// The real stub, when the Win32 build has made it: the section fits, and the uninstaller cut from
// the installer is the stub byte for byte (the self-check compares it).
TEST_F(Build, TheRealStubTakesThePayload) {
  std::vector<uint8_t> real = BuiltStub();
  if (real.empty()) GTEST_SKIP() << "build/win32/xaru.exe has not been built";
  Parts parts;
  MakeParts(scratch, real, parts);
  EXPECT_EQ(Check(scratch, parts, parts.assembled.InstallerBytes()), "");
  EXPECT_EQ(parts.assembled.payloadFileOffset % kPayloadAlignment, 0u);
}

}  // namespace

namespace {

// Cut short or damaged anywhere, an installer is read without leaving its buffers: the read ends
// with a fault or passes, and inspect prints what it got (run under the sanitizers to see it).
TEST_F(Build, DamagedInstallersAreReadWithinTheirBounds) {
  // Packing stays on, so the changed bytes go through the unpacker as well as the parsers.
  BuildProject(std::string(kProject) + "[data]\noutside_image = true\n");
  std::vector<uint8_t> good = scratch.Read("acme.exe");
  std::vector<std::vector<uint8_t>> damaged;
  for (size_t cut :
       {size_t(0), size_t(100), size_t(0x1000), size_t(0x5000), size_t(0x5010), good.size() - 1}) {
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  // Starts at the payload. 97 is odd, so successive hits fall on different bytes of the 4-byte
  // words.
  for (size_t offset = 0x5000; offset < good.size(); offset += 97) {
    damaged.push_back(good);
    damaged.back()[offset] ^= 0xA5;
  }
  FILE* out = fopen("/dev/null", "w");
  for (const std::vector<uint8_t>& bytes : damaged) {
    std::string path = scratch.Write("damaged.exe", bytes);
    // The result is ignored on purpose, as passing and failing are both allowed; what counts is
    // that the call returns.
    InspectInstaller(path, out);
  }
  fclose(out);
}

}  // namespace

namespace {

// A file is read straight into the stream whatever room was reserved for it: exactly its size, less
// (a file that grew since it was measured), none, and more than a read piece of 1 MiB.
TEST(FileRead, AFileAppendsWholeWhateverRoomWasReserved) {
  ScratchDirectory scratch;
  std::string content;
  for (size_t i = 0; i < (3u << 20) + 12345; ++i) content.push_back(static_cast<char>(i * 7 + i / 977));
  std::string path = scratch.Write("file.bin", content);
  const size_t rooms[] = {0, 10, content.size() - 1, content.size(), content.size() + (2u << 20)};
  for (size_t room : rooms) {
    std::vector<uint8_t> bytes = {'h', 'e', 'a', 'd'};
    bytes.reserve(bytes.size() + room);
    EXPECT_EQ(AppendWholeFile(path, bytes), content.size()) << "room " << room;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "head" + content) << "room " << room;
  }
  std::vector<uint8_t> bytes;
  EXPECT_EQ(AppendWholeFile(scratch.Write("empty.bin", std::string()), bytes), 0u);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
