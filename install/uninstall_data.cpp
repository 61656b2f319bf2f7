// install/uninstall_data.cpp: composing and reading Uninstall.DAT.
#include "install/uninstall_data.h"

#include <string.h>

#include "core/text_search.h"

const char kUninstallDataName[] = "Uninstall.DAT";

namespace {

const char kStringsMarker[] = "[Strings]";
const char kAssociationsMarker[] = "[Associations]";
const char kRecordSeparator[] = "~!~";
const int32_t kSeparatorLength = 3;

// Moves the text before the first `marker` (ignoring case) into the result and leaves the text
// after it in `text`; false, the whole text moved, when there is no marker.
bool SplitAtMarker(String& text, const char* marker, String& before) {
  int32_t pos = Find(text, marker, 0, kFindIgnoreCase);
  if (pos < 0) {
    before = text;
    text.Clear();
    return false;
  }
  text.CopyRange(before, 0, pos);
  text.DropFirst(pos + static_cast<int32_t>(strlen(marker)));
  return true;
}

void ReadRemovals(const String& list, Vector<RemovalItem>& removals) {
  Vector<String> lines;
  Split(list, lines, nullptr, kSplitLines);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    if (lines[i].IsEmpty()) continue;
    RemovalItem& item = removals.AppendNew();
    item.path = lines[i];
    if (item.path.FirstIs('~')) {
      item.kind = kRemoveDirectory;
    } else if (item.path.FirstIs('!')) {
      item.kind = kRemoveClassKey;
    }
    if (item.kind != kRemoveFile) item.path.DropFirst(1);
  }
}

// The text of the message whose "~" line was just read into `text`: the following lines with their
// ends, up to the next "~" line or the end of the section.
void TakeMessageText(String& section, String& text) {
  while (!section.IsEmpty() && !section.FirstIs('~')) text.Append(section.PopLineWithEnd());
  text.TrimRight();
}

// The "~" messages of `section`, which is used up.
void ReadMessages(String& section, Vector<StoredMessage>& messages) {
  for (int32_t read = 0; read < kUninstallDataSectionLines && !section.IsEmpty(); ++read) {
    String line = section.PopLine();
    if (!line.FirstIs('~')) continue;
    int32_t number = line.FirstInt();
    if (number < 1 || number > kMaxStoredMessage) continue;
    StoredMessage& message = messages.AppendNew();
    message.number = number;
    TakeMessageText(section, message.text);
  }
}

// The association records of `section`, which is used up: "extension~!~class~!~verb" with none
// of the three empty (the verb is the rest of the line).
void ReadAssociations(String& section, Vector<AssociationRecord>& records) {
  for (int32_t read = 0; read < kUninstallDataSectionLines && !section.IsEmpty(); ++read) {
    String line = section.PopLine();
    int32_t first = Find(line, kRecordSeparator);
    if (first <= 0) continue;
    int32_t classStart = first + kSeparatorLength;
    int32_t second = Find(line, kRecordSeparator, classStart);
    int32_t verbStart = second + kSeparatorLength;
    if (second <= classStart || verbStart >= line.Length()) continue;
    AssociationRecord& record = records.AppendNew();
    line.CopyRange(record.extension, 0, first);
    line.CopyRange(record.className, classStart, second - classStart);
    line.CopyRange(record.verb, verbStart, String::kAll);
  }
}

}  // namespace

String ComposeUninstallData(const String& removalList, String (*messageText)(int32_t),
                            const String& associationRecords) {
  String text(removalList);
  text.AppendFormat("\r\n\r\n%s\r\n", kStringsMarker);
  for (int32_t i = 0; i < kUninstallMessageCount; ++i) {
    // The number formatted, the message appended as it is: a text is never a format.
    text.AppendFormat("~%d\r\n", static_cast<int>(kUninstallMessageNumbers[i]));
    text.Append(messageText(kUninstallMessageNumbers[i]));
    text.Append("\r\n");
  }
  if (associationRecords.IsEmpty()) return text;
  text.AppendFormat("\r\n\r\n%s\r\n", kAssociationsMarker);
  text.Append(associationRecords);
  return text;
}

void ReadUninstallData(const String& text, UninstallDataContents& out) {
  String rest(text);
  String removalList;
  bool hasStrings = SplitAtMarker(rest, kStringsMarker, removalList);
  ReadRemovals(removalList, out.removals);
  if (!hasStrings) return;
  String strings;
  bool hasAssociations = SplitAtMarker(rest, kAssociationsMarker, strings);
  ReadMessages(strings, out.messages);
  if (hasAssociations) ReadAssociations(rest, out.associations);
}
