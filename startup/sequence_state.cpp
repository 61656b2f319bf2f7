// startup/sequence_state.cpp: the one instance of the install sequence's findings.
#include "startup/sequence_state.h"

SequenceState Sequence;
