// builder/inspect.cpp: the header, the layout of the file data and the file table as inspect
// prints them (the settings and messages: builder/inspect_settings.cpp).
#include "builder/inspect.h"

#include "archive/extensions.h"

#include "archive/file_entry.h"
#include "archive/product_flags.h"
#include "builder/inspect_settings.h"
#include "builder/setting_names.h"

// Prints a read-back installer as readable text, section by section. InspectInstaller has the
// installer read into one InstallerReadBack, and PrintInstaller passes that to the printing
// functions, which only read it and write to the given stream. Printing happens even after a
// failed read, so the output shows how far the reading got before the fault line. Texts from the
// archive go through QuotedText, which keeps control bytes and line breaks from disturbing the
// line layout.
std::string QuotedText(const char* text, size_t length) {
  std::string quoted = "\"";
  for (size_t i = 0; i < length; ++i) {
    // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9; as
    // unsigned char it gives \xE9.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c < 32 || c > 126) {
      // Four characters and the closing zero are needed, so eight bytes leave room. Bytes are
      // escaped one by one: a two-byte UTF-8 letter C3 A9 appears as \xC3\xA9.
      char escape[8];
      snprintf(escape, sizeof escape, "\\x%02X", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

namespace {

// Only words the result; a mismatch does not stop the printing or change what InspectInstaller
// returns.
const char* Agreement(uint32_t stored, uint32_t computed) {
  return stored == computed ? "matches" : "DIFFERS";
}

void PrintHeader(const InstallerReadBack& read, FILE* out) {
  const PayloadLocation& location = read.location;
  const ArchiveHeader& header = read.header;
  // The section index counts from zero and is printed from one, so index 3 of 5 sections reads
  // "entry 4 of 5".
  fprintf(out,
          "payload section: entry %d of %d, raw data at 0x%X, raw size %u, virtual address 0x%X, "
          "virtual size %u\n",
          location.payloadIndex + 1, location.sectionCount, location.payloadFileOffset,
          location.payloadRawSize, location.payloadRva, location.payloadVirtualSize);
  const SignatureFields& signature = read.signature;
  // One nonzero field is enough to show the table, so a half-filled certificate entry stays
  // visible instead of reading as "none".
  if (signature.certificateOffset != 0 || signature.certificateSize != 0) {
    fprintf(out, "signature: certificate table at 0x%X, %u bytes\n", signature.certificateOffset,
            signature.certificateSize);
  } else {
    fprintf(out, "signature: none\n");
  }
  const String& image = read.uninstallerImage;
  // The uninstaller image is read at the installer's own header offset, which relies on both
  // having their PE headers at the same place.
  SignatureFields left = ReadSignatureFields(image.Data(), image.Length(), location.headerOffset);
  fprintf(out, "uninstaller: %d bytes, certificate entry 0x%X (%u bytes), checksum 0x%X\n",
          image.Length(), left.certificateOffset, left.certificateSize, left.imageChecksum);
  fprintf(out, "\n[header]\n");
  // The version is held in hundredths: 215 is printed as "215 (2.15)".
  fprintf(out, "BuilderVersion = %u (%.2f)\n", header.builderVersion, header.builderVersion * 0.01);
  fprintf(out, "SettingsSize = %d\n", header.settingsSize);
  // The key is also the checksum of the plain settings, so a match shows that unscrambling and
  // unpacking gave back the original block.
  fprintf(out, "SettingsKey = 0x%08X (%s the unpacked settings block)\n", header.settingsKey,
          Agreement(header.settingsKey, read.settingsChecksum));
  fprintf(out, "StubChecksum = 0x%08X (%s the bytes before the payload)\n", header.stubChecksum,
          Agreement(header.stubChecksum, read.stubChecksum));
  fprintf(out, "PayloadEnd = %d\n", header.payloadEnd);
  fprintf(out, "FileCount = %d\n", header.fileCount);
  fprintf(out, "DataSize = %d\n", header.dataSize);
  fprintf(out, "DataChecksum = 0x%08X (%s the file data)\n", header.dataChecksum,
          Agreement(header.dataChecksum, read.dataChecksum));
  fprintf(out, "DataStart = %d\n", header.dataStart);
}

void PrintFileData(const InstallerReadBack& read, FILE* out) {
  fprintf(out, "\n[file data]\n");
  bool packed = read.settings.ProductFlags.Has(kFlagPackedFileData) && !read.storedData.empty();
  fprintf(out, "stored = %zu bytes, %s\n", read.storedData.size(),
          packed ? ("packed from " + std::to_string(read.Stream().size()) + " bytes").c_str()
                 : "not packed");
  fprintf(out, "in the section = %llu bytes\n",
          static_cast<unsigned long long>(read.dataInSection));
  fprintf(out, "after the section = %llu bytes\n",
          static_cast<unsigned long long>(read.dataAfterSection));
  for (const VolumeReadBack& volume : read.volumes) {
    fprintf(out, "volume %d = %s, %llu bytes, tag %u (expected %u), %llu data bytes\n",
            volume.number, volume.path.c_str(), static_cast<unsigned long long>(volume.fileSize),
            volume.tag, volume.expectedTag, static_cast<unsigned long long>(volume.dataBytes));
  }
}

// The extensions beyond the format that the installer carries (archive/extensions.h).
void PrintExtensions(const InstallerReadBack& read, FILE* out) {
  fprintf(out, "\n[extensions]\n");
  bool rollback = read.settings.ProductFlags.Has(kFlagRollback);
  fprintf(out, "rollback = %s (ProductFlags bit %d)\n",
          rollback ? "on: a cancelled, failed or killed installation is undone" : "off",
          kFlagRollback);
  const IntegrityRecord& record = read.settings.Integrity;
  if (!record.present) {
    fprintf(out, "integrity record = none (field 37 holds no tag: nothing beyond the format is checked)\n");
    return;
  }
  fprintf(out, "integrity record = present (tag 0x%08X)\n", kIntegrityTag);
  fprintf(out, "  data hash = 0x%08X (CRC-32C, %s)\n", record.dataHash,
          read.dataHashed ? Agreement(record.dataHash, read.dataHash) : "not reached");
  fprintf(out, "  data in the installer = %u bytes\n", record.installerBytes);
  fprintf(out, "  volumes = %u of %u data bytes each (the last one may hold fewer)\n",
          record.volumeCount, record.volumeBytes);
  fprintf(out, "  largest match distance = %s\n",
          record.windowLog2 == 0 ? "not declared"
                                 : ("2^" + std::to_string(record.windowLog2)).c_str());
}

// Passes the full length, so a zero byte inside a text is shown as \x00 and does not end it.
std::string Quoted(const std::string& text) { return QuotedText(text.data(), text.size()); }

std::string FlagsText(uint32_t flags) {
  std::string text;
  const NamedValue bits[] = {{"desktop", kDesktopShortcut},
                             {"start-menu", kStartMenuShortcut},
                             {"permanent", kPermanent},
                             {"in-uninstall-folder", kInUninstallFolder}};
  for (const NamedValue& bit : bits) {
    // The separator depends on whether anything was added before: desktop and permanent together
    // give "desktop, permanent".
    if (flags & bit.value) text += (text.empty() ? "" : ", ") + std::string(bit.name);
  }
  // Placement is a value held in several bits, not a set of switches, so it is masked out and
  // looked up whole. It is listed for each file, even when no other flag is set.
  const char* placement = NameOfValue(PlacementNames(), flags & kExistenceMode);
  text += (text.empty() ? "place " : ", place ") + std::string(placement);
  uint32_t unknown = flags & ~(kDesktopShortcut | kStartMenuShortcut | kExistenceMode | kPermanent |
                               kInUninstallFolder);
  if (unknown != 0) text += ", other bits 0x" + std::to_string(unknown);
  return text;
}

void PrintEntry(size_t index, const FileEntryView& entry, FILE* out) {
  const FileRecord& record = entry.record;
  const char* kind = NameOfValue(FileKindNames(), record.kind);
  fprintf(out, "%zu: %s\n", index, Quoted(record.name).c_str());
  // An unknown kind yields a null name; the number is printed then, so it is not lost.
  fprintf(out, "  kind = %s\n", kind ? kind : ("invalid " + std::to_string(record.kind)).c_str());
  fprintf(out, "  flags = 0x%X (%s)\n", record.flags, FlagsText(record.flags).c_str());
  // The keep value is a marker, not a set of attributes, so it is tested before the bits are
  // named.
  if (record.attributes == kKeepAttributes) {
    fprintf(out, "  attributes = keep\n");
  } else {
    fprintf(out, "  attributes = 0x%X (%s)\n", record.attributes,
            NamesOfMask(AttributeNames(), record.attributes).c_str());
  }
  fprintf(out, "  size = %u\n", entry.size);
  fprintf(out, "  checksum = 0x%08X\n", entry.storedChecksum);
  fprintf(out, "  stamp = %s\n", StampText(record.stamp).c_str());
  fprintf(out, "  caption = %s\n", Quoted(record.caption).c_str());
  // The icon line is left out when the flags ask for no shortcut, since the entry then stores no
  // icon text.
  if (HasShortcutIcon(record.flags))
    fprintf(out, "  icon = %s\n", Quoted(record.shortcutIcon).c_str());
  fprintf(out, "  arguments = %s\n", Quoted(record.shortcutArguments).c_str());
  fprintf(out, "  target = %s\n", Quoted(record.targetOverride).c_str());
  fprintf(out, "  work_dir = %s\n", Quoted(record.shortcutWorkDir).c_str());
}

void PrintFiles(const InstallerReadBack& read, FILE* out) {
  // The first count is the entries read, the second the sizes listed in the header: "2 of 5" means
  // that reading stopped after two entries.
  fprintf(out, "\n[files] %zu of %zu\n", read.entries.size(), read.fileSizes.size());
  for (size_t i = 0; i < read.entries.size(); ++i) PrintEntry(i + 1, read.entries[i], out);
}

}  // namespace

void PrintInstaller(const InstallerReadBack& read, FILE* out) {
  fprintf(out, "installer: %s (%lld bytes)\n", read.path.c_str(),
          static_cast<long long>(read.location.ownFileSize));
  // An empty section means the payload was not loaded, so the header fields would show mere
  // defaults. The settings test below works the same way for the parts that depend on the
  // settings.
  if (read.section.empty()) return;
  PrintHeader(read, out);
  if (read.settingsBlock.empty()) return;
  PrintSettings(read.settings, out);
  PrintMessages(read.messages, out);
  PrintExtensions(read, out);
  PrintFileData(read, out);
  PrintFiles(read, out);
}

bool InspectInstaller(const std::string& path, FILE* out) {
  InstallerReadBack read;
  std::string fault = ReadInstaller(path, VolumesBeside(path), read);
  // Printed before the fault is looked at, so the fault stays the last line and the parts read
  // before it are still shown.
  PrintInstaller(read, out);
  if (fault.empty()) return true;
  fprintf(out, "\nfault: %s\n", fault.c_str());
  return false;
}
