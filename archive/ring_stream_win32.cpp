// archive/ring_stream_win32.cpp: the ring's unpacking side, in its thread or in the loop, and the
// loop's side.
#include "archive/ring_stream.h"

#include <string.h>

#include "archive/file_data.h"
#include "archive/ring_stream_waits.h"
#include "core/fatal.h"

namespace {

const int32_t kInputSize = 1 << 20;
// The thread publishes what it unpacked every kUnpackStep bytes; once the ring is full it waits
// for room (archive/ring_stream_waits.h).
const int64_t kUnpackStep = 1 << 20;
const LONG kUnpackFailure = 1;
const LONG kReadFailure = 2;

LONG Load(volatile LONG& value) { return InterlockedCompareExchange(&value, 0, 0); }

}  // namespace

RingStream::RingStream(StoredPieces* pieces, int32_t windowLog2, bool packed, int64_t storedSize,
                       bool threaded)
    : window(int64_t(1) << windowLog2),
      mask((int64_t(1) << windowLog2) - 1),
      expected(0),
      decoder(nullptr, 0, nullptr, 0),
      pieces(pieces) {
  ring.Resize(static_cast<int32_t>(window));
  input.Resize(kInputSize);
  uint8_t* ringBytes = reinterpret_cast<uint8_t*>(ring.Data());
  uint8_t* inputBytes = reinterpret_cast<uint8_t*>(input.Data());
  decoder = packed ? RingDecoder(ringBytes, windowLog2, inputBytes, kInputSize)
                   : RingDecoder::Stored(ringBytes, windowLog2, inputBytes, kInputSize, storedSize);
  if (ProduceUntil(0) == kRingFailed) EndWithFailure();
  expected = decoder.Expected();
  if (!threaded || expected == 0) return;
  outEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  roomEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (outEvent != nullptr && roomEvent != nullptr) {
    thread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
  }
}

// Unpacks until `limit` bytes are out (or the stream's end, or the ring is full), feeding the
// decoder the stored bytes it asks for, and publishes what is out. A failure is kept in `failure`.
RingProgress RingStream::ProduceUntil(int64_t limit) {
  decoder.Consume(Load(takenShared) - decoder.Consumed());
  for (;;) {
    RingProgress progress = decoder.Decode(limit);
    if (progress == kRingNeedsInput) {
      int32_t room = 0;
      uint8_t* space = decoder.InputSpace(room);
      int32_t count = pieces->Read(space, room);
      if (count >= 0) {
        decoder.InputAdded(count, count == 0);
        continue;
      }
      InterlockedExchange(&failure, kReadFailure);
      return kRingFailed;
    }
    if (progress == kRingFailed) InterlockedExchange(&failure, kUnpackFailure);
    InterlockedExchange(&out, static_cast<LONG>(decoder.Produced()));
    return progress;
  }
}

// The ring was full at the step's start: waits for room, unless the loop waits for bytes it has
// made room for since (RingThreadWaitsForRoom).
void RingStream::WaitForRoom() {
  InterlockedExchange(&threadWaiting, 1);
  while (RingThreadWaitsForRoom(decoder.Produced(), Load(takenShared), expected, window,
                                Load(loopWanted) != 0)) {
    WaitForSingleObject(roomEvent, INFINITE);
  }
  InterlockedExchange(&threadWaiting, 0);
}

DWORD WINAPI RingStream::ThreadMain(void* self) {
  RingStream& stream = *static_cast<RingStream*>(self);
  for (;;) {
    RingProgress progress = stream.ProduceUntil(stream.decoder.Produced() + kUnpackStep);
    bool last = progress == kRingFailed || progress == kRingDone;
    LONG wanted = Load(stream.loopWanted);
    if (wanted != 0 && (last || progress == kRingFull || Load(stream.out) >= wanted)) {
      SetEvent(stream.outEvent);
    }
    if (last) return 0;
    if (progress == kRingFull) stream.WaitForRoom();
  }
}

int64_t RingStream::Out() const { return Load(const_cast<volatile LONG&>(out)); }

void RingStream::EndWithFailure() {
  if (thread != nullptr) WaitForSingleObject(thread, INFINITE);
  if (Load(failure) == kReadFailure) pieces->EndWithFailure();
  CorruptArchive(kCodeUnpackFailed);
}

void RingStream::Await(int64_t limit) {
  if (limit > expected) limit = expected;
  if (limit > taken + window) limit = taken + window;  // never more than the ring holds
  if (Out() >= limit) return;
  if (thread == nullptr) {
    // At least a step at a time, as the thread would: a file read in pieces asks for one byte.
    int64_t step = Out() + kUnpackStep;
    if (ProduceUntil(limit > step ? limit : step) == kRingFailed) EndWithFailure();
    return;
  }
  // Woken once the bytes it needs and half a ring more are out, so that the next entries are out
  // already (each wait costs two round trips); the first entry goes out as soon as its bytes are
  // there. Or woken once the ring is full, or the unpacking has ended. Only when the loop is woken
  // depends on this, never whether a side waits.
  int64_t wanted = taken > 0 ? limit + window / 2 : limit;
  InterlockedExchange(&loopWanted, static_cast<LONG>(wanted < expected ? wanted : expected));
  // A thread waiting for room counted on bytes the loop took meanwhile: it has room for these.
  if (Load(threadWaiting) != 0 && Out() < limit) SetEvent(roomEvent);
  while (Out() < limit && Load(failure) == 0) WaitForSingleObject(outEvent, INFINITE);
  InterlockedExchange(&loopWanted, 0);
  if (Out() < limit) EndWithFailure();
}

const uint8_t* RingStream::Piece(int64_t& count) const {
  int64_t at = taken & mask;
  count = Out() - taken;
  if (window - at < count) count = window - at;
  return reinterpret_cast<const uint8_t*>(ring.Data()) + at;
}

void RingStream::CopyOut(uint8_t* destination, int64_t count) const {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(ring.Data());
  int64_t at = taken & mask;
  int64_t first = window - at < count ? window - at : count;
  memcpy(destination, bytes + at, static_cast<size_t>(first));
  memcpy(destination + first, bytes, static_cast<size_t>(count - first));
}

void RingStream::Take(int64_t count) {
  taken += count;
  InterlockedExchange(&takenShared, static_cast<LONG>(taken));
  if (thread == nullptr || Load(threadWaiting) == 0) return;
  if (!RingThreadWaitsForRoom(Out(), taken, expected, window, false)) SetEvent(roomEvent);
}

bool RingStream::Finish(const ArchiveHeader& header) {
  while (taken < expected) {
    Await(taken + 1);
    Take(Out() - taken);
  }
  if (thread != nullptr) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = nullptr;
  }
  if (outEvent != nullptr) CloseHandle(outEvent);
  if (roomEvent != nullptr) CloseHandle(roomEvent);
  outEvent = roomEvent = nullptr;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(input.Data());
  int32_t count = 0;
  while ((count = pieces->Read(bytes, input.Length())) > 0) {
  }
  if (count < 0) pieces->EndWithFailure();
  bool agree = pieces->Agree(header);
  delete pieces;
  pieces = nullptr;
  ring.Clear();
  input.Clear();
  return agree;
}
