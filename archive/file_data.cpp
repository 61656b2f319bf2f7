// archive/file_data.cpp: the portable decisions of the file-data stream: sizes, volume names, the
// prompt text and the unpacking into a buffer of its own.
#include "archive/file_data.h"

#include "archive/format.h"
#include "archive/message_format.h"
#include "archive/messages.h"
#include "archive/unpack.h"

// Works out sizes, names, progress and prompt text for loading the stream, and unpacks it. These
// functions work from their arguments and leave FileData itself alone.
FileDataStream FileData;

const char kArchiveReadFailed[] = "Error code 2: failed to read archive data";

int32_t RingWindowLog2(const IntegrityRecord& record, bool packed, int32_t dataSize) {
  if (dataSize <= 0 || !record.present) return 0;
  if (!packed) return kStoredRingLog2;
  if (record.windowLog2 < kMinStubRingLog2 || record.windowLog2 > kMaxStubRingLog2) return 0;
  return record.windowLog2;
}

int64_t FirstPartAvailable(bool outsideImage, int32_t payloadEnd, int32_t dataStart,
                           int64_t ownFileSize, int64_t payloadFileOffset) {
  int64_t available = outsideImage ? ownFileSize - payloadFileOffset - dataStart
                                   : static_cast<int64_t>(payloadEnd) - dataStart;
  // A program file cut off before the data gives a negative difference: 4500 - 4000 - 600 is -100,
  // reported as 0.
  return available < 0 ? 0 : available;
}

String VolumeFileName(const String& baseName, int32_t number) {
  String name;
  name.Format(kVolumeNameFormat, baseName.Text(), number);
  return name;
}

int32_t VolumeLoadProgress(int32_t dataSize, int32_t missing) {
  if (dataSize <= 0) return 5;
  int64_t done = static_cast<int64_t>(dataSize) - missing;
  // Runs from 5 to 35: with 400 of 1000 bytes missing, 600 * 30 / 1000 + 5 gives 23.
  return static_cast<int32_t>(done * 30 / dataSize + 5);
}

String VolumePromptText(int32_t number, char drive, bool afterRefusal) {
  String text;
  if (afterRefusal) {
    text = MessageText(30);
    text.Append("\r\n\r\n");
  }
  text.Append(MessageWith(26, "dc", static_cast<int>(number), drive));
  return text;
}

bool PrepareUnpack(const uint8_t* block, int32_t length, String& output, TokenDecoder& decoder) {
  int32_t expected = DeclaredUnpackedSize(block, length);
  if (expected < 0 || expected > kMaxUnpackedSize) return false;
  output.Resize(expected);
  decoder = TokenDecoder(block, length, reinterpret_cast<uint8_t*>(output.Data()), expected);
  return true;
}

bool UnpackStream(const uint8_t* block, int32_t length, String& output) {
  TokenDecoder decoder;
  return PrepareUnpack(block, length, output, decoder) && decoder.DecodeUntil(output.Length());
}
