// install/run_journal.cpp: the journal's lines, their reading and the journal folder's name.
#include "install/run_journal.h"

#include "archive/crc32c.h"

const char kJournalHeader[] = "XARU RUN JOURNAL 1";
const char kJournalFileName[] = "journal.txt";
const char kJournalAbsent[] = "-";

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Splits one complete line (without its CR LF) into the record.
void ReadRecord(const String& line, JournalRecord& record) {
  record.kind = line.CharAt(0);
  int32_t field = -1;
  for (int32_t i = 1; i < line.Length(); ++i) {
    char ch = line.CharAt(i);
    if (ch == '\t') {
      ++field;
      record.count = field + 1;
      continue;
    }
    if (field >= 0 && field < 4) record.fields[field].Append(ch);
  }
}

bool KnownKind(char kind) {
  switch (kind) {
    case kJournalDirectory:
    case kJournalFile:
    case kJournalExisting:
    case kJournalReplaced:
    case kJournalStaged:
    case kJournalFont:
    case kJournalValue:
    case kJournalKey:
    case kJournalServer:
    case kJournalTypeLibrary:
    case kJournalKeptCopy:
    case kJournalAttributes:
    case kJournalAccess:
    case kJournalCommit:
      return true;
    default:
      return false;
  }
}

}  // namespace

String JournalLine(char kind, const char* first, const char* second, const char* third,
                   const char* fourth) {
  String line(kind);
  for (const char* field : {first, second, third, fourth}) {
    if (!field) break;
    line.Append('\t');
    line.Append(field);
  }
  line.Append("\r\n");
  return line;
}

bool ParseJournal(const String& text, Vector<JournalRecord>& records) {
  int32_t start = 0;
  bool first = true;
  for (;;) {
    int32_t end = text.FindChar('\n', start);
    // Without its line end the last line was cut short: it announces nothing.
    if (end < 0) return !first;
    int32_t length = end - start;
    if (length > 0 && text.CharAt(end - 1) == '\r') --length;
    String line = text.Substring(start, length);
    start = end + 1;
    if (first) {
      if (!line.Equals(String(kJournalHeader))) return false;
      first = false;
      continue;
    }
    if (line.IsEmpty() || !KnownKind(line.CharAt(0))) continue;
    JournalRecord record;
    ReadRecord(line, record);
    records.Append(record);
  }
}

bool JournalCommitted(const Vector<JournalRecord>& records) {
  for (const JournalRecord& record : records) {
    if (record.kind == kJournalCommit) return true;
  }
  return false;
}

String JournalFolderName(const String& key) {
  String upper(key);
  upper.Uppercase();
  uint32_t crc = Crc32c(0, upper.Data(), upper.Length());
  String name;
  name.Format("XARU-RUN-%08X", static_cast<unsigned>(crc));
  return name;
}

bool PathInside(const String& path, const String& directory) {
  int32_t n = directory.Length();
  if (n == 0 || path.Length() < n) return false;
  if (path.Compare(directory, false, n) != 0) return false;
  if (path.Length() == n || directory.LastIs('\\')) return true;
  return path.CharAt(n) == '\\';
}

String HexOfBytes(const String& bytes) {
  String hex;
  for (int32_t i = 0; i < bytes.Length(); ++i) {
    uint8_t byte = static_cast<uint8_t>(bytes.CharAt(i));
    hex.Append(kHexDigits[byte >> 4]);
    hex.Append(kHexDigits[byte & 15]);
  }
  return hex;
}

bool BytesOfHex(const String& hex, String& bytes) {
  bytes.Clear();
  if (hex.Length() % 2 != 0) return false;
  for (int32_t i = 0; i < hex.Length(); i += 2) {
    int high = HexValue(hex.CharAt(i));
    int low = HexValue(hex.CharAt(i + 1));
    if (high < 0 || low < 0) {
      bytes.Clear();
      return false;
    }
    bytes.Append(static_cast<char>(high * 16 + low));
  }
  return true;
}
