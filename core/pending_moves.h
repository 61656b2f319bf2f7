// core/pending_moves.h: the NT family's list of moves for the next restart
// (PendingFileRenameOperations, a multi-string of source and destination pairs, each path after
// "\??\", a destination that may replace its file after "!\??\", an empty one for a deletion).
#ifndef CORE_PENDING_MOVES_H
#define CORE_PENDING_MOVES_H

#include "core/string.h"

// Removes from the multi-string `list` (its bytes as the registry holds them) every pair whose
// source is one of the `count` paths of `sources` (ignoring case and the "\??\" prefix). True when
// a pair went; a list that ends inside a pair keeps that tail as it is.
bool RemovePendingMoves(String& list, const String* sources, int32_t count);

#endif
