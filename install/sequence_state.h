// install/sequence_state.h: what the install sequence found out about an existing installation of
// the product and what the user decided about it; the installation run reads it.
#ifndef INSTALL_SEQUENCE_STATE_H
#define INSTALL_SEQUENCE_STATE_H

#include "core/string.h"

struct SequenceState {
  String PreviousLocation;       // "InstallLocation" of an existing installation of this product
  String PreviousVersion;        // its "DisplayVersion"
  String PreviousSharedFiles;    // its "SharedFiles"
  bool PreviousInstall = false;  // PreviousLocation is not empty and names an existing directory
  bool Reinstall = false;        // the user accepted installing over that installation
};

extern SequenceState Sequence;

#endif
