// archive/stream_assembly.h: the stored file data put together from the installer's own part and
// the volume files, with the checks of the integrity record (archive/extensions.h). Where the
// volumes come from, and what is done when one cannot be used, is the volume source's (below): the
// stub's files beside the installer and its prompt, the builder's reader, or bytes in memory.
#ifndef ARCHIVE_STREAM_ASSEMBLY_H
#define ARCHIVE_STREAM_ASSEMBLY_H

#include <stdint.h>

#include "archive/extensions.h"
#include "archive/file_data.h"
#include "core/little_endian.h"

// What opening a volume found.
enum VolumeOpening {
  kVolumeOpened,
  kVolumeAbsent,    // no such file (or it cannot be opened for another reason)
  kVolumeHeld,      // another program holds it open
  kVolumeIsFolder   // a folder has the volume's name
};

// Why a volume was not taken: the three failures of VolumeOpening, or kProblemWrong (4 bytes or
// smaller, or its tag is not the one expected).
enum VolumeProblem { kProblemAbsent, kProblemHeld, kProblemFolder, kProblemWrong };

// A volume source is any class with these members (a template parameter, not a base class: the
// stub's link-time optimisation has no virtual calls to resolve):
//   void NextVolume(int32_t number, int32_t missing);  volume `number` is next, `missing` bytes to come
//   VolumeOpening Open(int32_t number, int64_t& size);  opens volume `number` (2, 3, ...); with
//                                                       kVolumeOpened `size` is its length in bytes
//   bool Read(void* destination, int32_t n);            the next `n` bytes of the open volume
//   void Close();
//   bool LookAgain(int32_t number, VolumeProblem problem, int32_t attempt);
//       volume `number` cannot be used for `problem`; `attempt` counts the failures so far (2 or
//       more once a volume was refused as wrong). True: open it again; false: give up.

// The end of an assembly: code 0 (complete) or a CorruptArchive code, with the volume it concerns
// (0: none). `gaveUp` when the source gave up on volume `volume`.
struct AssemblyOutcome {
  int32_t code = 0;
  int32_t volume = 0;
  bool gaveUp = false;
};

// How many of the `available` data bytes that the installer file holds belong to the stream: all
// (at most dataSize) without a record, exactly installerBytes with it. Sets `code` to 91 when the
// record's sizes do not add up to dataSize, 92 when the installer holds fewer bytes than recorded,
// else 0.
int64_t InstallerPartLength(const IntegrityRecord& record, int64_t available, int32_t dataSize,
                            int32_t& code);

// What the volume loop decides once volume `number` with the right tag is open: 0 to take its
// `bytes`, 93 when the record gives it another size, else 89 when it holds more than the `missing`
// bytes.
int32_t JudgeVolumeSize(const IntegrityRecord& record, int32_t dataSize, int32_t number,
                        int64_t bytes, int32_t missing);
// Whether volume `number` may be asked for: always without the record, within its count with it
// (else the loop ends with 91 before any prompt).
bool VolumeRecorded(const IntegrityRecord& record, int32_t dataSize, int32_t number);

// Opens volume `number` until it is there and carries `tag`, asking the source after each
// failure. True with the volume open and `size` set; false when the source gave up.
template <class Source>
bool OpenTaggedVolume(Source& source, int32_t number, uint32_t tag, int64_t& size) {
  for (int32_t attempt = 0;;) {
    VolumeOpening opening = source.Open(number, size);
    if (opening != kVolumeOpened) {
      ++attempt;
      VolumeProblem problem = opening == kVolumeHeld     ? kProblemHeld
                              : opening == kVolumeIsFolder ? kProblemFolder
                                                           : kProblemAbsent;
      if (!source.LookAgain(number, problem, attempt)) return false;
      continue;
    }
    uint8_t word[4];
    bool tagRead = size > 4 && source.Read(word, 4);
    if (tagRead && LoadU32(word) == tag) return true;
    source.Close();
    attempt = 2;
    if (!source.LookAgain(number, kProblemWrong, attempt)) return false;
  }
}

// Reads the stream's bytes from volumes 2, 3, ... in pieces, as asked: the first must begin with
// `firstTag`, each next one with the tag after it; `written` bytes of the dataSize came before the
// volumes. Ends with a code: 50 a read failed, 89 a volume holds more than the stream still misses,
// and with the record 91 a volume past the recorded count is needed, 93 a volume holds another
// number of bytes than recorded.
template <class Source>
class VolumeReader {
 public:
  VolumeReader(int32_t dataSize, int32_t written, uint32_t firstTag, const IntegrityRecord& record,
               Source& source)
      : dataSize(dataSize), written(written), tag(firstTag), record(record), source(source) {}

  // Reads the next bytes, at most `n` and at most the rest of the open volume, opening the next
  // volume when needed. Returns how many (more than 0); 0 once the stream is complete or the
  // reading ended (Outcome() says which).
  int32_t Read(uint8_t* destination, int32_t n) {
    if (ended) return 0;
    if (written >= dataSize) return End(0);
    if (n <= 0) return 0;
    if (left == 0 && !OpenNext()) return 0;
    int32_t count = left < n ? static_cast<int32_t>(left) : n;
    if (!source.Read(destination, count)) return End(kCodeVolumeReadFailed);
    written += count;
    left -= count;
    if (left == 0) {
      source.Close();
      ++number;
      ++tag;
    }
    return count;
  }

  // The end of the reading: code 0 with volume 0 when the stream is complete.
  const AssemblyOutcome& Outcome() const { return outcome; }
  int32_t Written() const { return written; }

 private:
  bool OpenNext() {
    outcome.volume = number;
    if (!VolumeRecorded(record, dataSize, number)) return End(kCodeBeyondRecordedVolumes) != 0;
    source.NextVolume(number, dataSize - written);
    int64_t size = 0;
    if (!OpenTaggedVolume(source, number, tag, size)) {
      outcome.gaveUp = true;
      ended = true;
      return false;
    }
    int64_t bytes = size - 4;
    int32_t code = JudgeVolumeSize(record, dataSize, number, bytes, dataSize - written);
    if (code != 0) {
      source.Close();
      return End(code) != 0;
    }
    left = bytes;
    return true;
  }
  // Ends the reading with `code` (0: complete, and no volume concerned); returns 0.
  int32_t End(int32_t code) {
    if (left > 0) source.Close();
    left = 0;
    outcome.code = code;
    if (code == 0) outcome.volume = 0;
    ended = true;
    return 0;
  }

  int32_t dataSize;
  int32_t written;
  uint32_t tag;
  const IntegrityRecord& record;
  Source& source;
  int32_t number = 2;
  int64_t left = 0;  // bytes of the open volume not yet read (0: none is open)
  bool ended = false;
  AssemblyOutcome outcome;
};

// Fills `buffer` (dataSize bytes, its first `written` already there) from the volumes as
// VolumeReader reads them, each volume in one read; the outcome is the reader's.
template <class Source>
AssemblyOutcome AssembleVolumes(uint8_t* buffer, int32_t dataSize, int32_t written,
                                uint32_t firstTag, const IntegrityRecord& record, Source& source) {
  VolumeReader<Source> reader(dataSize, written, firstTag, record, source);
  while (reader.Read(buffer + reader.Written(), dataSize - reader.Written()) > 0) {
  }
  return reader.Outcome();
}

// The check of the complete stream by the record: 0, or 55 when its hash differs (DataChecksum
// is tested by the caller as before). Without the record always 0.
int32_t CheckRecordedHash(const IntegrityRecord& record, const uint8_t* data, int32_t length);

#endif
