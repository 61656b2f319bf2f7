// fuzz/make_uninstall_data_seeds.cpp: writes the Uninstall.DAT fuzzer's seed corpus, files made by
// the installer's own writer, into the directory named first on the command line.
#include <stdio.h>

#include <string>

#include "install/associations.h"
#include "install/uninstall_data.h"

namespace {

String Numbered(int32_t n) {
  String text;
  text.Format("Message %d\r\nsecond line", static_cast<int>(n));
  return text;
}

void WriteSeed(const std::string& directory, int index, const String& text) {
  std::string path = directory + "/seed" + std::to_string(index);
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  fwrite(text.Text(), 1, static_cast<size_t>(text.Length()), file);
  fclose(file);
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
