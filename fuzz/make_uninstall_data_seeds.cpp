// fuzz/make_uninstall_data_seeds.cpp: writes the Uninstall.DAT fuzzer's seed corpus, files made by
// the installer's own writer, into the directory named first on the command line.
#include <string>

#include "fuzz/seed_file.h"
#include "install/associations.h"
#include "install/uninstall_data.h"

namespace {

String Numbered(int32_t n) {
  String text;
  text.Format("Message %d\r\nsecond line", static_cast<int>(n));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  String records;
  AppendAssociationRecord(records, ".acme", "Acme.Document", "open");
  AppendAssociationRecord(records, ".txt", "txtfile", "edit");
  const String list("C:\\Acme\\a.exe\r\n~C:\\Acme\\Data\r\n!Acme.Document\r\n");
  WriteSeed(argv[1], 0, ComposeUninstallData(list, Numbered, String()));
  WriteSeed(argv[1], 1, ComposeUninstallData(list, Numbered, records));
  WriteSeed(argv[1], 2, list);
  return 0;
}
