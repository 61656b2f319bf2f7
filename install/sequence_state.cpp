// install/sequence_state.cpp: the one instance of the install sequence's findings.
#include "install/sequence_state.h"

SequenceState Sequence;
