// fuzz/uninstall_data_fuzz.cpp: the Uninstall.DAT reader on arbitrary files, and the record texts
// it gives back written again and read a second time.
#include <stddef.h>
#include <stdint.h>

#include "core/string.h"
#include "install/associations.h"
#include "install/uninstall_data.h"

namespace {

String NoMessage(int32_t) { return String(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  UninstallDataContents contents;
  ReadUninstallData(String(data, static_cast<int32_t>(size)), contents);
  if (contents.messages.Count() > kUninstallDataSectionLines) __builtin_trap();
  if (contents.associations.Count() > kUninstallDataSectionLines) __builtin_trap();
  String records;
  for (int32_t i = 0; i < contents.associations.Count(); ++i) {
    const AssociationRecord& record = contents.associations[i];
    AppendAssociationRecord(records, record.extension, record.className, record.verb);
  }
  UninstallDataContents again;
  ReadUninstallData(ComposeUninstallData(String(), NoMessage, records), again);
  if (again.associations.Count() != contents.associations.Count()) __builtin_trap();
  return 0;
}
