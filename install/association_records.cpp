// install/association_records.cpp: the association record lines and the backup value name.
#include "install/associations.h"

#include "core/text_search.h"

String AssociationRecords;

String BackupValueName(const String& productName) {
  String name(productName);
  RemoveChars(name, "\\\r\n\t");
  name.Append(" Backup");
  return name;
}

void AppendAssociationRecord(String& records, const String& extension, const String& className,
                             const String& verb) {
  // Appended piece by piece: the names are the archive's texts, never a format.
  records.Append(extension);
  records.Append("~!~");
  records.Append(className);
  records.Append("~!~");
  records.Append(verb);
  records.Append("\r\n");
}
